#pragma once
// The "any value" of the library's members: a scalar (empty, Boolean, number, text) or an array.
//
// zkValue holds one of: nothing (VT_EMPTY), a Boolean (VT_BOOL), a byte (VT_UI1), a 16-bit
// (VT_I2) or 32-bit (VT_I4) integer, a single (VT_R4) or double (VT_R8), a UTF-8 text (VT_BSTR)
// or a zkArray (VT_ARRAY | element type). Values copy deeply, arrays included.
//
// zkArray is an automation-style array: one or more dimensions, each with a lower bound and an
// element count, the first index running fastest in storage (so a two-dimensional array of n
// rows is stored column by column). Its elements are one of the element types UI1, I2, I4, R4,
// R8, BSTR (UTF-8 text) or VARIANT (zkValue), held contiguously: element loops fetch the typed
// storage once (data<T>() or visit) and then run without a per-element type switch.
//
// Conversions follow the automation rules: text to number reads the user's number format (see
// zkCommon: decimal comma when the library speaks German), number to integer rounds halves to
// even, a value outside the target's range raises the overflow error (6) and a value that cannot
// be converted the type-mismatch error (13).
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "Ostrakit/Ostrakit.h"
#include "platform/oleauto.h"

class zkValue;

// One dimension of a zkArray.
struct zkBound {
  int32_t lBound = 0;
  int32_t count = 0;
  int32_t uBound() const { return lBound + count - 1; }
  bool operator==(const zkBound&) const = default;
};

// The VARTYPE of an element type of zkArray.
template <class T> struct zkElementVT;
template <> struct zkElementVT<uint8_t> { static constexpr VARTYPE vt = VT_UI1; };
template <> struct zkElementVT<int16_t> { static constexpr VARTYPE vt = VT_I2; };
template <> struct zkElementVT<int32_t> { static constexpr VARTYPE vt = VT_I4; };
template <> struct zkElementVT<float> { static constexpr VARTYPE vt = VT_R4; };
template <> struct zkElementVT<double> { static constexpr VARTYPE vt = VT_R8; };
template <> struct zkElementVT<std::string> { static constexpr VARTYPE vt = VT_BSTR; };
template <> struct zkElementVT<zkValue> { static constexpr VARTYPE vt = VT_VARIANT; };

class OSTRAKIT_API zkArray {
 public:
  using Storage = std::variant<std::vector<uint8_t>, std::vector<int16_t>, std::vector<int32_t>,
                               std::vector<float>, std::vector<double>,
                               std::vector<std::string>, std::vector<zkValue>>;

  // An array without dimensions (an array variable that was never sized) of doubles.
  zkArray();
  // An array of the element type vt (VT_UI1 ... VT_VARIANT) with the given dimensions, dimension
  // 1 first; elements are 0, empty texts or empty values. Another vt raises error 13.
  zkArray(VARTYPE vt, std::vector<zkBound> dims);
  // Deep copies. Defined where zkValue is complete: the storage holds zkValue elements, and a
  // compiler may instantiate the storage's members wherever they are declared inline.
  zkArray(const zkArray& other);
  zkArray(zkArray&& other) noexcept;
  zkArray& operator=(const zkArray& other);
  zkArray& operator=(zkArray&& other) noexcept;
  ~zkArray();
  // The same with the element type of T.
  template <class T>
  static zkArray of(std::vector<zkBound> dims) {
    return zkArray(zkElementVT<T>::vt, std::move(dims));
  }
  // A one-dimensional array from values, indexed from lBound.
  template <class T>
  static zkArray vectorOf(std::initializer_list<T> values, int32_t lBound = 0) {
    zkArray a = of<T>({{lBound, static_cast<int32_t>(values.size())}});
    a.data<T>().assign(values.begin(), values.end());
    return a;
  }
  // A two-dimensional array from rows (each row the values of the second index), indexed from
  // lBound in both dimensions.
  template <class T>
  static zkArray matrixOf(std::initializer_list<std::initializer_list<T>> rows, int32_t lBound = 0) {
    int32_t n = static_cast<int32_t>(rows.size());
    int32_t c = n == 0 ? 0 : static_cast<int32_t>(rows.begin()->size());
    zkArray a = of<T>({{lBound, n}, {lBound, c}});
    int32_t r = 0;
    for (const auto& row : rows) {
      int32_t k = 0;
      for (const T& v : row) a.data<T>()[static_cast<size_t>(r + k++ * n)] = v;
      ++r;
    }
    return a;
  }

  VARTYPE vt() const { return vt_; }
  const std::vector<zkBound>& dims() const { return dims_; }
  int32_t dimCount() const { return static_cast<int32_t>(dims_.size()); }
  // Bounds of dimension d, counted from 1; error 9 when there is no such dimension.
  const zkBound& bound(int32_t d) const;
  int32_t lBound(int32_t d) const { return bound(d).lBound; }
  int32_t uBound(int32_t d) const { return bound(d).uBound(); }
  // Number of elements (product over all dimensions; 0 without dimensions).
  size_t size() const;

  // Position in storage of the element at these indices (index 1 first); error 9 when an index
  // lies outside its dimension or the index count differs from the dimension count.
  size_t offset(std::span<const int32_t> indices) const;
  size_t offset(std::initializer_list<int32_t> indices) const {
    return offset(std::span<const int32_t>(indices.begin(), indices.size()));
  }

  // The element at the indices as a value, and its assignment with conversion to the element
  // type (errors 6, 9, 13 as above).
  zkValue get(std::initializer_list<int32_t> indices) const;
  void set(std::initializer_list<int32_t> indices, const zkValue& value);
  zkValue getAt(size_t offset) const;
  void setAt(size_t offset, const zkValue& value);

  // Typed storage; asking for another type than the array holds raises error 13.
  template <class T>
  std::vector<T>& data() {
    checkType(zkElementVT<T>::vt);
    return std::get<std::vector<T>>(data_);
  }
  template <class T>
  const std::vector<T>& data() const {
    checkType(zkElementVT<T>::vt);
    return std::get<std::vector<T>>(data_);
  }
  // Calls f with the typed storage (std::vector<T>&) of whatever element type the array holds.
  template <class F>
  decltype(auto) visit(F&& f) {
    return std::visit(std::forward<F>(f), data_);
  }
  template <class F>
  decltype(auto) visit(F&& f) const {
    return std::visit(std::forward<F>(f), data_);
  }

  // All elements converted to double, in storage order (errors 13 for texts that are no number).
  std::vector<double> toDoubles() const;
  // Changes the element count of the last dimension, keeping the content at the indices that
  // stay; new elements are 0 or empty.
  void redimPreserve(int32_t lastCount);

 private:
  void checkType(VARTYPE vt) const;

  VARTYPE vt_ = VT_R8;
  std::vector<zkBound> dims_;
  Storage data_;
};

class OSTRAKIT_API zkValue {
 public:
  using Data = std::variant<std::monostate, bool, uint8_t, int16_t, int32_t, float, double,
                            std::string, zkArray>;

  zkValue() = default;
  zkValue(bool v) : data_(v) {}
  zkValue(uint8_t v) : data_(v) {}
  zkValue(int16_t v) : data_(v) {}
  zkValue(int32_t v) : data_(v) {}
  zkValue(float v) : data_(v) {}
  zkValue(double v) : data_(v) {}
  zkValue(std::string v) : data_(std::move(v)) {}
  zkValue(const char* v) : data_(std::string(v)) {}
  zkValue(zkArray v) : data_(std::move(v)) {}

  // VT_EMPTY, VT_BOOL, VT_UI1, VT_I2, VT_I4, VT_R4, VT_R8, VT_BSTR, or VT_ARRAY | element type.
  VARTYPE vt() const;
  bool isEmpty() const { return std::holds_alternative<std::monostate>(data_); }
  bool isArray() const { return std::holds_alternative<zkArray>(data_); }
  bool isText() const { return std::holds_alternative<std::string>(data_); }
  // A number or a Boolean (what arithmetic takes without reading a text).
  bool isNumber() const;
  const zkArray* array() const { return std::get_if<zkArray>(&data_); }
  zkArray* array() { return std::get_if<zkArray>(&data_); }
  const Data& data() const { return data_; }

  // Number value: Booleans give -1 or 0, the empty value 0, a text is read in the user's number
  // format; an array or a text that is no number raises error 13.
  double toDouble() const;
  // Text form: numbers in the user's number format, Booleans "True" / "False", the empty value
  // the empty text; an array raises error 13.
  std::string toText() const;

 private:
  Data data_;
};

namespace ostrakit {

// Comparison of two values as the library's sorting and extreme values do it: numbers (and
// Booleans, and the empty value against a number) by value, texts letter by letter without regard
// to case, a number before a text. Arrays raise error 13. Returns <0, 0 or >0.
OSTRAKIT_API int compareValues(const zkValue& a, const zkValue& b);

}  // namespace ostrakit
