#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "Ostrakit/zkValue.h"
#include "convert.h"
#include "platform/numeric.h"
#include "text.h"

using ostrakit::raiseRuntimeError;

namespace ostrakit {

template <class T>
T convertValue(const zkValue& v) {
  if constexpr (std::is_same_v<T, zkValue>) {
    return v;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v.toText();
  } else if constexpr (std::is_same_v<T, double>) {
    return v.toDouble();
  } else if constexpr (std::is_same_v<T, float>) {
    double d = v.toDouble();
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) raiseRuntimeError(errOverflow);
    return static_cast<float>(d);
  } else {
    return roundToInteger<T>(v.toDouble());
  }
}

template uint8_t convertValue<uint8_t>(const zkValue&);
template int16_t convertValue<int16_t>(const zkValue&);
template int32_t convertValue<int32_t>(const zkValue&);
template float convertValue<float>(const zkValue&);
template double convertValue<double>(const zkValue&);
template std::string convertValue<std::string>(const zkValue&);
template zkValue convertValue<zkValue>(const zkValue&);

int compareValues(const zkValue& a, const zkValue& b) {
  if (a.isArray() || b.isArray()) raiseRuntimeError(errTypeMismatch);
  if (a.isText() && b.isText())
    return icompareText(std::get<std::string>(a.data()), std::get<std::string>(b.data()));
  if (a.isText() || b.isText()) {
    // The empty value compares as the empty text against a text; any number comes first.
    if (a.isEmpty()) return icompareText("", std::get<std::string>(b.data()));
    if (b.isEmpty()) return icompareText(std::get<std::string>(a.data()), "");
    return a.isText() ? 1 : -1;
  }
  double x = a.toDouble();
  double y = b.toDouble();
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace ostrakit

using namespace ostrakit;

// --- zkArray ------------------------------------------------------------------------------------

zkArray::zkArray() : data_(std::vector<double>()) {}

zkArray::zkArray(const zkArray& other) = default;
zkArray::zkArray(zkArray&& other) noexcept = default;
zkArray& zkArray::operator=(const zkArray& other) = default;
zkArray& zkArray::operator=(zkArray&& other) noexcept = default;
zkArray::~zkArray() = default;

zkArray::zkArray(VARTYPE vt, std::vector<zkBound> dims) : vt_(vt), dims_(std::move(dims)) {
  size_t n = dims_.empty() ? 0 : 1;
  for (const zkBound& b : dims_) {
    if (b.count < 0) raiseRuntimeError(errSubscript);
    if (b.count != 0 && n > std::numeric_limits<int32_t>::max() / static_cast<size_t>(b.count))
      raiseRuntimeError(errOutOfMemory);
    n *= static_cast<size_t>(b.count);
  }
  switch (vt) {
    case VT_UI1: data_ = std::vector<uint8_t>(n); break;
    case VT_I2: data_ = std::vector<int16_t>(n); break;
    case VT_I4: data_ = std::vector<int32_t>(n); break;
    case VT_R4: data_ = std::vector<float>(n); break;
    case VT_R8: data_ = std::vector<double>(n); break;
    case VT_BSTR: data_ = std::vector<std::string>(n); break;
    case VT_VARIANT: data_ = std::vector<zkValue>(n); break;
    default: raiseRuntimeError(errTypeMismatch);
  }
}

const zkBound& zkArray::bound(int32_t d) const {
  if (d < 1 || d > dimCount()) raiseRuntimeError(errSubscript);
  return dims_[static_cast<size_t>(d - 1)];
}

size_t zkArray::size() const {
  return visit([](const auto& v) { return v.size(); });
}

size_t zkArray::offset(std::span<const int32_t> indices) const {
  if (indices.size() != dims_.size()) raiseRuntimeError(errSubscript);
  size_t pos = 0;
  size_t stride = 1;
  for (size_t d = 0; d < dims_.size(); ++d) {
    int64_t k = static_cast<int64_t>(indices[d]) - dims_[d].lBound;
    if (k < 0 || k >= dims_[d].count) raiseRuntimeError(errSubscript);
    pos += static_cast<size_t>(k) * stride;
    stride *= static_cast<size_t>(dims_[d].count);
  }
  return pos;
}

zkValue zkArray::get(std::initializer_list<int32_t> indices) const { return getAt(offset(indices)); }

void zkArray::set(std::initializer_list<int32_t> indices, const zkValue& value) {
  setAt(offset(indices), value);
}

zkValue zkArray::getAt(size_t off) const {
  return visit([&](const auto& v) -> zkValue {
    if (off >= v.size()) raiseRuntimeError(errSubscript);
    return zkValue(v[off]);
  });
}

void zkArray::setAt(size_t off, const zkValue& value) {
  visit([&](auto& v) {
    using T = typename std::decay_t<decltype(v)>::value_type;
    if (off >= v.size()) raiseRuntimeError(errSubscript);
    v[off] = convertValue<T>(value);
  });
}

std::vector<double> zkArray::toDoubles() const {
  return visit([](const auto& v) {
    using T = typename std::decay_t<decltype(v)>::value_type;
    std::vector<double> out(v.size());
    if constexpr (std::is_arithmetic_v<T>) {
      for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<double>(v[i]);
    } else {
      for (size_t i = 0; i < v.size(); ++i) out[i] = zkValue(v[i]).toDouble();
    }
    return out;
  });
}

void zkArray::redimPreserve(int32_t lastCount) {
  if (dims_.empty() || lastCount < 0) raiseRuntimeError(errSubscript);
  dims_.back().count = lastCount;
  size_t n = 1;
  for (const zkBound& b : dims_) n *= static_cast<size_t>(b.count);
  visit([n](auto& v) { v.resize(n); });
}

void zkArray::checkType(VARTYPE vt) const {
  if (vt != vt_) raiseRuntimeError(errTypeMismatch);
}

// --- zkValue ------------------------------------------------------------------------------------

VARTYPE zkValue::vt() const {
  static constexpr VARTYPE kinds[] = {VT_EMPTY, VT_BOOL, VT_UI1, VT_I2, VT_I4,
                                      VT_R4,    VT_R8,   VT_BSTR};
  if (const zkArray* a = array()) return static_cast<VARTYPE>(VT_ARRAY | a->vt());
  return kinds[data_.index()];
}

bool zkValue::isNumber() const { return !isEmpty() && !isText() && !isArray(); }

double zkValue::toDouble() const {
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return 0;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? -1 : 0;
        } else if constexpr (std::is_arithmetic_v<T>) {
          return static_cast<double>(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          double d = 0;
          if (!parseUserNumber(v, d)) raiseRuntimeError(errTypeMismatch);
          return d;
        } else {
          raiseRuntimeError(errTypeMismatch);
        }
      },
      data_);
}

std::string zkValue::toText() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, float>) {
          return userNumberText(v, 7);
        } else if constexpr (std::is_same_v<T, double>) {
          return userNumberText(v, 15);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else {
          raiseRuntimeError(errTypeMismatch);
        }
      },
      data_);
}
