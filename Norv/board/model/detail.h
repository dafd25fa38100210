#pragma once
// Helpers shared by the board model's sources; not part of its interface.
#include <cstdint>
#include <limits>

#include "platform/numeric.h"
#include "procdb/variant.h"

namespace board::detail {

// A fractional pixel value as a whole one: to the nearest integer, halves to the even
// neighbour; values beyond the 32-bit range saturate (NaN gives 0).
inline int32_t roundPixel(double v) {
  const double r = plat::roundHalfEven(v);
  if (!(r == r)) return 0;
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

// A coordinate computed in 64 bits, stored in 32: values from a file cannot make the geometry
// overflow; beyond the 32-bit range they saturate.
inline int32_t saturate(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// The kinds of variant that hold a number (Booleans and dates included).
inline bool isNumber(const procdb::Variant& v) {
  switch (v.vt()) {
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_BOOL:
    case VT_DATE:
      return true;
    default:
      return false;
  }
}

// The numeric value of such a variant; 0 for any other kind.
inline double numberOf(const procdb::Variant& v) {
  switch (v.vt()) {
    case VT_UI1: return v.byteVal();
    case VT_I2: return v.shortVal();
    case VT_I4: return v.longVal();
    case VT_R4: return v.floatVal();
    case VT_R8: return v.doubleVal();
    case VT_CY: return static_cast<double>(v.currencyVal()) / 10000.0;
    case VT_BOOL: return v.boolVal();
    case VT_DATE: return v.dateVal();
    default: return 0;
  }
}

// The state marker of a parameter array (element 0) says "no parameters stored" when negative.
inline bool markerNegative(const procdb::VariantArray& param) {
  return !param.empty() && isNumber(param[0]) && numberOf(param[0]) < 0;
}

}  // namespace board::detail
