#pragma once
// Rounding of the view's doubles to whole pixels: nearest, halves to even. Values beyond the
// 32-bit range (a zero-width glyph scaled by an infinite factor, say) are held at its ends
// instead of overflowing.
#include <cmath>
#include <cstdint>
#include <limits>

namespace featureview {

inline int32_t nint(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

}  // namespace featureview
