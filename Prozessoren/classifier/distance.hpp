#pragma once
// The distance between a feature vector and a stored vector (a class mean, a stored sample), as
// the distance classifiers measure it: a double sum over the elements in order, never rooted.
//
//   squared Euclidean  sum of (stored - feature)^2   (the parameters "Euklid" / "euclid" = 1)
//   city block         sum of |stored - feature|     (any other value)
//
// Each term is formed in the arithmetic its two element types fix (DiffType):
//   - a double on either side: the difference and its square in double;
//   - else a float on either side: both as float, the difference rounded to float; its square in
//     float (FloatSquare::InFloat, the neighbour classifiers) or in double (FloatSquare::InDouble,
//     the class means), then widened;
//   - two integer types: the difference exactly as an integer (32 bits for two BYTEs, 64 bits
//     where a LONG takes part, so that no difference or square wraps); the square of two BYTEs as
//     a 32-bit product, of a wider difference in double.
// A city-block term is the absolute value of the difference taken in double.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Grundel.h"
#include "platform/square_range.h"

namespace classifier {

enum class Metric { SquaredEuclid, CityBlock };

// The distance parameter of the recalls: 1 the squared Euclidean distance, anything else the
// city-block distance.
inline Metric metricOf(int32_t code) { return code == 1 ? Metric::SquaredEuclid : Metric::CityBlock; }

enum class FloatSquare { InFloat, InDouble };

// The type in which the difference of a feature element (TBild) and a stored element (TStored) is
// formed.
template <class TBild, class TStored>
using DiffType = std::conditional_t<
    std::is_same_v<TBild, double> || std::is_same_v<TStored, double>, double,
    std::conditional_t<std::is_same_v<TBild, float> || std::is_same_v<TStored, float>, float,
                       std::conditional_t<std::is_same_v<TBild, BYTE> && std::is_same_v<TStored, BYTE>,
                                          int32_t, int64_t>>>;

// The squared Euclidean distance of two vectors of n elements of one element type, as the quality
// measures form it: each difference in DiffType<T, T> (a float difference rounded to float, an
// integer difference exact), squared and added in double. The terms are the ones the neighbour
// search forms with FloatSquare::InDouble.
template <class T>
double squaredDistance(const T* a, const T* b, size_t n) {
  using TDiff = DiffType<T, T>;
  double sum = 0;
  for (size_t e = 0; e < n; ++e) {
    const TDiff diff = static_cast<TDiff>(a[e]) - static_cast<TDiff>(b[e]);
    const double d = static_cast<double>(diff);
    sum += d * d;
  }
  return sum;
}

// The distance of two vectors in long double (platform/square_range.h), for the pairs whose
// double sum lies beyond the range of squares (plat::beyondSquareRange) or whose differences pass
// the range of their type, so that they compare with one another and with the double sums of the
// others by their true size. Each difference as TDiff forms it, a double difference formed in long
// double itself (two doubles of opposite sign may differ by more than DBL_MAX), a float difference
// that would overflow the float range from the halved elements (halving is exact there), so that
// the nearest vector is told apart at 1e308 or 3e38 on either side. Infinite only where an element
// is, NaN where a difference is.
template <Metric M, class TDiff, class A, class B>
long double wideDistance(const A* feature, const B* stored, size_t n) {
  using TWide = std::conditional_t<std::is_same_v<TDiff, double>, long double, TDiff>;
  auto difference = [&](size_t e) {
    const TWide s = static_cast<TWide>(static_cast<TDiff>(stored[e])), f = static_cast<TWide>(static_cast<TDiff>(feature[e]));
    const TWide d = s - f;
    if constexpr (std::is_same_v<TWide, float>)
      if (std::isinf(d) && std::isfinite(s) && std::isfinite(f)) return 2.0L * static_cast<long double>(s / 2 - f / 2);
    return static_cast<long double>(d);
  };
  if constexpr (M == Metric::SquaredEuclid)
    return plat::wideSquaredSum(n, difference);
  else
    return plat::wideAbsoluteSum(n, difference);
}

// The same with the metric chosen at run time.
template <class TDiff, class A, class B>
long double wideDistance(Metric metric, const A* feature, const B* stored, size_t n) {
  return metric == Metric::SquaredEuclid ? wideDistance<Metric::SquaredEuclid, TDiff>(feature, stored, n)
                                         : wideDistance<Metric::CityBlock, TDiff>(feature, stored, n);
}

// The squared distance of squaredDistance as a long double that keeps its true size when the
// double sum passes the range of squares.
template <class T>
long double squaredDistanceInRange(const T* a, const T* b, size_t n) {
  const double sum = squaredDistance(a, b, n);
  if constexpr (std::is_same_v<DiffType<T, T>, double>)
    if (plat::beyondSquareRange(sum)) return wideDistance<Metric::SquaredEuclid, double>(b, a, n);
  return sum;
}

}  // namespace classifier
