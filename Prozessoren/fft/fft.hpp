#pragma once
// "FFT" and "IFFT": the two-dimensional discrete Fourier transform of images into centred spectra
// and back.
//
// The spectrum of an image with P planes has 2P planes: planes 0 .. P-1 hold the real parts (or
// magnitudes) of the P image planes, planes P .. 2P-1 the imaginary parts (or phases in radians,
// -pi to pi) in the same order. For image plane p, with W x H the transformed block,
//
//   S_p(v, u) = 1/(W H) sum_{r<H, c<W} (-1)^(r+c) f_p(r, c) exp(-2 pi i (u c / W + v r / H)),
//
// so the zero frequency lies at row H/2, column W/2 and its real part is the plane's mean. The
// forward transform covers the largest block at row 0, column 0 whose sides are powers of two
// (transformSide); the inverse needs power-of-two sides, applies no scale and undoes the centring.
//
// The inverse stores the real part of the transformed-back values. For the spectrum of a real
// image the imaginary parts are rounding noise; for any other spectrum they are not part of an
// image, and adding them in would store a wrong value.
#include <cmath>
#include <cstdint>

#include "fft_plan.hpp"
#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace fftlib {

// "FFT": input BYTE, LONG, float or double; output any numeric type.
using FftPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::AllNumeric>>;
// "IFFT": input and output BYTE, LONG, float or double.
using IfftPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The largest power of two not above s (s >= 1): 2 and 3 -> 2, 640 -> 512.
inline int32_t transformSide(int32_t s) {
  int32_t q = 1;
  while (q <= s / 2) q *= 2;
  return q;
}

namespace detail {

// Stores one strip of a forward transform for image plane p: columns u0 .. u0 + count - 1.
template <bool Polar, class TOut>
void storeSpectrumStrip(zkMatrixView<TOut> out, int32_t p, size_t u0, size_t count, const double* re,
                        const double* im, double scale) {
  const int32_t half = out.planes / 2;
  for (int32_t v = 0; v < out.height; ++v) {
    TOut* o = out.row(v) + u0 * static_cast<size_t>(out.planes) + p;
    const double* sr = re + static_cast<size_t>(v) * count;
    const double* si = im + static_cast<size_t>(v) * count;
    for (size_t k = 0; k < count; ++k, o += out.planes) {
      const double a = sr[k] * scale, b = si[k] * scale;
      if constexpr (Polar) {
        o[0] = zk::convert<TOut>(std::hypot(a, b));
        o[half] = zk::convert<TOut>(std::atan2(b, a));
      } else {
        o[0] = zk::convert<TOut>(a);
        o[half] = zk::convert<TOut>(b);
      }
    }
  }
}

// Loads row r of spectrum plane p of an inverse transform as complex values.
template <bool Polar, class TIn>
void loadSpectrumRow(zkMatrixView<const TIn> in, int32_t p, size_t r, double* re, double* im) {
  const int32_t half = in.planes / 2;
  const TIn* s = in.row(static_cast<int32_t>(r)) + p;
  for (int32_t c = 0; c < in.width; ++c, s += in.planes) {
    const double a = static_cast<double>(s[0]), b = static_cast<double>(s[half]);
    if constexpr (Polar) {
      re[c] = a * std::cos(b);
      im[c] = a * std::sin(b);
    } else {
      re[c] = a;
      im[c] = b;
    }
  }
}

}  // namespace detail

// out (W x H, 2P planes) := the centred spectrum of the W x H block of `in` at row 0, column 0
// (P planes); polar selects magnitudes and phases. work is reused between calls.
template <class TIn, class TOut>
void forwardSpectrum(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, bool polar, Fft2D& work) {
  work.resize(out.width, out.height);
  const double scale = 1.0 / (static_cast<double>(out.width) * static_cast<double>(out.height));  // exact
  for (int32_t p = 0; p < in.planes; ++p) {
    auto load = [&](size_t r, double* re, double* im) {
      const TIn* s = in.row(static_cast<int32_t>(r)) + p;
      for (int32_t c = 0; c < out.width; ++c, s += in.planes) {
        const double v = static_cast<double>(*s);
        re[c] = ((r + static_cast<size_t>(c)) & 1) ? -v : v;
        im[c] = 0.0;
      }
    };
    auto store = [&](size_t u0, size_t count, const double* re, const double* im) {
      if (polar)
        detail::storeSpectrumStrip<true>(out, p, u0, count, re, im, scale);
      else
        detail::storeSpectrumStrip<false>(out, p, u0, count, re, im, scale);
    };
    work.run(Direction::Forward, load, store);
  }
}

// out (W x H, P planes) := the image whose centred spectrum `in` (W x H powers of two, 2P
// planes) holds; polar reads magnitudes and phases. Unscaled: a spectrum from forwardSpectrum
// comes back as its image up to rounding.
template <class TIn, class TOut>
void inverseSpectrum(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, bool polar, Fft2D& work) {
  work.resize(in.width, in.height);
  for (int32_t p = 0; p < out.planes; ++p) {
    auto load = [&](size_t r, double* re, double* im) {
      if (polar)
        detail::loadSpectrumRow<true>(in, p, r, re, im);
      else
        detail::loadSpectrumRow<false>(in, p, r, re, im);
    };
    auto store = [&](size_t u0, size_t count, const double* re, const double*) {
      for (int32_t v = 0; v < out.height; ++v) {
        TOut* o = out.row(v) + u0 * static_cast<size_t>(out.planes) + p;
        const double* sr = re + static_cast<size_t>(v) * count;
        for (size_t k = 0; k < count; ++k, o += out.planes) {
          const double value = sr[k];
          *o = zk::convert<TOut>(((static_cast<size_t>(v) + u0 + k) & 1) ? -value : value);
        }
      }
    };
    work.run(Direction::Inverse, load, store);
  }
}

}  // namespace fftlib
