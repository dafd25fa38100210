#pragma once
// Distances between vectors whose sums of squares pass the double range: differences from about
// 1e154 square beyond it, differences below about 1e-154 underflow, and the plain sum then no
// longer tells one distance from another. The processors form their sums as before and turn to
// these only where a sum lies outside the range they hold (beyondSquareRange).
//
//   beyondSquareRange(sum)            the sum is not finite, or below 2^-900 (0 included)
//   wideSquaredSum(n, difference)     the sum of squares in long double, whose exponent range
//                                     holds the square of every double
//   euclideanLength(n, difference)    the root of the sum of squares in double, the differences
//                                     scaled by the largest before squaring
//
// difference(e) gives the e-th difference, e < n (a long double for wideSquaredSum, a double for
// euclideanLength). euclideanLength is NaN when a difference is NaN and infinite only when one is.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>

namespace plat {

// Every sum in between holds its terms to within rounding: a term lost to underflow lies below
// 2^-1074, far beneath the last place of such a sum.
inline bool beyondSquareRange(double sum) { return !(sum >= 0x1p-900 && sum <= DBL_MAX); }

template <class Difference>
long double wideSquaredSum(size_t n, Difference&& difference) {
  static_assert(std::numeric_limits<long double>::max_exponent >= 2 * DBL_MAX_EXP + 64 &&
                    std::numeric_limits<long double>::min_exponent <= 2 * (DBL_MIN_EXP - DBL_MANT_DIG) - 64,
                "long double must hold the square of every double");
  long double sum = 0;
  for (size_t e = 0; e < n; ++e) {
    const long double d = difference(e);
    sum += d * d;
  }
  return sum;
}

template <class Difference>
double euclideanLength(size_t n, Difference&& difference) {
  double largest = 0;
  for (size_t e = 0; e < n; ++e) {
    const double d = std::abs(difference(e));
    if (std::isnan(d)) return d;
    largest = std::max(largest, d);
  }
  if (largest == 0 || std::isinf(largest)) return largest;
  double sum = 0;
  for (size_t e = 0; e < n; ++e) {
    const double d = std::abs(difference(e)) / largest;
    sum += d * d;
  }
  return largest * std::sqrt(sum);
}

}  // namespace plat
