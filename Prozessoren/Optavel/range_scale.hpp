#pragma once
// The scaling by a power of two that keeps the work on double pictures near the largest double
// within the double range: ratios, angles and distances (times the scale) are the same for a
// picture scaled by a power of two, and such a scale changes no bit of a value's mantissa.
//
//   const double scale = rangeScale(largestMagnitude(images), 450);  // 1 below 2^450
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "zkView.h"

namespace optavel {

// The largest finite magnitude of the elements of `images` (0 for integer types, whose values
// never come near the bounds rangeScale is used with).
template <class T>
double largestMagnitude(const std::vector<zkMatrixView<const T>>& images) {
  double largest = 0.0;
  if constexpr (std::is_floating_point_v<T>)
    for (const auto& m : images)
      for (int32_t r = 0; r < m.height; ++r) {
        const T* row = m.row(r);
        for (size_t k = 0; k < static_cast<size_t>(m.width) * static_cast<size_t>(m.planes); ++k) {
          const double v = std::fabs(static_cast<double>(row[k]));
          if (v > largest && v <= std::numeric_limits<double>::max()) largest = v;
        }
      }
  return largest;
}

// The power of two the elements are multiplied by: 1 where `largest` lies below 2^exponent, else
// the one that brings it near 2^exponent.
inline double rangeScale(double largest, int exponent) {
  return largest < std::ldexp(1.0, exponent) ? 1.0 : std::ldexp(1.0, exponent - std::ilogb(largest));
}

}  // namespace optavel
