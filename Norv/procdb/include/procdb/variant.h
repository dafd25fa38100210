#pragma once
// A variant value of the processor descriptions: parameter values, defaults and dates.
//
// The type codes are the automation variant type numbers (platform/oleauto.h): VT_EMPTY,
// VT_NULL, VT_I2, VT_I4, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR, VT_ERROR, VT_BOOL and VT_UI1.
// These are the kinds the database file can hold; arrays and objects never occur as values.
// Text is UTF-8. A date is the day count since 30 December 1899 with the time of day as fraction.
// A Boolean holds -1 for true and 0 for false, as the files store it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/oleauto.h"

namespace procdb {

class Variant {
 public:
  Variant() = default;  // empty
  Variant(uint8_t v) : vt_(VT_UI1), int_(v) {}
  Variant(int16_t v) : vt_(VT_I2), int_(v) {}
  Variant(int32_t v) : vt_(VT_I4), int_(v) {}
  Variant(float v) : vt_(VT_R4), real_(v) {}
  Variant(double v) : vt_(VT_R8), real_(v) {}
  Variant(std::string v) : vt_(VT_BSTR), text_(std::move(v)) {}
  Variant(const char* v) : vt_(VT_BSTR), text_(v ? v : "") {}
  Variant(bool) = delete;  // say Variant::Boolean(b): a bare bool would silently become VT_I4

  static Variant Null();
  static Variant Boolean(bool v);         // -1 or 0
  static Variant BooleanRaw(int16_t v);   // the 16-bit value as stored
  static Variant Date(double oleDate);
  static Variant Currency(int64_t scaled);  // amount times 10,000
  static Variant Error(int32_t code);

  VARTYPE vt() const { return vt_; }
  bool isEmpty() const { return vt_ == VT_EMPTY; }

  // Raw accessors; each returns the stored value of its kind (0 or empty for another kind).
  uint8_t byteVal() const { return static_cast<uint8_t>(int_); }
  int16_t shortVal() const { return static_cast<int16_t>(int_); }
  int32_t longVal() const { return static_cast<int32_t>(int_); }
  float floatVal() const { return static_cast<float>(real_); }
  double doubleVal() const { return real_; }
  double dateVal() const { return real_; }
  int64_t currencyVal() const { return int_; }
  int16_t boolVal() const { return static_cast<int16_t>(int_); }
  int32_t errorVal() const { return static_cast<int32_t>(int_); }
  const std::string& text() const { return text_; }

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  Variant(VARTYPE vt, int64_t i, double d) : vt_(vt), int_(i), real_(d) {}
  VARTYPE vt_ = VT_EMPTY;
  int64_t int_ = 0;    // VT_UI1, VT_I2, VT_I4, VT_CY, VT_BOOL, VT_ERROR
  double real_ = 0;    // VT_R4 (exactly), VT_R8, VT_DATE
  std::string text_;   // VT_BSTR
};

// The element type code (zkType) of a parameter value: 0 byte, 1 short, 2 long, 3 float,
// 4 double, 5 text; -1 for any other kind.
int32_t ParameterTypeCode(const Variant& v);

// An array of variants with lower bound 0, as the parameter arrays are held: element 0 stays
// empty, element i is the value of parameter i. An empty vector is "no array".
using VariantArray = std::vector<Variant>;

}  // namespace procdb
