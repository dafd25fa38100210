// The correlator's row sums (correlator.hpp), one source for every instruction set
// (zkHighway.h). Each vector holds neighbouring positions of one row offset; every lane adds its
// terms in tap order.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "correlator_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "correlator.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace classifier::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

using D32 = hn::ScalableTag<int32_t>;
using DF = hn::ScalableTag<double>;
static_assert(hn::MaxLanes(D32()) <= kSearchPad && hn::MaxLanes(DF()) <= kSearchPad,
              "the rows' room covers one vector");

// even + odd := the squares of the 16-bit differences of each pair of p's lanes and t, summed per
// pair (only the halves of m when Masked). The sum stays apart in two parts on targets that
// keep the even and odd halves apart; the terms are whole numbers, so the grouping leaves the
// sum as it is.
template <bool Masked>
HWY_INLINE void AddPairSquares(D32 d32, const uint32_t* p, hn::VFromD<D32> t, hn::VFromD<D32> m,
                               hn::VFromD<D32>& even, hn::VFromD<D32>& odd) {
#if HWY_TARGET == HWY_SCALAR
  // One pair per vector: the halves as 32-bit lanes.
  const auto v = hn::LoadU(d32, reinterpret_cast<const int32_t*>(p));
  const auto low = hn::Set(d32, 0xFFFF);
  auto lo = hn::Sub(hn::And(v, low), hn::And(t, low));
  auto hi = hn::Sub(hn::ShiftRight<16>(v), hn::ShiftRight<16>(t));
  if constexpr (Masked) {
    lo = hn::And(lo, hn::ShiftRight<31>(hn::ShiftLeft<16>(m)));  // all ones where the half is let through
    hi = hn::And(hi, hn::ShiftRight<31>(m));
  }
  even = hn::Add(even, hn::Mul(lo, lo));
  odd = hn::Add(odd, hn::Mul(hi, hi));
#else
  const hn::Repartition<int16_t, D32> d16;
  auto diff = hn::Sub(hn::LoadU(d16, reinterpret_cast<const int16_t*>(p)), hn::BitCast(d16, t));
  if constexpr (Masked) diff = hn::And(diff, hn::BitCast(d16, m));
  even = hn::ReorderWidenMulAccumulate(d32, diff, diff, even, odd);
#endif
}

template <size_t A, bool Masked>
HWY_INLINE void AddPairTaps(const uint32_t* origin, const PairTap* taps, size_t n, hn::VFromD<D32> (&even)[A],
                            hn::VFromD<D32> (&odd)[A]) {
  const D32 d32;
  const size_t L = hn::Lanes(d32);
  for (size_t k = 0; k < n; ++k) {
    const auto t = hn::Set(d32, static_cast<int32_t>(taps[k].value));
    const auto m = hn::Set(d32, static_cast<int32_t>(taps[k].mask));
    const uint32_t* p = origin + taps[k].offset;
    HWY_UNROLL(8)
    for (size_t a = 0; a < A; ++a) AddPairSquares<Masked>(d32, p + a * L, t, m, even[a], odd[a]);
  }
}

HWY_INLINE hn::VFromD<D32> JoinPairSums(hn::VFromD<D32> even, hn::VFromD<D32> odd) {
#if HWY_TARGET == HWY_SCALAR
  return hn::Add(even, odd);
#else
  return hn::RearrangeToOddPlusEven(even, odd);
#endif
}

template <size_t A>
HWY_INLINE void PairBlock(const uint32_t* origin, const PairTap* full, size_t fullCount, const PairTap* partial,
                          size_t partialCount, int32_t* sums) {
  const D32 d32;
  const size_t L = hn::Lanes(d32);
  hn::VFromD<D32> even[A], odd[A];
  HWY_UNROLL(8)
  for (size_t a = 0; a < A; ++a) even[a] = odd[a] = hn::Zero(d32);
  AddPairTaps<A, false>(origin, full, fullCount, even, odd);
  AddPairTaps<A, true>(origin, partial, partialCount, even, odd);
  HWY_UNROLL(8)
  for (size_t a = 0; a < A; ++a) hn::StoreU(JoinPairSums(even[a], odd[a]), d32, sums + a * L);
}

void PairSums(const uint32_t* origin, const PairTap* full, size_t fullCount, const PairTap* partial,
              size_t partialCount, size_t count, int32_t* sums) {
  const size_t L = hn::Lanes(D32());
  size_t j = 0;
  for (; j + 4 * L <= count; j += 4 * L) PairBlock<4>(origin + j, full, fullCount, partial, partialCount, sums + j);
  for (; j < count; j += L) PairBlock<1>(origin + j, full, fullCount, partial, partialCount, sums + j);
}

template <size_t A>
HWY_INLINE void DoubleBlock(const double* origin, const DoubleTap* taps, size_t n, double* sums) {
  const DF d;
  const size_t L = hn::Lanes(d);
  hn::VFromD<DF> acc[A];
  HWY_UNROLL(8)
  for (size_t a = 0; a < A; ++a) acc[a] = hn::Zero(d);
  for (size_t k = 0; k < n; ++k) {
    const auto t = hn::Set(d, taps[k].value);
    const double* p = origin + taps[k].offset;
    HWY_UNROLL(8)
    for (size_t a = 0; a < A; ++a) {
      const auto diff = hn::Sub(hn::LoadU(d, p + a * L), t);
      acc[a] = hn::Add(acc[a], hn::Mul(diff, diff));
    }
  }
  HWY_UNROLL(8)
  for (size_t a = 0; a < A; ++a) hn::StoreU(acc[a], d, sums + a * L);
}

void DoubleSums(const double* origin, const DoubleTap* taps, size_t tapCount, size_t count, double* sums) {
  const size_t L = hn::Lanes(DF());
  size_t j = 0;
  for (; j + 4 * L <= count; j += 4 * L) DoubleBlock<4>(origin + j, taps, tapCount, sums + j);
  for (; j < count; j += L) DoubleBlock<1>(origin + j, taps, tapCount, sums + j);
}

}  // namespace classifier::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace classifier {

void pairSums(const uint32_t* origin, const PairTap* full, size_t fullCount, const PairTap* partial,
              size_t partialCount, size_t count, int32_t* sums) {
  ZK_HWY_DISPATCH(PairSums)(origin, full, fullCount, partial, partialCount, count, sums);
}

void doubleSums(const double* origin, const DoubleTap* taps, size_t tapCount, size_t count, double* sums) {
  ZK_HWY_DISPATCH(DoubleSums)(origin, taps, tapCount, count, sums);
}

}  // namespace classifier
#endif
