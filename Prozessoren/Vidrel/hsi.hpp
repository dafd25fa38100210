#pragma once
// Colour to hue, saturation and intensity, per pixel over plain buffers.
//
//   hue         h = 63.75 - atan2(a, d sqrt(3)) (127.5 / pi), a = 2R - G - B, d = G - B: 255 units
//               per turn, red 0, green 85, blue 170; atan2(0, 0) = 0, so grey gives 63.75
//   saturation  sqrt(R^2 + G^2 + B^2 - RG - RB - GB), not divided by anything; a floating
//               radicand that rounds below zero counts as 0
//   intensity   (R + G + B) / 3
//
// Integer inputs (BYTE, LONG) form a, d, the radicand and the intensity sum exactly in 64-bit
// integers (the radicand as half the sum of the squared plane differences, so that no element
// value overflows it), and the intensity is the integer quotient in every output type. Float and
// double inputs work in double: a = ((R + R) - G) - B, the radicand accumulated left to right and
// the intensity ((B + G) + R) / 3.
//
// Stored hue, with the wrap of negative raw hues (the threshold is -2^-23):
//   double  h, plus 255 when h < -2^-23
//   float   f = h as float, plus 255 (in float) when f < -2^-23
//   LONG    n = h truncated, plus 255 when n < 0
//   BYTE    the low 8 bits of h truncated (never wrapped), or with the byte-input rule of the
//           three-stream processor as LONG, stored as a byte
// Saturation and intensity are stored with the conversions of zkConvert.h.
//
// The two HSI processors differ in two rules, passed as HsiRule: the order of the squares in a
// floating radicand (R^2 + G^2 + B^2 or R^2 + B^2 + G^2) and whether a BYTE hue wraps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/numeric.h"
#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace vidrel {

template <bool BlueSquareSecond, bool ByteHueWraps>
struct HsiRule {
  static constexpr bool blueSquareSecond = BlueSquareSecond;
  static constexpr bool byteHueWraps = ByteHueWraps;
};
// "RGB to HSI": one three-plane output.
using HsiCombinedRule = HsiRule<false, false>;
// "RGB to HSI(3)": three one-plane outputs.
template <class TIn>
using HsiSplitRule = HsiRule<std::is_floating_point_v<TIn>, std::is_same_v<TIn, BYTE>>;

// Input BYTE, LONG, float or double; hue, saturation and intensity outputs likewise.
using HsiSplitPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>, zk::Out<1, zk::NoShort>,
                              zk::Out<2, zk::NoShort>>;

inline constexpr double kHueWrap = -1.1920928955078125e-07;

template <class T, bool ByteWraps>
inline T storeHue(double h) {
  if constexpr (std::is_same_v<T, double>) {
    return h < kHueWrap ? h + 255.0 : h;
  } else if constexpr (std::is_same_v<T, float>) {
    const float f = static_cast<float>(h);
    return f < static_cast<float>(kHueWrap) ? f + 255.0f : f;
  } else if constexpr (std::is_same_v<T, BYTE> && !ByteWraps) {
    return plat::truncTo<BYTE>(h);
  } else {
    const LONG n = plat::truncTo<LONG>(h);
    return static_cast<T>(n < 0 ? n + 255 : n);
  }
}

// One pixel's hue (raw, before the wrap), saturation and intensity.
template <class Rule, class TIn>
class HsiPixel {
 public:
  HsiPixel() {
    const double pi = 4.0 * std::atan(1.0);
    root3_ = std::sqrt(3.0);
    scale_ = 127.5 / pi;
  }

  void set(TIn r, TIn g, TIn b) { r_ = r, g_ = g, b_ = b; }
  // The factors of the hue: sqrt(3) and 127.5 / pi.
  double root3() const { return root3_; }
  double scale() const { return scale_; }

  double hue() const {
    double a, d;
    if constexpr (std::is_integral_v<TIn>) {
      a = static_cast<double>(2 * int64_t{r_} - g_ - b_);
      d = static_cast<double>(int64_t{g_} - b_);
    } else {
      const double r = r_, g = g_, b = b_;
      a = ((r + r) - g) - b;
      d = g - b;
    }
    return hueOf(a, d);
  }
  // The raw hue of a = 2R - G - B and d = G - B.
  double hueOf(double a, double d) const { return 63.75 - std::atan2(a, d * root3_) * scale_; }

  double saturation() const {
    double q;
    if constexpr (std::is_integral_v<TIn>) {
      const double rg = static_cast<double>(int64_t{r_} - g_), rb = static_cast<double>(int64_t{r_} - b_),
                   gb = static_cast<double>(int64_t{g_} - b_);
      q = (rg * rg + rb * rb + gb * gb) * 0.5;
    } else {
      const double r = r_, g = g_, b = b_;
      q = Rule::blueSquareSecond ? r * r + b * b + g * g : r * r + g * g + b * b;
      q = ((q - r * g) - r * b) - g * b;
      // The radicand is half the sum of the squared plane differences, never negative; rounding
      // leaves it slightly below zero for some grey pixels, which have saturation 0, not NaN.
      if (q < 0.0) q = 0.0;
    }
    return std::sqrt(q);
  }

  // An integer quotient for integer inputs, a double otherwise.
  auto intensity() const {
    if constexpr (std::is_integral_v<TIn>)
      return (int64_t{r_} + g_ + b_) / 3;
    else
      return ((static_cast<double>(b_) + g_) + r_) / 3.0;
  }

 private:
  double root3_ = 0.0, scale_ = 0.0;
  TIn r_{}, g_{}, b_{};
};

// The stored hue bytes of BYTE pixels for every a = 2R - G - B and d = G - B, at hueIndex(a, d):
// made at the first call for the library's life (about a millisecond, through the vector
// part where its rounding cannot change a byte, else the formula), so that a large picture looks
// each pixel's hue up instead of computing it. A table serves the rule of the hue bytes' wrap.
inline constexpr size_t kHueTableFrom = size_t{1} << 20;  // pixels of a picture that takes it
inline size_t hueIndex(int32_t a, int32_t d) {
  // a and d have the same parity, so (a + 510) >> 1 and d tell a apart.
  return static_cast<size_t>((a + 510) >> 1) * 511 + static_cast<size_t>(d + 255);
}
template <bool ByteHueWraps>
const BYTE* hueTable();

// The vector part of hsiPixels for BYTE pixels and BYTE outputs (hsi_kernels.cpp): the hue,
// saturation and intensity of a leading part of the pixels, the bytes hsiPixels gives; returns
// its length. step is 1, or 3 with h, s and i the three planes of one output (none null). The hue
// comes from the table `hues` where one is given.
template <bool ByteHueWraps>
size_t hsiBytesVector(const BYTE* rgb, size_t pixels, BYTE* h, BYTE* s, BYTE* i, size_t step, const BYTE* hues);
// The table's row of first = (a + 510) >> 1: the entries of d from -255 to 255, a being
// 2 first - 510 plus d's parity.
template <bool ByteHueWraps>
void hueTableRow(int32_t first, BYTE* row);

// Writes the hue, saturation and intensity of `pixels` colour pixels to h[j * step], s[j * step]
// and i[j * step]; a null output is neither computed nor written. Hue bytes of BYTE pixels come
// from `hues` (hueTable of the rule's wrap) where it is given: the same bytes.
template <class Rule, class TIn, class TH, class TS, class TI>
void hsiPixels(const TIn* rgb, size_t pixels, TH* h, TS* s, TI* i, size_t step, const BYTE* hues = nullptr) {
  HsiPixel<Rule, TIn> px;
  size_t j = 0;
  if constexpr (std::is_same_v<TIn, BYTE> && std::is_same_v<TH, BYTE> && std::is_same_v<TS, BYTE> &&
                std::is_same_v<TI, BYTE>)
    if (step == 1 || (step == 3 && h != nullptr && s == h + 1 && i == h + 2))
      j = hsiBytesVector<Rule::byteHueWraps>(rgb, pixels, h, s, i, step, hues);
  for (; j < pixels; ++j) {
    px.set(rgb[3 * j], rgb[3 * j + 1], rgb[3 * j + 2]);
    if constexpr (std::is_same_v<TIn, BYTE> && std::is_same_v<TH, BYTE>)
      if (h != nullptr && hues != nullptr) {
        const BYTE* p = rgb + 3 * j;
        h[j * step] = hues[hueIndex(2 * p[0] - p[1] - p[2], p[1] - p[2])];
        if (s != nullptr) s[j * step] = zk::convert<TS>(px.saturation());
        if (i != nullptr) i[j * step] = zk::convert<TI>(px.intensity());
        continue;
      }
    if (h != nullptr) h[j * step] = storeHue<TH, Rule::byteHueWraps>(px.hue());
    if (s != nullptr) s[j * step] = zk::convert<TS>(px.saturation());
    if (i != nullptr) i[j * step] = zk::convert<TI>(px.intensity());
  }
}

}  // namespace vidrel
