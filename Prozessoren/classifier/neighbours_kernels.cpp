// The block kernels of the neighbour search and the all-pairs search (neighbours.hpp,
// distance_lanes.hpp), one source for every instruction set (zkHighway.h).
//
// A block's feature vectors lie in the lanes of A vectors of doubles; each stored vector's
// distance to every lane is summed element by element in the lane, each term formed in the
// arithmetic of distance.hpp, so every vector width gives the bits of a single loop.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "neighbours_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <type_traits>

#include "neighbours.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace classifier::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

using DD = hn::ScalableTag<double>;
using VD = hn::VFromD<DD>;

size_t DoubleLanes() { return hn::Lanes(DD()); }

// The lanes of v as doubles, exactly.
template <class V>
HWY_INLINE VD ToDouble(DD d, V v) {
  using T = hn::TFromV<V>;
  if constexpr (std::is_same_v<T, double>)
    return v;
  else if constexpr (std::is_same_v<T, int64_t>)
    return hn::ConvertTo(d, v);
  else
    return hn::PromoteTo(d, v);
}

// acc plus the distance term of the differences in diff.
template <class K, class V>
HWY_INLINE VD AddTerm(DD d, VD acc, V diff) {
  using TDiff = typename K::Diff;
  if constexpr (K::metric == Metric::CityBlock) {
    const VD x = ToDouble(d, diff);
    return hn::Add(acc, hn::IfThenElse(hn::Lt(x, hn::Zero(d)), hn::Neg(x), x));
  } else if constexpr (std::is_same_v<TDiff, double>) {
    return hn::Add(acc, hn::Mul(diff, diff));
  } else if constexpr (std::is_same_v<TDiff, int32_t> ||
                       (std::is_same_v<TDiff, float> && K::square == FloatSquare::InFloat)) {
    return hn::Add(acc, ToDouble(d, hn::Mul(diff, diff)));
  } else {
    const VD x = ToDouble(d, diff);
    return hn::Add(acc, hn::Mul(x, x));
  }
}

// acc[a] := the distances of lanes a * L .. a * L + L - 1 of the block to stored vector w.
template <int A, class K>
HWY_INLINE void Distances(DD d, const typename K::Diff* HWY_RESTRICT q, size_t n, const typename K::Stored* w,
                          VD (&acc)[A]) {
  using TDiff = typename K::Diff;
  const hn::Rebind<TDiff, DD> dc;
  const size_t L = hn::Lanes(d), lanes = L * A;
  HWY_UNROLL(8)
  for (int a = 0; a < A; ++a) acc[a] = hn::Zero(d);
  for (size_t e = 0; e < n; ++e) {
    const auto s = hn::Set(dc, static_cast<TDiff>(w[e]));
    const TDiff* qe = q + e * lanes;
    HWY_UNROLL(8)
    for (int a = 0; a < A; ++a) acc[a] = AddTerm<K>(d, acc[a], hn::Sub(s, hn::LoadU(dc, qe + a * L)));
  }
}

template <int A, class K>
HWY_INLINE void SearchLanes(const typename K::Diff* HWY_RESTRICT q, size_t n, const typename K::Stored* const* stored,
                            size_t count, double start, int k, Neighbour* places) {
  const DD d;
  const size_t L = hn::Lanes(d);
  VD worst[A];
  HWY_UNROLL(8)
  for (int a = 0; a < A; ++a) worst[a] = hn::Set(d, start);
  for (size_t j = 0; j < count; ++j) {
    VD acc[A];
    Distances<A, K>(d, q, n, stored[j], acc);
    auto below = hn::Lt(acc[0], worst[0]);
    HWY_UNROLL(8)
    for (int a = 1; a < A; ++a) below = hn::Or(below, hn::Lt(acc[a], worst[a]));
    if (hn::AllFalse(d, below)) continue;
    HWY_ALIGN double sums[A * hn::MaxLanes(d)], bounds[A * hn::MaxLanes(d)];
    for (int a = 0; a < A; ++a) {
      hn::Store(acc[a], d, sums + a * L);
      hn::Store(worst[a], d, bounds + a * L);
    }
    for (size_t l = 0; l < A * L; ++l)
      if (sums[l] < bounds[l]) {
        Neighbour* p = places + l * static_cast<size_t>(k);
        insertNeighbour(p, k, sums[l], static_cast<LONG>(j));
        bounds[l] = p[k - 1].distance;
      }
    for (int a = 0; a < A; ++a) worst[a] = hn::Load(d, bounds + a * L);
  }
}

template <class K>
void SearchBlock(bool wide, const typename K::Diff* q, size_t n, const typename K::Stored* const* stored, size_t count,
                 double start, int k, Neighbour* places) {
  if (wide)
    SearchLanes<4, K>(q, n, stored, count, start, k, places);
  else
    SearchLanes<1, K>(q, n, stored, count, start, k, places);
}

template <int A, class K>
HWY_INLINE void DistanceLanes(const typename K::Diff* HWY_RESTRICT q, size_t n,
                              const typename K::Stored* const* stored, size_t count, double* HWY_RESTRICT out) {
  const DD d;
  const size_t L = hn::Lanes(d);
  for (size_t j = 0; j < count; ++j) {
    VD acc[A];
    Distances<A, K>(d, q, n, stored[j], acc);
    HWY_UNROLL(8)
    for (int a = 0; a < A; ++a) hn::StoreU(acc[a], d, out + (j * A + static_cast<size_t>(a)) * L);
  }
}

template <class K>
void DistanceBlock(bool wide, const typename K::Diff* q, size_t n, const typename K::Stored* const* stored,
                   size_t count, double* out) {
  if (wide)
    DistanceLanes<4, K>(q, n, stored, count, out);
  else
    DistanceLanes<1, K>(q, n, stored, count, out);
}

}  // namespace classifier::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace classifier::kernels {

size_t doubleLanes() { return ZK_HWY_DISPATCH(DoubleLanes)(); }

template <class K>
void searchBlock(bool wide, const typename K::Diff* q, size_t n, const typename K::Stored* const* stored,
                 size_t count, double start, int k, Neighbour* places) {
  ZK_HWY_DISPATCH(SearchBlock<K>)(wide, q, n, stored, count, start, k, places);
}

template <class K>
void distanceBlock(bool wide, const typename K::Diff* q, size_t n, const typename K::Stored* const* stored,
                   size_t count, double* out) {
  ZK_HWY_DISPATCH(DistanceBlock<K>)(wide, q, n, stored, count, out);
}

// Every pair of stored type and difference type that DiffType forms from the element types BYTE,
// LONG, float and double, with either metric and float square.
#define CLASSIFIER_KIND(M, S, TS, TD)                                                                          \
  template void searchBlock<Kind<Metric::M, FloatSquare::S, TS, TD>>(bool, const TD*, size_t, const TS* const*, \
                                                                      size_t, double, int, Neighbour*);         \
  template void distanceBlock<Kind<Metric::M, FloatSquare::S, TS, TD>>(bool, const TD*, size_t, const TS* const*, \
                                                                        size_t, double*);
#define CLASSIFIER_KINDS(TS, TD)                     \
  CLASSIFIER_KIND(SquaredEuclid, InFloat, TS, TD)  \
  CLASSIFIER_KIND(SquaredEuclid, InDouble, TS, TD) \
  CLASSIFIER_KIND(CityBlock, InFloat, TS, TD)      \
  CLASSIFIER_KIND(CityBlock, InDouble, TS, TD)
CLASSIFIER_KINDS(BYTE, int32_t)
CLASSIFIER_KINDS(BYTE, int64_t)
CLASSIFIER_KINDS(BYTE, float)
CLASSIFIER_KINDS(BYTE, double)
CLASSIFIER_KINDS(LONG, int64_t)
CLASSIFIER_KINDS(LONG, float)
CLASSIFIER_KINDS(LONG, double)
CLASSIFIER_KINDS(float, float)
CLASSIFIER_KINDS(float, double)
CLASSIFIER_KINDS(double, double)
#undef CLASSIFIER_KINDS
#undef CLASSIFIER_KIND

}  // namespace classifier::kernels
#endif
