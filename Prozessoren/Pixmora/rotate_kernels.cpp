// The vector parts of the shears over byte planes (rotate_planes.cpp), one source for every
// instruction set (zkHighway.h).
//
// The part of a value v given up at a line's fraction is (v * mul) >> 16 with the line's exact
// multiplier (rotate_shears.hpp), a 16-bit high product per lane. A row of pass 1 or 3 reads its
// values and their left neighbours with two loads. A strip of columns in pass 2 reads, per output
// row, the values of its columns, which lie in as many source rows as the strip has offsets:
// one load per offset, each kept in the lanes of its columns.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "rotate_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/cache_control.h>
#include <hwy/highway.h>

#include <cstdlib>

#include "rotate_shears.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace pixmora::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
// (v * mul) >> 16 lane by lane, the multipliers of the lower and upper halves' lanes given apart.
template <class D, class V, class M>
HWY_INLINE V Parts(D d, V v, M mulLower, M mulUpper) {
  const hn::Half<D> dh;
  const hn::Repartition<uint16_t, D> d16;
  const hn::Repartition<int16_t, D> di16;
  const auto lower = hn::MulHigh(hn::PromoteTo(d16, hn::LowerHalf(dh, v)), mulLower);
  const auto upper = hn::MulHigh(hn::PromoteTo(d16, hn::UpperHalf(dh, v)), mulUpper);
  return hn::Combine(d, hn::DemoteTo(dh, hn::BitCast(di16, upper)), hn::DemoteTo(dh, hn::BitCast(di16, lower)));
}
#endif

size_t SkewRow(const uint8_t* HWY_RESTRICT src, size_t n, uint16_t mul, uint8_t* HWY_RESTRICT dst) {
#if HWY_TARGET == HWY_SCALAR
  (void)src, (void)n, (void)mul, (void)dst;
  return 1;  // one lane: the caller's table loop is as good
#else
  const hn::ScalableTag<uint8_t> d;
  const hn::Repartition<uint16_t, decltype(d)> d16;
  const auto m = hn::Set(d16, mul);
  const size_t lanes = hn::Lanes(d);
  size_t j = 1;
  for (; j + lanes <= n; j += lanes) {
    const auto v = hn::LoadU(d, src + j), left = hn::LoadU(d, src + j - 1);
    hn::StoreU(hn::Add(hn::Sub(v, Parts(d, v, m, m)), Parts(d, left, m, m)), d, dst + j);
  }
  return j;
#endif
}

// The most offsets a strip of one vector of columns may have: a strip that has more is left to
// the caller (the shears' offsets change by at most one per column, so none does).
constexpr int32_t kMostOffsets = 64;
// Rows fetched ahead.
constexpr ptrdiff_t kAhead = 8;

size_t ShearColumns(const uint8_t* HWY_RESTRICT from, ptrdiff_t w1, int32_t h, const int32_t* k, const uint16_t* mul,
                    const uint8_t* exact, int32_t xn, int32_t ya, int32_t yb, uint8_t* carry, uint8_t* HWY_RESTRICT out) {
#if HWY_TARGET == HWY_SCALAR
  (void)from, (void)w1, (void)h, (void)k, (void)mul, (void)exact, (void)xn, (void)ya, (void)yb, (void)carry, (void)out;
  return 0;
#else
  const hn::ScalableTag<uint8_t> d;
  const hn::Repartition<uint16_t, decltype(d)> d16;
  const auto lanes = static_cast<int32_t>(hn::Lanes(d));
  HWY_ALIGN uint8_t masks[kMostOffsets * hn::MaxLanes(d)];
  ptrdiff_t at[kMostOffsets];
  int32_t i = 0;
  for (; i + lanes <= xn; i += lanes) {
    for (int32_t c = 0; c < lanes; ++c)
      if (!exact[i + c]) return static_cast<size_t>(i);
    const int32_t offsets = std::abs(k[i + lanes - 1] - k[i]) + 1;
    if (offsets > kMostOffsets) return static_cast<size_t>(i);
    // Offset g (the g-th distinct one from the strip's first column on) takes the lanes of its
    // columns; value y - k of column i + c lies at y * w1 + at[g] + c.
    const int32_t step = k[i + lanes - 1] < k[i] ? -1 : 1;
    for (int32_t g = 0; g < offsets; ++g) {
      at[g] = i - static_cast<ptrdiff_t>(k[i] + step * g) * w1;
      for (int32_t c = 0; c < lanes; ++c) masks[g * lanes + c] = std::abs(k[i + c] - k[i]) == g ? 0xFF : 0x00;
    }
    const auto mulLower = hn::LoadU(d16, mul + i), mulUpper = hn::LoadU(d16, mul + i + lanes / 2);
    auto carried = hn::LoadU(d, carry + i);
    // Every row reads one new row of the source, at the least offset: fetched some rows ahead.
    const ptrdiff_t ahead = kAhead * w1 + (step < 0 ? at[offsets - 1] : at[0]);
    const ptrdiff_t end = static_cast<ptrdiff_t>(h) * w1;
    for (int32_t y = ya; y < yb; ++y) {
      const ptrdiff_t row = static_cast<ptrdiff_t>(y) * w1;
      if (row + ahead < end) {
        hwy::Prefetch(from + row + ahead);
        hwy::Prefetch(from + row + ahead + lanes - 1);
      }
      auto v = hn::LoadU(d, from + row + at[0]);
      for (int32_t g = 1; g < offsets; ++g)
        v = hn::IfThenElse(hn::MaskFromVec(hn::Load(d, masks + g * lanes)), hn::LoadU(d, from + row + at[g]), v);
      const auto part = Parts(d, v, mulLower, mulUpper);
      hn::StoreU(hn::Add(hn::Sub(v, part), carried), d, out + (y - ya) * w1 + i);
      carried = part;
    }
    hn::StoreU(carried, d, carry + i);
  }
  return static_cast<size_t>(i);
#endif
}

}  // namespace pixmora::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pixmora::detail {

size_t skewRowVector(const uint8_t* src, size_t n, uint16_t mul, uint8_t* dst) {
  return ZK_HWY_DISPATCH(SkewRow)(src, n, mul, dst);
}

size_t shearColumnsVector(const uint8_t* from, ptrdiff_t w1, int32_t h, const int32_t* k, const uint16_t* mul,
                          const uint8_t* exact, int32_t xn, int32_t ya, int32_t yb, uint8_t* carry, uint8_t* out) {
  return ZK_HWY_DISPATCH(ShearColumns)(from, w1, h, k, mul, exact, xn, ya, yb, carry, out);
}

}  // namespace pixmora::detail
#endif
