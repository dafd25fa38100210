#pragma once
// "RGB to grey" and "Grey to RGB": per-pixel conversions between colour and grey images over
// plain buffers of `pixels` pixels whose planes lie next to each other (red, green, blue in a
// colour pixel).
//
// Colour to grey: g = (0.3 R + 0.11 B) + 0.59 G in double, the blue product added before the
// green one; a pixel that is not three-plane gives its plane 0. Grey to colour: a one-plane
// value is repeated in the three planes; a three-plane pixel passes element by element. Every
// value is stored with the conversions of zkConvert.h (integers truncate and keep their low bits,
// nothing is clamped).
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace vidrel {

// Input and output BYTE, LONG, float or double; the same for the HSI conversions.
using ColourPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The grey value of one colour pixel: (0.3 R + 0.11 B) + 0.59 G in double.
inline double greyOf(double r, double g, double b) { return (0.3 * r + 0.11 * b) + 0.59 * g; }

// The vector part of rgbToGrey for BYTE colour pixels to BYTE (grey_kernels.cpp): the grey bytes
// of a leading part of the pixels, whose length it returns.
size_t greyBytesVector(const BYTE* rgb, size_t pixels, BYTE* out);

template <class TIn, class TOut>
void rgbToGrey(const TIn* in, int32_t planes, size_t pixels, TOut* out) {
  if (planes != 3) {
    for (size_t j = 0; j < pixels; ++j) out[j] = zk::convert<TOut>(in[j * static_cast<size_t>(planes)]);
    return;
  }
  if constexpr (std::is_same_v<TIn, BYTE>) {
    // The products of every byte, looked up and summed in greyOf's order: the same doubles as
    // greyOf, at half its time.
    double red[256], green[256], blue[256];
    for (int v = 0; v < 256; ++v) red[v] = 0.3 * v, green[v] = 0.59 * v, blue[v] = 0.11 * v;
    size_t j = 0;
    if constexpr (std::is_same_v<TOut, BYTE>) j = greyBytesVector(in, pixels, out);
    for (; j < pixels; ++j) {
      const BYTE* p = in + 3 * j;
      out[j] = zk::convert<TOut>((red[p[0]] + blue[p[2]]) + green[p[1]]);
    }
  } else {
    for (size_t j = 0; j < pixels; ++j) {
      const TIn* p = in + 3 * j;
      out[j] = zk::convert<TOut>(greyOf(static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])));
    }
  }
}

// planes is 1 or 3; out receives 3 x pixels elements.
template <class TIn, class TOut>
void greyToRgb(const TIn* in, int32_t planes, size_t pixels, TOut* out) {
  if (planes == 3) {
    zk::convertRow(in, out, 3 * pixels);
    return;
  }
  for (size_t j = 0; j < pixels; ++j) out[3 * j] = out[3 * j + 1] = out[3 * j + 2] = zk::convert<TOut>(in[j]);
}

}  // namespace vidrel
