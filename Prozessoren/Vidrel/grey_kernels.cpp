// The vector part of "RGB to grey" for BYTE pixels to BYTE (grey.hpp), one source for every
// instruction set (zkHighway.h).
//
// The grey value is N / 100 with N = 30 R + 11 B + 59 G, an integer of at most 25500; the double
// formula lands within 1e-13 of it. Where N is not a multiple of 100 the quotient lies at least
// 0.01 from an integer, so the truncated double equals the integer quotient, which a 16-bit
// multiply by a reciprocal gives exactly. Where N is a multiple of 100 the double may fall just
// below the integer; such pixels take the double formula itself.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "grey_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <cstring>

#include "grey.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace vidrel::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

size_t GreyBytes(const uint8_t* HWY_RESTRICT rgb, size_t pixels, uint8_t* HWY_RESTRICT out) {
#if HWY_TARGET == HWY_SCALAR
  (void)rgb, (void)pixels, (void)out;
  return 0;  // one lane: the scalar loop is as good
#else
  const hn::ScalableTag<uint16_t> d16;
  const hn::Rebind<uint8_t, decltype(d16)> d8;
  const hn::Rebind<int16_t, decltype(d16)> ds;
  const hn::ScalableTag<double> dd;
  const hn::Rebind<int32_t, decltype(dd)> di;
  const hn::Rebind<uint8_t, decltype(dd)> e8;
  const size_t dLanes = hn::Lanes(dd);  // divides lanes
  const size_t lanes = hn::Lanes(d16);
  // Blocks that stay in the first-level cache: the integer pass notes the groups of pixels (one
  // vector of doubles each) that hold a pixel on an exact integer grey (about one in a hundred
  // pixels is one), without a branch, and those groups then take the double formula whole.
  constexpr size_t kBlock = 2048;
  size_t redo[kBlock];
  const uint64_t groupBits = (uint64_t{1} << dLanes) - 1;
  size_t j = 0;
  while (j + lanes <= pixels) {
    const size_t end = j + std::min(kBlock, (pixels - j) / lanes * lanes);
    size_t count = 0;
    for (; j < end; j += lanes) {
      hn::VFromD<decltype(d8)> r8, g8, b8;
      hn::LoadInterleaved3(d8, rgb + 3 * j, r8, g8, b8);
      const auto n = hn::Add(hn::Add(hn::Mul(hn::PromoteTo(d16, r8), hn::Set(d16, 30)),
                                     hn::Mul(hn::PromoteTo(d16, b8), hn::Set(d16, 11))),
                             hn::Mul(hn::PromoteTo(d16, g8), hn::Set(d16, 59)));
      // floor(n / 100) for n up to 25500: n * ceil(2^22 / 100) / 2^22 errs by less than 0.006.
      const auto q = hn::ShiftRight<6>(hn::MulHigh(n, hn::Set(d16, 41944)));
      hn::StoreU(hn::DemoteTo(d8, hn::BitCast(ds, q)), d8, out + j);  // q <= 255
      uint8_t bytes[8] = {};
      hn::StoreMaskBits(d16, hn::Eq(n, hn::Mul(q, hn::Set(d16, 100))), bytes);
      uint64_t exact;
      std::memcpy(&exact, bytes, sizeof exact);
      for (size_t k = 0; k < lanes; k += dLanes) {
        redo[count] = j + k;
        count += (exact >> k & groupBits) != 0 ? 1 : 0;
      }
    }
    for (size_t c = 0; c < count; ++c) {
      const size_t k = redo[c];
      hn::VFromD<decltype(e8)> r, g, b;
      hn::LoadInterleaved3(e8, rgb + 3 * k, r, g, b);
      const auto red = hn::Mul(hn::Set(dd, 0.3), hn::PromoteTo(dd, hn::PromoteTo(di, r)));
      const auto blue = hn::Mul(hn::Set(dd, 0.11), hn::PromoteTo(dd, hn::PromoteTo(di, b)));
      const auto green = hn::Mul(hn::Set(dd, 0.59), hn::PromoteTo(dd, hn::PromoteTo(di, g)));
      hn::StoreU(hn::DemoteTo(e8, hn::DemoteTo(di, hn::Add(hn::Add(red, blue), green))), e8, out + k);
    }
  }
  return j;
#endif
}

}  // namespace vidrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vidrel {

size_t greyBytesVector(const BYTE* rgb, size_t pixels, BYTE* out) {
  return ZK_HWY_DISPATCH(GreyBytes)(rgb, pixels, out);
}

}  // namespace vidrel
#endif
