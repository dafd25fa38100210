// The distances of one sample to the code book (lbg.hpp), one source for every instruction set
// (zkHighway.h). Every lane repeats the scalar rule's operations for its code-book vector: the
// difference, its square or its absolute value (the difference negated where it is below 0), the
// running sum in dimension order, and the correctly rounded square root.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "lbg_distances.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cmath>

#include "lbg.hpp"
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

template <bool kEuclid>
void Distances(const double* sample, const double* book, size_t length, size_t n, double* out) {
  const hn::ScalableTag<double> d;
  const size_t lanes = hn::Lanes(d);
  size_t v = 0;
  for (; v + lanes <= n; v += lanes) {
    auto acc = hn::Zero(d);
    for (size_t k = 0; k < length; ++k)
      acc = hn::Add(acc, Term<kEuclid>(d, hn::Set(d, sample[k]), hn::LoadU(d, book + k * n + v)));
    if constexpr (kEuclid) acc = hn::Sqrt(acc);
    hn::StoreU(acc, d, out + v);
  }
  for (; v < n; ++v) {
    double acc = 0.0;
    for (size_t k = 0; k < length; ++k) acc += Term<kEuclid>(sample[k], book[k * n + v]);
    out[v] = kEuclid ? std::sqrt(acc) : acc;
  }
}

}  // namespace klusterin::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace klusterin {

void distances(bool euclid, const double* sample, const double* book, size_t length, size_t n, double* out) {
  if (euclid)
    ZK_HWY_DISPATCH(Distances<true>)(sample, book, length, n, out);
  else
    ZK_HWY_DISPATCH(Distances<false>)(sample, book, length, n, out);
}

}  // namespace klusterin
#endif
