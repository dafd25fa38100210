#pragma once
// "Frequenzbereichsfilter": weighs every cell of a centred spectrum (the layout of fft.hpp) by its
// distance from the centre cell (x/2, y/2), as a low pass, high pass, band pass or band stop.
//
// With D^2 = (c - x/2)^2 + (r - y/2)^2 (integers) the weights are
//   rectangle: d = floor(sqrt(D^2)) compared with the limits; a cleared cell gets 0.0 in the real
//              and imaginary parts of all channels:
//                low pass keeps d <= fgrenz, high pass keeps d >= fgrenz,
//                band pass keeps fgrenzunter <= d <= fgrenzober,
//                band stop clears fgrenzunter < d < fgrenzober;
//   Gauss:     with G(s) = exp(-D^2 / (s s + s s)) the factor is G(fgrenz) (low pass),
//              1 - G(fgrenz) (high pass), (1 - G(fgrenzunter)) G(fgrenzober) (band pass, applied
//              as two multiplications in that order) or G(fgrenzunter) + 1 - G(fgrenzober) (band
//              stop, as value G(fgrenzunter) + (1 - G(fgrenzober)) value).
// The weight of a cell applies to the real and imaginary parts of all its channels. Magnitudes
// and phases are turned into real and imaginary parts first and back afterwards, so a negative
// magnitude leaves as its absolute value with the phase turned by pi.
#include <cmath>
#include <cstdint>

#include "filter_params.hpp"
#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace fftlib {

// Input BYTE, LONG, float or double; output any numeric type.
using FilterPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::AllNumeric>>;

namespace weights {

// Each rule: prepare(D^2) once per cell, then apply(value) for every real and imaginary part.
struct PassAll {
  void prepare(int64_t) {}
  double apply(double v) const { return v; }
};
struct Rectangle {
  int32_t pass;
  double limit, lower, upper;
  bool keep = true;
  void prepare(int64_t d2) {
    const double d = static_cast<double>(static_cast<int64_t>(std::sqrt(static_cast<double>(d2))));
    switch (pass) {
      case 0: keep = d <= limit; break;
      case 1: keep = d >= limit; break;
      case 2: keep = lower <= d && d <= upper; break;
      default: keep = !(lower < d && d < upper); break;
    }
  }
  double apply(double v) const { return keep ? v : 0.0; }
};
// G is 1 at the centre for every width: a width whose square is too small for a double (2 s^2 = 0)
// would weigh it by exp(-0 / 0), NaN, which the inverse transform spreads over every pixel.
inline double gauss(int64_t d2, double sigma) {
  return d2 == 0 ? 1.0 : std::exp(-static_cast<double>(d2) / (sigma * sigma + sigma * sigma));
}
struct GaussLow {
  double sigma, g = 1.0;
  void prepare(int64_t d2) { g = gauss(d2, sigma); }
  double apply(double v) const { return v * g; }
};
struct GaussHigh {
  double sigma, g = 0.0;
  void prepare(int64_t d2) { g = 1.0 - gauss(d2, sigma); }
  double apply(double v) const { return v * g; }
};
struct GaussBandPass {
  double lower, upper, a = 0.0, b = 1.0;
  void prepare(int64_t d2) { a = 1.0 - gauss(d2, lower), b = gauss(d2, upper); }
  double apply(double v) const { return (v * a) * b; }
};
struct GaussBandStop {
  double lower, upper, a = 1.0, b = 0.0;
  void prepare(int64_t d2) { a = gauss(d2, lower), b = 1.0 - gauss(d2, upper); }
  double apply(double v) const { return v * a + b * v; }
};

}  // namespace weights

namespace detail {

template <bool Polar, class Rule, class TIn, class TOut>
void weighCells(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, Rule rule) {
  const int32_t half = in.planes / 2;
  const int64_t cx = in.width >> 1, cy = in.height >> 1;
  for (int32_t r = 0; r < in.height; ++r) {
    const TIn* s = in.row(r);
    TOut* o = out.row(r);
    const int64_t dy2 = (r - cy) * (r - cy);
    for (int32_t c = 0; c < in.width; ++c, s += in.planes, o += in.planes) {
      rule.prepare((c - cx) * (c - cx) + dy2);
      for (int32_t j = 0; j < half; ++j) {
        const double a = static_cast<double>(s[j]), b = static_cast<double>(s[j + half]);
        if constexpr (Polar) {
          const double re = rule.apply(a * std::cos(b)), im = rule.apply(a * std::sin(b));
          o[j] = zk::convert<TOut>(std::hypot(re, im));
          o[j + half] = zk::convert<TOut>(std::atan2(im, re));
        } else {
          o[j] = zk::convert<TOut>(rule.apply(a));
          o[j + half] = zk::convert<TOut>(rule.apply(b));
        }
      }
    }
  }
}

template <class Rule, class TIn, class TOut>
void weighCells(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, bool polar, Rule rule) {
  if (polar)
    weighCells<true>(in, out, rule);
  else
    weighCells<false>(in, out, rule);
}

}  // namespace detail

// out := the filtered spectrum of `in` (same sizes, an even number of planes), by checked
// parameters (FilterParams::check).
template <class TIn, class TOut>
void filterSpectrum(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, const FilterParams& p) {
  using namespace weights;
  const bool polar = p.realimag == 1;
  if (!p.weighs())
    detail::weighCells(in, out, polar, PassAll{});
  else if (p.which_type_of_filter == 0)
    detail::weighCells(in, out, polar, Rectangle{p.whichpass, p.fgrenz, p.fgrenzunter, p.fgrenzober});
  else if (p.whichpass == 0)
    detail::weighCells(in, out, polar, GaussLow{p.fgrenz});
  else if (p.whichpass == 1)
    detail::weighCells(in, out, polar, GaussHigh{p.fgrenz});
  else if (p.whichpass == 2)
    detail::weighCells(in, out, polar, GaussBandPass{p.fgrenzunter, p.fgrenzober});
  else
    detail::weighCells(in, out, polar, GaussBandStop{p.fgrenzunter, p.fgrenzober});
}

}  // namespace fftlib
