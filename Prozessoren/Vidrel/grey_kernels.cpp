// The vector part of "RGB to grey" for BYTE pixels to BYTE (grey.hpp), one source for every
// instruction set (zkHighway.h).
//
// The grey value is N / 100 with N = 30 R + 11 B + 59 G, an integer of at most 25500; the double
// formula lands within 1e-13 of it. Where N is not a multiple of 100 the quotient lies at least
// 0.01 from an integer, so the truncated double equals the integer quotient, which a 16-bit
// multiply by a reciprocal gives exactly, in the 16-bit halves of the colour bytes' lanes. Where N
// is a multiple of 100 the double may fall just below the integer; such pixels take the double
// formula itself.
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

// The value hidden from the optimiser, so that a multiply of 16-bit lanes by it stays one multiply
// instead of the shifts and adds of a multiply by a constant, which take more operations.
HWY_INLINE uint16_t Opaque(uint16_t v) {
  asm("" : "+r"(v));
  return v;
}

size_t GreyBytes(const uint8_t* HWY_RESTRICT rgb, size_t pixels, uint8_t* HWY_RESTRICT out) {
#if HWY_TARGET == HWY_SCALAR
  (void)rgb, (void)pixels, (void)out;
  return 0;  // one lane: the scalar loop is as good
#else
  const hn::ScalableTag<uint8_t> d8;
  const hn::Repartition<uint16_t, decltype(d8)> d16;
  const size_t lanes = hn::Lanes(d8);  // at most 64
  const auto low = hn::Set(d16, uint16_t{0x00ff});
  const auto red = hn::Set(d16, Opaque(30)), green = hn::Set(d16, Opaque(59)), blue = hn::Set(d16, Opaque(11));
  const auto hundred = hn::Set(d16, Opaque(100)), reciprocal = hn::Set(d16, Opaque(41944));
  // N of the pixels in the low (even) and the high (odd) bytes of the 16-bit lanes.
  auto weighted = [&](auto r, auto g, auto b, auto part) HWY_ATTR {
    auto pick = [&](auto v) HWY_ATTR {
      const auto w = hn::BitCast(d16, v);
      if constexpr (decltype(part)::value == 0)
        return hn::And(w, low);
      else
        return hn::ShiftRight<8>(w);
    };
    return hn::Add(hn::Add(hn::Mul(pick(r), red), hn::Mul(pick(b), blue)), hn::Mul(pick(g), green));
  };
  // floor(n / 100) for n up to 25500: n * ceil(2^22 / 100) / 2^22 errs by less than 0.006.
  auto quotient = [&](auto n) HWY_ATTR { return hn::ShiftRight<6>(hn::MulHigh(n, reciprocal)); };
  // Blocks of kBlockPixels pixels, whose colour and grey bytes stay in the first-level cache: the
  // integer pass notes, without a branch, the vectors that hold a pixel on an exact integer grey
  // (about one pixel in a hundred is one) with the bits of those pixels, and those pixels then
  // take the double formula one by one. A vector holds at least 16 pixels.
  constexpr size_t kBlockPixels = 2048;
  const size_t blockVectors = kBlockPixels / lanes;
  size_t starts[kBlockPixels / 16];
  uint64_t exactBits[kBlockPixels / 16];
  size_t j = 0;
  while (j + lanes <= pixels) {
    const size_t end = j + std::min(blockVectors, (pixels - j) / lanes) * lanes;
    size_t count = 0;
    for (; j < end; j += lanes) {
      hn::VFromD<decltype(d8)> r, g, b;
      hn::LoadInterleaved3(d8, rgb + 3 * j, r, g, b);
      const auto nEven = weighted(r, g, b, std::integral_constant<int, 0>());
      const auto nOdd = weighted(r, g, b, std::integral_constant<int, 1>());
      const auto qEven = quotient(nEven), qOdd = quotient(nOdd);  // each at most 255
      hn::StoreU(hn::BitCast(d8, hn::Or(qEven, hn::ShiftLeft<8>(qOdd))), d8, out + j);
      // The remainders, below 100, back in the pixels' bytes: 0 where N is a multiple of 100.
      const auto rest = hn::Or(hn::Sub(nEven, hn::Mul(qEven, hundred)), hn::ShiftLeft<8>(hn::Sub(nOdd, hn::Mul(qOdd, hundred))));
      uint8_t bytes[8] = {};
      hn::StoreMaskBits(d8, hn::Eq(hn::BitCast(d8, rest), hn::Zero(d8)), bytes);
      uint64_t exact;
      std::memcpy(&exact, bytes, sizeof exact);
      starts[count] = j;
      exactBits[count] = exact;
      count += exact != 0 ? 1 : 0;
    }
    for (size_t c = 0; c < count; ++c)
      for (uint64_t bits = exactBits[c]; bits != 0; bits &= bits - 1) {
        const size_t k = starts[c] + static_cast<size_t>(hwy::Num0BitsBelowLS1Bit_Nonzero64(bits));
        const uint8_t* p = rgb + 3 * k;
        out[k] = zk::convert<BYTE>(greyOf(p[0], p[1], p[2]));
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
