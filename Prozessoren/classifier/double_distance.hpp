#pragma once
// The distance the trainers form between one vector and the vectors they keep (the retained
// samples of the reduction, the codebook of LVQ3): every element taken to double, then the
// difference, its square or its absolute value, summed in double in element order, never rooted.
//
//   doubleDistances<M>(x, rows, count, n, out)   out[r] = distance of x to rows[r], r < count
//
// The rows are summed four at a time, each in its own element order, so their additions run side
// by side; each sum is the one a single loop over its row gives.
//
//   distanceInRange(metric, x, row, n, sum)   the distance of x to row as a long double
//
// gives a sum back as it is, or, when it passed the range of squares (plat::beyondSquareRange), the
// distance formed again in long double, so that the trainers compare rows 1e200 apart, or 1e-200,
// by their true distances.
#include <cstddef>

#include "distance.hpp"

namespace classifier {

template <Metric M>
inline double distanceTerm(double d) {
  if constexpr (M == Metric::SquaredEuclid)
    return d * d;
  else
    return d < 0 ? -d : d;
}

template <Metric M, class A, class B>
void doubleDistances(const A* x, const B* const* rows, size_t count, size_t n, double* out) {
  size_t r = 0;
  for (; r + 4 <= count; r += 4) {
    const B *w0 = rows[r], *w1 = rows[r + 1], *w2 = rows[r + 2], *w3 = rows[r + 3];
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (size_t e = 0; e < n; ++e) {
      const double xe = static_cast<double>(x[e]);
      s0 += distanceTerm<M>(static_cast<double>(w0[e]) - xe);
      s1 += distanceTerm<M>(static_cast<double>(w1[e]) - xe);
      s2 += distanceTerm<M>(static_cast<double>(w2[e]) - xe);
      s3 += distanceTerm<M>(static_cast<double>(w3[e]) - xe);
    }
    out[r] = s0;
    out[r + 1] = s1;
    out[r + 2] = s2;
    out[r + 3] = s3;
  }
  for (; r < count; ++r) {
    const B* w = rows[r];
    double s = 0;
    for (size_t e = 0; e < n; ++e) s += distanceTerm<M>(static_cast<double>(w[e]) - static_cast<double>(x[e]));
    out[r] = s;
  }
}

// The same with the metric chosen at run time.
template <class A, class B>
void doubleDistances(Metric metric, const A* x, const B* const* rows, size_t count, size_t n, double* out) {
  if (metric == Metric::SquaredEuclid)
    doubleDistances<Metric::SquaredEuclid>(x, rows, count, n, out);
  else
    doubleDistances<Metric::CityBlock>(x, rows, count, n, out);
}

template <class A, class B>
long double distanceInRange(Metric metric, const A* x, const B* row, size_t n, double sum) {
  if (!plat::beyondSquareRange(sum)) return sum;
  return wideDistance<double>(metric, x, row, n);
}

}  // namespace classifier
