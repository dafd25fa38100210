// The vector part of the HSI conversion of BYTE pixels to BYTE planes (hsi.hpp), one source for
// every instruction set (zkHighway.h).
//
// The work runs in single precision, twice the lanes of double. Saturation and intensity are
// exact integer work: the radicand is an integer of at most 65025, exact in a float, its correctly
// rounded square root truncates as the scalar one does (a root that is not an integer lies more
// than 1/512 below the next one), and the intensity quotient by 3 is a multiply and shift, exact
// for sums up to 765. The hue takes a single-precision arc tangent, within about 1e-4 of the
// scalar formula's raw hue: its truncation agrees wherever the raw hue lies further than
// kNearInteger from an integer other than 0 (within (-1, 1) both truncate to 0). The few pixels
// nearer an integer take the scalar formula. The hue table (hsi.hpp) is made the same way, entry
// by entry; with it a vector of hues is one gather.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hsi_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>
#include <hwy/contrib/math/math-inl.h>

#include <vector>

#include "hsi.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace vidrel::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// atan2(y, x) within a few units in the last place, with the library's quadrants: x = 0 gives
// +-pi/2 by the sign of y, or 0; y = +0 with x < 0 gives +pi. One division: the smaller of |y|
// and |x| over the larger, whose arc tangent in [0, pi/4] the octant then places.
template <class D, class V>
HWY_INLINE V Atan2(D d, V y, V x) {
  using T = hn::TFromD<D>;
  const V zero = hn::Zero(d), pi = hn::Set(d, static_cast<T>(3.141592653589793)),
          half = hn::Set(d, static_cast<T>(1.5707963267948966));
  const V ay = hn::Abs(y), ax = hn::Abs(x);
  const auto steep = hn::Gt(ay, ax);
  const V small = hn::Min(ay, ax), large = hn::Max(ay, ax);
  const V ratio = hn::IfThenElseZero(hn::Gt(large, zero), hn::Div(small, hn::IfThenElse(hn::Gt(large, zero), large, hn::Set(d, T{1}))));
  V t = hn::impl::AtanImpl<T>().AtanPoly(d, ratio);
  t = hn::IfThenElse(steep, hn::Sub(half, t), t);
  t = hn::IfThenElse(hn::Lt(x, zero), hn::Sub(pi, t), t);
  return hn::IfThenElse(hn::Lt(y, zero), hn::Neg(t), t);
}

#if HWY_TARGET != HWY_SCALAR
constexpr float kNearInteger = 1e-3f;

// The stored hue bytes (in int32 lanes, before the bytes are taken) of a = 2R - G - B and
// d = G - B, and the lanes whose raw hue lies too near an integer for the single-precision
// result to be trusted.
template <bool Wraps, class DF, class VI>
HWY_INLINE VI HueLanes(DF df, VI a, VI d, hn::Mask<DF>& near) {
  const hn::Rebind<int32_t, DF> di;
  const HsiPixel<HsiRule<false, Wraps>, BYTE> px;
  const auto root3 = hn::Set(df, static_cast<float>(px.root3())), scale = hn::Set(df, static_cast<float>(px.scale()));
  const auto x = hn::Mul(hn::ConvertTo(df, d), root3);
  const auto raw = hn::Sub(hn::Set(df, 63.75f), hn::Mul(Atan2(df, hn::ConvertTo(df, a), x), scale));
  const auto nearest = hn::Round(raw);
  near = hn::And(hn::Lt(hn::Abs(hn::Sub(raw, nearest)), hn::Set(df, kNearInteger)),
                 hn::Ge(hn::Abs(nearest), hn::Set(df, 1.0f)));
  auto n = hn::ConvertTo(di, raw);  // truncates
  if constexpr (Wraps) n = hn::IfThenElse(hn::Lt(n, hn::Zero(di)), hn::Add(n, hn::Set(di, 255)), n);
  return hn::And(n, hn::Set(di, 255));
}
#endif

// Blocks of one byte vector of pixels: their planes loaded and the results stored whole, the
// arithmetic on four float vectors in turn.
template <bool Wraps>
size_t HsiBytes(const uint8_t* HWY_RESTRICT rgb, size_t pixels, uint8_t* h, uint8_t* s, uint8_t* i, size_t step,
                const uint8_t* hues) {
#if HWY_TARGET == HWY_SCALAR
  (void)rgb, (void)pixels, (void)h, (void)s, (void)i, (void)step, (void)hues;
  return 0;  // one lane: the scalar loop is as good
#else
  const hn::ScalableTag<uint8_t> d8;
  const hn::ScalableTag<float> df;
  const hn::Rebind<int32_t, decltype(df)> di;
  const hn::Rebind<uint8_t, decltype(df)> dq;  // the bytes of one float vector
  const size_t block = hn::Lanes(d8), lanes = hn::Lanes(df);
  HsiPixel<HsiRule<false, Wraps>, BYTE> exact;
  HWY_ALIGN uint8_t planes[3][hn::MaxLanes(d8)], results[3][hn::MaxLanes(d8)];
  uint8_t nearBits[(hn::MaxLanes(df) + 7) / 8];
  // The table's entries read four bytes at a time (the table ends with three to spare).
  const auto* table = reinterpret_cast<const int32_t*>(hues);
  size_t j = 0;
  for (; j + block <= pixels; j += block) {
    hn::VFromD<decltype(d8)> r8, g8, b8;
    hn::LoadInterleaved3(d8, rgb + 3 * j, r8, g8, b8);
    hn::Store(r8, d8, planes[0]);
    hn::Store(g8, d8, planes[1]);
    hn::Store(b8, d8, planes[2]);
    for (size_t q = 0; q < block; q += lanes) {
      const auto r = hn::PromoteTo(di, hn::LoadU(dq, planes[0] + q));
      const auto g = hn::PromoteTo(di, hn::LoadU(dq, planes[1] + q));
      const auto b = hn::PromoteTo(di, hn::LoadU(dq, planes[2] + q));

      const auto a = hn::Sub(hn::Sub(hn::Add(r, r), g), b), gb = hn::Sub(g, b);
      if (table != nullptr) {
        // ((a + 510) >> 1) * 511 + d + 255
        const auto row = hn::ShiftRight<1>(hn::Add(a, hn::Set(di, 510)));
        const auto at = hn::Add(hn::Sub(hn::ShiftLeft<9>(row), row), hn::Add(gb, hn::Set(di, 255)));
        const auto hue = hn::And(hn::GatherOffset(di, table, at), hn::Set(di, 255));
        hn::StoreU(hn::DemoteTo(dq, hue), dq, results[0] + q);
      } else {
        hn::Mask<decltype(df)> near;
        hn::StoreU(hn::DemoteTo(dq, HueLanes<Wraps>(df, a, gb, near)), dq, results[0] + q);
        if (h != nullptr && !hn::AllFalse(df, near)) {
          hn::StoreMaskBits(df, near, nearBits);
          for (size_t k = 0; k < lanes; ++k) {
            if ((nearBits[k / 8] >> (k % 8) & 1) == 0) continue;
            const size_t p = j + q + k;
            exact.set(rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2]);
            results[0][q + k] = storeHue<BYTE, Wraps>(exact.hue());
          }
        }
      }

      const auto rg = hn::Sub(r, g), rb = hn::Sub(r, b);
      const auto twice = hn::Add(hn::Add(hn::Mul(rg, rg), hn::Mul(rb, rb)), hn::Mul(gb, gb));  // always even
      const auto root = hn::Sqrt(hn::ConvertTo(df, hn::ShiftRight<1>(twice)));
      hn::StoreU(hn::DemoteTo(dq, hn::ConvertTo(di, root)), dq, results[1] + q);

      const auto sum = hn::Add(hn::Add(r, g), b);
      hn::StoreU(hn::DemoteTo(dq, hn::ShiftRight<17>(hn::Mul(sum, hn::Set(di, 43691)))), dq, results[2] + q);
    }
    const auto hue = hn::Load(d8, results[0]), sat = hn::Load(d8, results[1]), third = hn::Load(d8, results[2]);
    if (step == 3) {
      hn::StoreInterleaved3(hue, sat, third, d8, h + 3 * j);
    } else {
      if (h != nullptr) hn::StoreU(hue, d8, h + j);
      if (s != nullptr) hn::StoreU(sat, d8, s + j);
      if (i != nullptr) hn::StoreU(third, d8, i + j);
    }
  }
  return j;
#endif
}

// The hue table's row of `first` = (a + 510) >> 1: d from -255 to 255, a = 2 first - 510 plus
// d's parity.
template <bool Wraps>
void HueTableRow(int32_t first, uint8_t* row) {
  const HsiPixel<HsiRule<false, Wraps>, BYTE> exact;
  int32_t d = -255;
#if HWY_TARGET != HWY_SCALAR
  const hn::ScalableTag<float> df;
  const hn::Rebind<int32_t, decltype(df)> di;
  const hn::Rebind<uint8_t, decltype(df)> dq;
  const auto lanes = static_cast<int32_t>(hn::Lanes(df));
  const auto even = hn::Set(di, 2 * first - 510);
  uint8_t nearBits[(hn::MaxLanes(df) + 7) / 8];
  for (; d + lanes <= 256; d += lanes) {
    const auto dv = hn::Add(hn::Iota(di, 0), hn::Set(di, d));
    const auto a = hn::Add(even, hn::And(dv, hn::Set(di, 1)));
    hn::Mask<decltype(df)> near;
    uint8_t* out = row + (d + 255);
    hn::StoreU(hn::DemoteTo(dq, HueLanes<Wraps>(df, a, dv, near)), dq, out);
    if (hn::AllFalse(df, near)) continue;
    hn::StoreMaskBits(df, near, nearBits);
    for (int32_t k = 0; k < lanes; ++k)
      if ((nearBits[k / 8] >> (k % 8) & 1) != 0)
        out[k] = storeHue<BYTE, Wraps>(exact.hueOf(2 * first - 510 + ((d + k) & 1), d + k));
  }
#endif
  for (; d <= 255; ++d) row[d + 255] = storeHue<BYTE, Wraps>(exact.hueOf(2 * first - 510 + (d & 1), d));
}

}  // namespace vidrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vidrel {

template <bool ByteHueWraps>
size_t hsiBytesVector(const BYTE* rgb, size_t pixels, BYTE* h, BYTE* s, BYTE* i, size_t step, const BYTE* hues) {
  return ZK_HWY_DISPATCH(HsiBytes<ByteHueWraps>)(rgb, pixels, h, s, i, step, hues);
}
template size_t hsiBytesVector<false>(const BYTE*, size_t, BYTE*, BYTE*, BYTE*, size_t, const BYTE*);
template size_t hsiBytesVector<true>(const BYTE*, size_t, BYTE*, BYTE*, BYTE*, size_t, const BYTE*);

template <bool ByteHueWraps>
void hueTableRow(int32_t first, BYTE* row) {
  ZK_HWY_DISPATCH(HueTableRow<ByteHueWraps>)(first, row);
}

template <bool ByteHueWraps>
const BYTE* hueTable() {
  static const std::vector<BYTE> table = [] {
    std::vector<BYTE> t(511 * 511 + 3, 0);
    for (int32_t first = 0; first < 511; ++first) hueTableRow<ByteHueWraps>(first, t.data() + first * 511);
    return t;
  }();
  return table.data();
}
template const BYTE* hueTable<false>();
template const BYTE* hueTable<true>();

}  // namespace vidrel
#endif
