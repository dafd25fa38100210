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
#include <type_traits>

#include "fft_plan.hpp"
#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace fftlib {

// A matrix of a spectrum stream in the layout above (2P planes, centred, cartesian or polar), as
// "FFT" writes it and "IFFT", the frequency-domain filter and the magnitude view read it.
template <class T>
using FourierSpectrum = zkMatrixView<T>;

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

// Writes the spectrum cell (re, im) as real and imaginary parts or as magnitude and phase. A zero
// imaginary part counts as +0, so a negative real value has the phase +pi.
template <bool Polar, class TOut>
void storeCell(TOut* o, int32_t half, double re, double im) {
  if constexpr (Polar) {
    o[0] = zk::convert<TOut>(std::hypot(re, im));
    o[half] = zk::convert<TOut>(std::atan2(im + 0.0, re));
  } else {
    o[0] = zk::convert<TOut>(re);
    o[half] = zk::convert<TOut>(im);
  }
}

// Reads a spectrum cell as real and imaginary part.
template <bool Polar, class TIn>
void loadCell(const TIn* s, int32_t half, double& re, double& im) {
  const double a = static_cast<double>(s[0]), b = static_cast<double>(s[half]);
  if constexpr (Polar) {
    re = a * std::cos(b);
    im = a * std::sin(b);
  } else {
    re = a;
    im = b;
  }
}

template <bool Polar, class TIn, class TOut>
void forwardPlane(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, int32_t p, Fft2D& work) {
  const double scale = 1.0 / (static_cast<double>(out.width) * static_cast<double>(out.height));  // exact
  const int32_t half = out.planes / 2;
  const size_t w = static_cast<size_t>(out.width), inPlanes = static_cast<size_t>(in.planes);
  const size_t outPlanes = static_cast<size_t>(out.planes);
  work.forward(
      [&](size_t r, double* dst, size_t step) {
        // Centring: the value at (r, c) enters times (-1)^(r + c).
        const TIn* s = in.row(static_cast<int32_t>(r)) + p;
        const double even = (r & 1) ? -1.0 : 1.0, odd = -even;  // w is even or 1
        for (size_t c = 0; c + 1 < w; c += 2) {
          dst[c * step] = even * static_cast<double>(s[c * inPlanes]);
          dst[(c + 1) * step] = odd * static_cast<double>(s[(c + 1) * inPlanes]);
        }
        if (w == 1) dst[0] = even * static_cast<double>(s[0]);
      },
      [&](size_t v, const double* re, const double* im) {
        TOut* o = out.row(static_cast<int32_t>(v)) + p;
        if constexpr (!Polar && std::is_same_v<TOut, double>)
          if (outPlanes == 2) return toCells(re, im, scale, o, w);  // the spectrum of a grey image
        for (size_t u = 0; u < w; ++u) storeCell<Polar>(o + u * outPlanes, half, re[u] * scale, im[u] * scale);
      });
}

template <bool Polar, class TIn, class TOut>
void inversePlane(zkMatrixView<const TIn> in, zkMatrixView<TOut> out, int32_t p, Fft2D& work) {
  const int32_t half = in.planes / 2;
  const size_t w = static_cast<size_t>(out.width), inPlanes = static_cast<size_t>(in.planes);
  const size_t outPlanes = static_cast<size_t>(out.planes);
  work.inverse(
      [&](size_t v, double* re, double* im) {
        const TIn* s = in.row(static_cast<int32_t>(v)) + p;
        if constexpr (!Polar && std::is_same_v<TIn, double>)
          if (inPlanes == 2) return fromCells(s, re, im, w);
        for (size_t u = 0; u < w; ++u) loadCell<Polar>(s + u * inPlanes, half, re[u], im[u]);
      },
      [&](size_t r, const double* src, size_t step) {
        // Undoing the centring: (-1)^(r + c).
        TOut* o = out.row(static_cast<int32_t>(r)) + p;
        const double even = (r & 1) ? -1.0 : 1.0, odd = -even;  // w is even or 1
        for (size_t c = 0; c + 1 < w; c += 2) {
          o[c * outPlanes] = zk::convert<TOut>(even * src[c * step]);
          o[(c + 1) * outPlanes] = zk::convert<TOut>(odd * src[(c + 1) * step]);
        }
        if (w == 1) o[0] = zk::convert<TOut>(even * src[0]);
      });
}

}  // namespace detail

// out (W x H, 2P planes) := the centred spectrum of the W x H block of `in` at row 0, column 0
// (P planes); polar selects magnitudes and phases. work is reused between calls.
template <class TIn, class TOut>
void forwardSpectrum(zkMatrixView<const TIn> in, FourierSpectrum<TOut> out, bool polar, Fft2D& work) {
  work.resize(out.width, out.height);
  for (int32_t p = 0; p < in.planes; ++p) {
    if (polar)
      detail::forwardPlane<true>(in, out, p, work);
    else
      detail::forwardPlane<false>(in, out, p, work);
  }
}

// out (W x H, P planes) := the image whose centred spectrum `in` (W x H powers of two, 2P
// planes) holds; polar reads magnitudes and phases. Unscaled: a spectrum from forwardSpectrum
// comes back as its image up to rounding.
template <class TIn, class TOut>
void inverseSpectrum(FourierSpectrum<const TIn> in, zkMatrixView<TOut> out, bool polar, Fft2D& work) {
  work.resize(in.width, in.height);
  for (int32_t p = 0; p < out.planes; ++p) {
    if (polar)
      detail::inversePlane<true>(in, out, p, work);
    else
      detail::inversePlane<false>(in, out, p, work);
  }
}

}  // namespace fftlib
