// The vector part of the BYTE reduction of "GaussPyr" (gauss_pyramid_row.cpp), one source for
// every instruction set (zkHighway.h). All sums are exact 16-bit integers, so every set gives the
// bits of the sample-by-sample rule.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "gauss_pyramid_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "gauss_pyramid.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace optavel::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

int32_t ByteRow(const BYTE* HWY_RESTRICT src, ptrdiff_t stride, int32_t cols, int32_t R, BYTE* HWY_RESTRICT dst,
                uint16_t* HWY_RESTRICT even, uint16_t* HWY_RESTRICT odd) {
#if HWY_TARGET == HWY_SCALAR
  // One lane splits into no even and odd halves: the caller forms every sample.
  (void)src, (void)stride, (void)cols, (void)R, (void)dst, (void)even, (void)odd;
  return 1;
#else
  const hn::ScalableTag<uint16_t> d;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  const hn::RebindToSigned<decltype(d)> di;
  const int32_t lanes = static_cast<int32_t>(hn::Lanes(d));
  const auto six = hn::Set(d, 6), four = hn::Set(d, 4);
  const BYTE* r0 = src + (2 * R - 2) * stride;
  // Vertical sums of columns c .. c + 2 lanes - 1 per block, split into even and odd columns.
  int32_t c = 0;
  for (; c + 2 * lanes <= cols; c += 2 * lanes) {
    hn::Vec<decltype(d)> part[2];
    for (int h = 0; h < 2; ++h) {
      const BYTE* p = r0 + c + h * lanes;
      const auto a = hn::PromoteTo(d, hn::LoadU(d8, p)), b = hn::PromoteTo(d, hn::LoadU(d8, p + stride));
      const auto m = hn::PromoteTo(d, hn::LoadU(d8, p + 2 * stride));
      const auto e = hn::PromoteTo(d, hn::LoadU(d8, p + 3 * stride));
      const auto f = hn::PromoteTo(d, hn::LoadU(d8, p + 4 * stride));
      part[h] = hn::Add(hn::Add(hn::Add(a, f), hn::Mul(m, six)), hn::Mul(hn::Add(b, e), four));
    }
    hn::StoreU(hn::ConcatEven(d, part[1], part[0]), d, even + c / 2);
    hn::StoreU(hn::ConcatOdd(d, part[1], part[0]), d, odd + c / 2);
  }
  for (; c < cols; ++c) {
    const uint16_t v = static_cast<uint16_t>(r0[c] + r0[4 * stride + c] + 6 * r0[2 * stride + c] +
                                             4 * (r0[stride + c] + r0[3 * stride + c]));
    (c % 2 == 0 ? even : odd)[c / 2] = v;
  }
  // Sample C takes even C - 1, C, C + 1 and odd C - 1, C: inside while 2C + 2 <= cols - 1.
  const int32_t end = (cols - 3) / 2 + 1;  // samples 1 .. end - 1 are inside
  int32_t C = 1;
  for (; C + lanes <= end; C += lanes) {
    const auto e0 = hn::LoadU(d, even + C - 1), e1 = hn::LoadU(d, even + C), e2 = hn::LoadU(d, even + C + 1);
    const auto o0 = hn::LoadU(d, odd + C - 1), o1 = hn::LoadU(d, odd + C);
    const auto s = hn::Add(hn::Add(hn::Add(e0, e2), hn::Mul(e1, six)), hn::Mul(hn::Add(o0, o1), four));
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, hn::ShiftRight<8>(s))), d8, dst + C);
  }
  for (; C < end; ++C)
    dst[C] = static_cast<BYTE>((even[C - 1] + even[C + 1] + 6 * even[C] + 4 * (odd[C - 1] + odd[C])) >> 8);
  return C;
#endif
}

}  // namespace optavel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace optavel {

int32_t reduceByteRow(const BYTE* src, ptrdiff_t stride, int32_t cols, int32_t R, BYTE* dst, uint16_t* even,
                      uint16_t* odd) {
  return ZK_HWY_DISPATCH(ByteRow)(src, stride, cols, R, dst, even, odd);
}

}  // namespace optavel
#endif
