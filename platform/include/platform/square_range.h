#pragma once
// Distances between vectors whose sums of squares pass the double range: differences from about
// 1e154 square beyond it, differences below about 1e-154 underflow, and the plain sum then no
// longer tells one distance from another. The processors form their sums as before and turn to
// these only where a sum lies outside the range they hold (beyondSquareRange).
//
//   beyondSquareRange(sum)            the sum is not finite, or below 2^-900 (0 included)
//   wideDifference(a, b)              a - b in long double: two doubles of opposite sign may differ
//                                     by more than the largest double (1.7e308 and -1.7e308)
//   wideSquaredSum(n, difference)     the sum of squares in long double, whose exponent range
//                                     holds the square of every double
//   wideAbsoluteSum(n, difference)    the sum of the absolute values in long double
//   euclideanLength(n, difference)    the root of the sum of squares, the differences scaled by
//                                     the largest before squaring, as a double
//   scaledPlace(v, lo, hi, scale)     (v - lo) * scale / (hi - lo), a value's place in a range,
//                                     formed in long double where a difference passes the range
//
// difference(e) gives the e-th difference, e < n (a long double for the wide sums, a double or a
// long double for euclideanLength, which computes in that type). euclideanLength is NaN when a
// difference is NaN, and infinite when one is or the length lies beyond the double range.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

namespace plat {

// Every sum in between holds its terms to within rounding: a term lost to underflow lies below
// 2^-1074, far beneath the last place of such a sum.
inline bool beyondSquareRange(double sum) { return !(sum >= 0x1p-900 && sum <= DBL_MAX); }

inline long double wideDifference(double a, double b) { return static_cast<long double>(a) - static_cast<long double>(b); }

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

// In double as written, so that it gives those bits wherever the differences lie in the double
// range; in long double where one of them passed it while v, lo and hi are finite (values at
// 1.7e308 and -1.7e308 are 3.4e308 apart).
inline double scaledPlace(double v, double lo, double hi, double scale) {
  const double plain = (v - lo) * scale / (hi - lo);
  if ((std::isfinite(v - lo) && std::isfinite(hi - lo)) || !std::isfinite(v) || !std::isfinite(lo) || !std::isfinite(hi))
    return plain;
  return static_cast<double>(wideDifference(v, lo) * scale / wideDifference(hi, lo));
}

template <class Difference>
long double wideAbsoluteSum(size_t n, Difference&& difference) {
  long double sum = 0;
  for (size_t e = 0; e < n; ++e) sum += std::fabs(static_cast<long double>(difference(e)));
  return sum;
}

template <class Difference>
double euclideanLength(size_t n, Difference&& difference) {
  using D = std::decay_t<decltype(difference(size_t{0}))>;
  D largest = 0;
  for (size_t e = 0; e < n; ++e) {
    const D d = std::abs(difference(e));
    if (std::isnan(d)) return static_cast<double>(d);
    largest = std::max(largest, d);
  }
  if (largest == 0 || std::isinf(largest)) return static_cast<double>(largest);
  D sum = 0;
  for (size_t e = 0; e < n; ++e) {
    const D d = std::abs(difference(e)) / largest;
    sum += d * d;
  }
  return static_cast<double>(largest * std::sqrt(sum));
}

}  // namespace plat
