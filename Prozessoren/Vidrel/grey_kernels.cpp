// The vector part of "RGB to grey" for BYTE pixels to BYTE (grey.hpp), one source for every
// instruction set (zkHighway.h).
//
// The grey value is N / 100 with N = 30 R + 11 B + 59 G, an integer of at most 25500; the double
// formula lands within 1e-13 of it. Where N is not a multiple of 100 the quotient lies at least
// 0.01 from an integer, so the truncated double equals the integer quotient, which a 16-bit
// multiply by a reciprocal gives exactly. Where N is a multiple of 100 the double may fall just
// below the integer; those pixels (about one in a hundred) take the double formula itself.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "grey_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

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
  const size_t lanes = hn::Lanes(d16);
  size_t j = 0;
  for (; j + lanes <= pixels; j += lanes) {
    hn::VFromD<decltype(d8)> r8, g8, b8;
    hn::LoadInterleaved3(d8, rgb + 3 * j, r8, g8, b8);
    const auto n = hn::Add(hn::Add(hn::Mul(hn::PromoteTo(d16, r8), hn::Set(d16, 30)),
                                   hn::Mul(hn::PromoteTo(d16, b8), hn::Set(d16, 11))),
                           hn::Mul(hn::PromoteTo(d16, g8), hn::Set(d16, 59)));
    // floor(n / 100) for n up to 25500: n * ceil(2^22 / 100) / 2^22 errs by less than 0.006.
    const auto q = hn::ShiftRight<6>(hn::MulHigh(n, hn::Set(d16, 41944)));
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(ds, q)), d8, out + j);  // q <= 255
    const auto exact = hn::Eq(n, hn::Mul(q, hn::Set(d16, 100)));
    if (hn::AllFalse(d16, exact)) continue;
    uint8_t bits[(hn::MaxLanes(d16) + 7) / 8];
    hn::StoreMaskBits(d16, exact, bits);
    for (size_t byte = 0; byte < (lanes + 7) / 8; ++byte)
      for (unsigned m = bits[byte]; m != 0; m &= m - 1) {
        const size_t k = j + 8 * byte + static_cast<size_t>(__builtin_ctz(m));
        const uint8_t* p = rgb + 3 * k;
        out[k] = greyByte(p[0], p[1], p[2]);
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
