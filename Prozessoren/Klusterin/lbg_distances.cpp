// The distances of one sample to the code book (lbg.hpp), one source for every instruction set
// (zkHighway.h). Every lane repeats the scalar rule's operations for its code-book vector: the
// difference, its square or its absolute value (the difference negated where it is below 0), the
// running sum in dimension order, and the correctly rounded square root. A Euclidean distance
// whose sum of squares passed the double range (a root from 2^511 up) or may have underflowed
// (below 2^-450, 0 included) is formed again without squares that overflow or underflow
// (platform/square_range.h), so that samples 1e200 or 1e-200 from the code book still find their
// nearest vector; distances beyond the double range are compared in long double (wideDistances).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "lbg_distances.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cfloat>
#include <cmath>

#include "lbg.hpp"
#include "platform/square_range.h"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace klusterin::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

template <bool kEuclid>
HWY_INLINE double Term(double x, double c) {
  const double diff = x - c;
  if constexpr (kEuclid)
    return diff * diff;
  else
    return diff < 0 ? -diff : diff;
}

template <bool kEuclid, class D>
HWY_INLINE hn::VFromD<D> Term(D d, hn::VFromD<D> x, hn::VFromD<D> c) {
  const auto diff = hn::Sub(x, c);
  if constexpr (kEuclid)
    return hn::Mul(diff, diff);
  else
    return hn::IfThenElse(hn::Lt(diff, hn::Zero(d)), hn::Neg(diff), diff);
}

// Returns whether every Euclidean sum lies within the range of squares (plat::beyondSquareRange),
// every city-block sum within the double range.
template <bool kEuclid>
bool Distances(const double* sample, const double* book, size_t length, size_t n, double* out) {
  const hn::ScalableTag<double> d;
  const size_t lanes = hn::Lanes(d);
  const auto low = hn::Set(d, 0x1p-900), high = hn::Set(d, DBL_MAX);
  auto inRange = hn::Eq(low, low);
  size_t v = 0;
  for (; v + lanes <= n; v += lanes) {
    auto acc = hn::Zero(d);
    for (size_t k = 0; k < length; ++k)
      acc = hn::Add(acc, Term<kEuclid>(d, hn::Set(d, sample[k]), hn::LoadU(d, book + k * n + v)));
    if constexpr (kEuclid) {
      inRange = hn::And(inRange, hn::And(hn::Ge(acc, low), hn::Le(acc, high)));
      acc = hn::Sqrt(acc);
    } else {
      inRange = hn::And(inRange, hn::Le(acc, high));
    }
    hn::StoreU(acc, d, out + v);
  }
  bool tailInRange = true;
  for (; v < n; ++v) {
    double acc = 0.0;
    for (size_t k = 0; k < length; ++k) acc += Term<kEuclid>(sample[k], book[k * n + v]);
    tailInRange &= kEuclid ? !plat::beyondSquareRange(acc) : acc <= DBL_MAX;
    out[v] = kEuclid ? std::sqrt(acc) : acc;
  }
  return tailInRange && hn::AllTrue(d, inRange);
}

}  // namespace klusterin::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace klusterin {

bool distances(bool euclid, const double* sample, const double* book, size_t length, size_t n, double* out) {
  if (!euclid) return ZK_HWY_DISPATCH(Distances<false>)(sample, book, length, n, out);
  if (ZK_HWY_DISPATCH(Distances<true>)(sample, book, length, n, out)) return true;
  bool held = true;
  for (size_t v = 0; v < n; ++v)
    if (!(out[v] >= 0x1p-450 && out[v] < 0x1p511)) {  // the root of a sum beyond the range of squares
      out[v] = plat::euclideanLength(length, [&](size_t k) { return sample[k] - book[k * n + v]; });
      held &= !std::isinf(out[v]);
    }
  return held;
}

void wideDistances(bool euclid, const double* sample, const double* book, size_t length, size_t n, long double* out) {
  for (size_t v = 0; v < n; ++v) {
    auto difference = [&](size_t k) { return plat::wideDifference(sample[k], book[k * n + v]); };
    out[v] = euclid ? plat::wideSquaredSum(length, difference) : plat::wideAbsoluteSum(length, difference);
  }
}

}  // namespace klusterin
#endif
