// The exact sums of "Mittel Sigma" over one-plane BYTE images (mean.hpp), one source for every
// instruction set (zkHighway.h): the sum of the elements eight at a time, the sum of their squares
// through the widening multiply-add of 16-bit pairs into 32-bit lanes, whose totals move to 64-bit
// counters before a lane could overflow. Integer sums: every target gives the same numbers.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "mean_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>

#include "mean.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace pixmora::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Adds the elements of in[0, reached) and their squares; returns reached.
size_t ByteSums(const uint8_t* HWY_RESTRICT in, size_t n, uint64_t& sum, uint64_t& squares) {
#if HWY_TARGET == HWY_SCALAR
  (void)in, (void)n, (void)sum, (void)squares;
  return 0;  // one lane: the caller's loop is as good
#else
  const hn::ScalableTag<uint8_t> d8;
  const hn::RepartitionToWide<decltype(d8)> d16;
  const hn::Repartition<int16_t, decltype(d8)> di16;
  const hn::Repartition<int32_t, decltype(d8)> d32;
  const hn::Repartition<uint64_t, decltype(d8)> d64;
  const size_t lanes = hn::Lanes(d8);
  // A 32-bit lane gains at most 4 * 255 * 255 per vector: 4096 vectors stay below 2^31.
  constexpr size_t kBlock = 4096;
  const auto zero = hn::Zero(d8);
  HWY_ALIGN int32_t parts[hn::MaxLanes(d32)];
  size_t j = 0;
  while (j + lanes <= n) {
    const size_t end = j + std::min(kBlock * lanes, (n - j) / lanes * lanes);
    auto s = hn::Zero(d64);
    auto q0 = hn::Zero(d32), q1 = hn::Zero(d32);
    for (; j < end; j += lanes) {
      const auto v = hn::LoadU(d8, in + j);
      s = hn::Add(s, hn::SumsOf8(v));
      const auto low = hn::BitCast(di16, hn::ZipLower(d16, v, zero));
      const auto high = hn::BitCast(di16, hn::ZipUpper(d16, v, zero));
      q0 = hn::ReorderWidenMulAccumulate(d32, low, low, q0, q1);
      q0 = hn::ReorderWidenMulAccumulate(d32, high, high, q0, q1);
    }
    sum += hn::GetLane(hn::SumOfLanes(d64, s));
    hn::Store(hn::Add(q0, q1), d32, parts);
    for (size_t k = 0; k < hn::Lanes(d32); ++k) squares += static_cast<uint32_t>(parts[k]);
  }
  return j;
#endif
}

}  // namespace pixmora::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pixmora {

ExactSums byteSums(const BYTE* in, size_t n) {
  ExactSums s;
  size_t j = ZK_HWY_DISPATCH(ByteSums)(in, n, s.sum, s.squares);
  for (; j < n; ++j) {
    s.sum += in[j];
    s.squares += static_cast<uint64_t>(in[j]) * in[j];
  }
  return s;
}

}  // namespace pixmora
#endif
