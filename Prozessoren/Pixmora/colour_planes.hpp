#pragma once
// Colour planes: a three-plane colour image split into its three planes ("RGB Splitten"), and
// three plane images joined into one three-plane colour image ("RGB Join").
//
// Every pin carries BYTE, LONG, float or double, in any combination, and each element passes from
// its source type to its target type by zk::convert: to an integer type a floating value is
// truncated toward zero through 64 bits and its low bits kept (NaN, infinity and values beyond
// the 64-bit range give 0), an integer keeps its low bits; nothing is clamped or rounded to the
// nearest integer (300.7 -> 44 as BYTE, -1.5 -> 255, 3e9 -> 3e9 - 2^32 as LONG). float takes the
// nearest value, double the exact one.
//
// The bodies take plain views: a split output whose data is null is not connected and is skipped;
// a join input is read at plane 0 of each pixel, stepping by its own planes.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "zkConvert.h"
#include "zkPinDispatch.h"
#include "zkStreamStores.h"
#include "zkView.h"

namespace pixmora {

// Split: input 0 the colour image; outputs 0 "rot", 1 "grün", 2 "blau".
using SplitPins =
    zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>, zk::Out<1, zk::NoShort>, zk::Out<2, zk::NoShort>>;
// Join: inputs 0 "rot", 1 "grün", 2 "blau"; output 0 "Farbbild".
using JoinPins =
    zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::In<2, zk::NoShort>, zk::Out<0, zk::NoShort>>;

namespace detail {

// Rows and pixels per row of a loop over views of equal width and height: one row over all
// pixels when every (non-null) view is continuous.
struct RowShape {
  int32_t rows;
  size_t pixels;
};
template <class... V>
RowShape rowShape(int32_t width, int32_t height, const V&... views) {
  if ((... && (views.data == nullptr || views.continuous())))
    return {1, static_cast<size_t>(width) * static_cast<size_t>(height)};
  return {height, static_cast<size_t>(width)};
}

template <class T>
T* rowOf(const zkMatrixView<T>& v, int32_t y) {
  return v.data == nullptr ? nullptr : v.row(y);
}

// n elements out[j] := in[j * step].
template <class TIn, class TOut>
void gatherRow(const TIn* in, size_t step, TOut* out, size_t n) {
  for (size_t j = 0; j < n; ++j) out[j] = zk::convert<TOut>(in[j * step]);
}

// The vector parts for planes of one type (colour_planes_kernels.cpp): a leading part of the n
// pixels, whose length they return. With `stream` the outputs are stored past the caches where
// they start on whole vectors (zkStreamStores.h); the elements are the same either way.
template <class T>
size_t splitVector(const T* in, T* rot, T* gruen, T* blau, size_t n, bool stream);
template <class T>
size_t joinVector(const T* rot, const T* gruen, const T* blau, T* out, size_t n, bool stream);

// Whether a width x height image whose pixels move one element of each T (read or written)
// moves enough data to stream its outputs.
template <class... T>
bool streamsImage(int32_t width, int32_t height) {
  return zk::streamsOutputs(static_cast<size_t>(width) * static_cast<size_t>(height) * (... + sizeof(T)));
}

template <class TIn, class TRot, class TGruen, class TBlau>
void splitRow(const TIn* in, TRot* rot, TGruen* gruen, TBlau* blau, size_t n, bool stream) {
  if (rot != nullptr && gruen != nullptr && blau != nullptr) {
    size_t j = 0;
    if constexpr (std::is_same_v<TIn, TRot> && std::is_same_v<TIn, TGruen> && std::is_same_v<TIn, TBlau>)
      j = splitVector(in, rot, gruen, blau, n, stream);
    for (; j < n; ++j) {
      rot[j] = zk::convert<TRot>(in[3 * j]);
      gruen[j] = zk::convert<TGruen>(in[3 * j + 1]);
      blau[j] = zk::convert<TBlau>(in[3 * j + 2]);
    }
    return;
  }
  if (rot != nullptr) gatherRow(in, 3, rot, n);
  if (gruen != nullptr) gatherRow(in + 1, 3, gruen, n);
  if (blau != nullptr) gatherRow(in + 2, 3, blau, n);
}

template <class TRot, class TGruen, class TBlau, class TOut>
void joinRow(const TRot* rot, size_t rotStep, const TGruen* gruen, size_t gruenStep, const TBlau* blau, size_t blauStep,
             TOut* out, size_t n, bool stream) {
  size_t j = 0;
  if constexpr (std::is_same_v<TOut, TRot> && std::is_same_v<TOut, TGruen> && std::is_same_v<TOut, TBlau>)
    if (rotStep == 1 && gruenStep == 1 && blauStep == 1) j = joinVector(rot, gruen, blau, out, n, stream);
  for (; j < n; ++j) {
    out[3 * j] = zk::convert<TOut>(rot[j * rotStep]);
    out[3 * j + 1] = zk::convert<TOut>(gruen[j * gruenStep]);
    out[3 * j + 2] = zk::convert<TOut>(blau[j * blauStep]);
  }
}

}  // namespace detail

// Plane k of every pixel of `in` (three planes) into output k (one plane each, in's width and
// height); outputs with null data are skipped.
template <class TIn, class TRot, class TGruen, class TBlau>
void splitPlanes(const zkMatrixView<const TIn>& in, const zkMatrixView<TRot>& rot, const zkMatrixView<TGruen>& gruen,
                 const zkMatrixView<TBlau>& blau) {
  const detail::RowShape shape = detail::rowShape(in.width, in.height, in, rot, gruen, blau);
  const bool stream = detail::streamsImage<TIn, TIn, TIn, TRot, TGruen, TBlau>(in.width, in.height);
  for (int32_t y = 0; y < shape.rows; ++y)
    detail::splitRow(in.row(y), detail::rowOf(rot, y), detail::rowOf(gruen, y), detail::rowOf(blau, y), shape.pixels,
                     stream);
}

// Pixel j of `out` (three planes, the inputs' width and height) := plane 0 of pixel j of rot,
// gruen and blau, in this order.
template <class TRot, class TGruen, class TBlau, class TOut>
void joinPlanes(const zkMatrixView<const TRot>& rot, const zkMatrixView<const TGruen>& gruen,
                const zkMatrixView<const TBlau>& blau, const zkMatrixView<TOut>& out) {
  const detail::RowShape shape = detail::rowShape(out.width, out.height, rot, gruen, blau, out);
  const auto step = [](const auto& v) { return static_cast<size_t>(v.planes); };
  const bool stream = detail::streamsImage<TRot, TGruen, TBlau, TOut, TOut, TOut>(out.width, out.height);
  for (int32_t y = 0; y < shape.rows; ++y)
    detail::joinRow(rot.row(y), step(rot), gruen.row(y), step(gruen), blau.row(y), step(blau), out.row(y),
                    shape.pixels, stream);
}

}  // namespace pixmora
