// The vector part of the HSI conversion of BYTE pixels to BYTE planes (hsi.hpp), one source for
// every instruction set (zkHighway.h).
//
// Saturation and intensity are exact integer work: the radicand is an integer, its correctly
// rounded square root truncates as the scalar one does, and the intensity quotient by 3 is a
// multiply and shift, exact for sums up to 765. The hue takes an arc tangent that is close to,
// not equal to, the library's: its truncation agrees with the scalar formula's wherever the raw
// hue lies further than kNearInteger from an integer other than 0 (within (-1, 1) both truncate
// to 0), which the approximation's error of a few units in the last place keeps far inside. The
// few pixels nearer an integer take the scalar formula.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hsi_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>
#include <hwy/contrib/math/math-inl.h>

#include "hsi.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace vidrel::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// atan2(y, x) within a few units in the last place, with the library's quadrants: x = 0 gives
// +-pi/2 by the sign of y, or 0; y = +0 with x < 0 gives +pi.
template <class D, class V>
HWY_INLINE V Atan2(D d, V y, V x) {
  const V zero = hn::Zero(d), pi = hn::Set(d, 3.141592653589793), half = hn::Set(d, 1.5707963267948966);
  const auto xZero = hn::Eq(x, zero);
  V t = hn::Atan(d, hn::Div(y, hn::IfThenElse(xZero, hn::Set(d, 1.0), x)));
  t = hn::IfThenElse(hn::Lt(x, zero), hn::IfThenElse(hn::Lt(y, zero), hn::Sub(t, pi), hn::Add(t, pi)), t);
  const V onAxis = hn::IfThenElse(hn::Gt(y, zero), half, hn::IfThenElse(hn::Lt(y, zero), hn::Neg(half), zero));
  return hn::IfThenElse(xZero, onAxis, t);
}

template <bool Wraps>
size_t HsiBytes(const uint8_t* HWY_RESTRICT rgb, size_t pixels, uint8_t* h, uint8_t* s, uint8_t* i, size_t step) {
#if HWY_TARGET == HWY_SCALAR
  (void)rgb, (void)pixels, (void)h, (void)s, (void)i, (void)step;
  return 0;  // one lane: the scalar loop is as good
#else
  constexpr double kNearInteger = 1e-9;
  const hn::ScalableTag<double> dd;
  const hn::Rebind<int32_t, decltype(dd)> di;
  const hn::Rebind<uint8_t, decltype(dd)> d8;
  const size_t lanes = hn::Lanes(dd);
  const HsiPixel<HsiRule<false, Wraps>, BYTE> px;
  const auto root3 = hn::Set(dd, px.root3()), scale = hn::Set(dd, px.scale());
  const auto lowByte = hn::Set(di, 255);
  size_t j = 0;
  for (; j + lanes <= pixels; j += lanes) {
    hn::VFromD<decltype(d8)> r8, g8, b8;
    hn::LoadInterleaved3(d8, rgb + 3 * j, r8, g8, b8);
    const auto r = hn::PromoteTo(di, r8), g = hn::PromoteTo(di, g8), b = hn::PromoteTo(di, b8);

    const auto a = hn::PromoteTo(dd, hn::Sub(hn::Sub(hn::Add(r, r), g), b));
    const auto x = hn::Mul(hn::PromoteTo(dd, hn::Sub(g, b)), root3);
    const auto raw = hn::Sub(hn::Set(dd, 63.75), hn::Mul(Atan2(dd, a, x), scale));
    const auto nearest = hn::Round(raw);
    const auto near = hn::And(hn::Lt(hn::Abs(hn::Sub(raw, nearest)), hn::Set(dd, kNearInteger)),
                              hn::Ge(hn::Abs(nearest), hn::Set(dd, 1.0)));
    auto n = hn::DemoteTo(di, raw);  // truncates
    if constexpr (Wraps) n = hn::IfThenElse(hn::Lt(n, hn::Zero(di)), hn::Add(n, lowByte), n);
    const auto hue = hn::DemoteTo(d8, hn::And(n, lowByte));

    const auto rg = hn::Sub(r, g), rb = hn::Sub(r, b), gb = hn::Sub(g, b);
    const auto twice = hn::Add(hn::Add(hn::Mul(rg, rg), hn::Mul(rb, rb)), hn::Mul(gb, gb));  // always even
    const auto root = hn::Sqrt(hn::PromoteTo(dd, hn::ShiftRight<1>(twice)));
    const auto sat = hn::DemoteTo(d8, hn::DemoteTo(di, root));

    const auto sum = hn::Add(hn::Add(r, g), b);
    const auto third = hn::DemoteTo(d8, hn::ShiftRight<17>(hn::Mul(sum, hn::Set(di, 43691))));

    if (step == 3) {
      hn::StoreInterleaved3(hue, sat, third, d8, h + 3 * j);
    } else {
      if (h != nullptr) hn::StoreU(hue, d8, h + j);
      if (s != nullptr) hn::StoreU(sat, d8, s + j);
      if (i != nullptr) hn::StoreU(third, d8, i + j);
    }
    if (h != nullptr && !hn::AllFalse(dd, near)) {
      HsiPixel<HsiRule<false, Wraps>, BYTE> exact;
      for (size_t k = j; k < j + lanes; ++k) {
        exact.set(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]);
        h[k * step] = storeHue<BYTE, Wraps>(exact.hue());
      }
    }
  }
  return j;
#endif
}

}  // namespace vidrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vidrel {

template <bool ByteHueWraps>
size_t hsiBytesVector(const BYTE* rgb, size_t pixels, BYTE* h, BYTE* s, BYTE* i, size_t step) {
  return ZK_HWY_DISPATCH(HsiBytes<ByteHueWraps>)(rgb, pixels, h, s, i, step);
}
template size_t hsiBytesVector<false>(const BYTE*, size_t, BYTE*, BYTE*, BYTE*, size_t);
template size_t hsiBytesVector<true>(const BYTE*, size_t, BYTE*, BYTE*, BYTE*, size_t);

}  // namespace vidrel
#endif
