#pragma once
// The pixel copies between bitmap bits and picture matrices, over plain buffers.
//
// Bitmap bits: rows from the bottom of the picture up, rowBytes apart, p bytes per pixel (1 for
// 8 bits, 3 for 24 bits, a 24-bit pixel stored blue, green, red). A picture matrix: rows from the
// top down, x pixels per row, 1 plane (grey) or 3 planes (red, green, blue) per pixel.
//
// Reading copies a region of the bitmap into a matrix through one walk with the pixel format as
// a policy (CopyGrey8, CopyColor8, CopyRgb24: the pixel-format copies that zkIObmp::CopyRegion
// chooses from); bytes become elements without scaling (the same number 0
// to 255). Writing stores every element as a byte by truncation and keeps the low eight bits
// (zkConvert.h): 256 becomes 0, -1 becomes 255, 3.9 becomes 3.
#include <cstddef>
#include <cstdint>

#include "dib.hpp"
#include "zkConvert.h"

namespace fundor::bmp {

struct Region {
  int32_t x = 0, y = 0, dx = 0, dy = 0;  // left column, top row (from the top), width, height
};

// 8 bits, grey table: the red byte of the entry the stored byte names.
struct CopyGrey8 {
  static constexpr int kBytes = 1, kPlanes = 1;
  const RgbQuad* table;
  template <class T>
  void operator()(const BYTE* s, T* d) const { d[0] = static_cast<T>(table[s[0]].red); }
};
// 8 bits, colour table: red, green, blue of the entry the stored byte names.
struct CopyColor8 {
  static constexpr int kBytes = 1, kPlanes = 3;
  const RgbQuad* table;
  template <class T>
  void operator()(const BYTE* s, T* d) const {
    const RgbQuad& c = table[s[0]];
    d[0] = static_cast<T>(c.red);
    d[1] = static_cast<T>(c.green);
    d[2] = static_cast<T>(c.blue);
  }
};
// 24 bits: the pixel's bytes 2, 1, 0.
struct CopyRgb24 {
  static constexpr int kBytes = 3, kPlanes = 3;
  template <class T>
  void operator()(const BYTE* s, T* d) const {
    d[0] = static_cast<T>(s[2]);
    d[1] = static_cast<T>(s[1]);
    d[2] = static_cast<T>(s[0]);
  }
};

// Copies the region (inside the picture of `height` rows) into dst, which holds dx x dy x
// Format::kPlanes elements.
template <class Format, class T>
void copyRegion(const BYTE* bits, size_t rowBytes, int32_t height, Region r, Format format, T* dst) {
  for (int32_t row = 0; row < r.dy; ++row) {
    const BYTE* s = bits + static_cast<size_t>(height - 1 - (r.y + row)) * rowBytes +
                    static_cast<size_t>(r.x) * Format::kBytes;
    T* d = dst + static_cast<size_t>(row) * static_cast<size_t>(r.dx) * Format::kPlanes;
    for (int32_t c = 0; c < r.dx; ++c) format(s + c * Format::kBytes, d + c * Format::kPlanes);
  }
}

// The greatest byte stored in the region of an 8-bit picture: a colour-table copy may look up
// only entries the table holds.
inline BYTE greatestIndex(const BYTE* bits, size_t rowBytes, int32_t height, Region r) {
  BYTE most = 0;
  for (int32_t row = 0; row < r.dy; ++row) {
    const BYTE* s = bits + static_cast<size_t>(height - 1 - (r.y + row)) * rowBytes + r.x;
    for (int32_t c = 0; c < r.dx; ++c) most = s[c] > most ? s[c] : most;
  }
  return most;
}

// One plane of a matrix of x by y pixels with `planes` planes (rows srcStride elements apart)
// into 8-bit bitmap bits: the bottom row first, each row padded with zero bytes to rowBytes (dst
// holds rowBytes x y bytes, the padding already zero).
template <class T>
void planeToBits(const T* src, ptrdiff_t srcStride, int32_t x, int32_t y, int32_t planes, int32_t plane, BYTE* dst,
                 size_t rowBytes) {
  for (int32_t row = 0; row < y; ++row) {
    const T* s = src + row * srcStride + plane;
    BYTE* d = dst + static_cast<size_t>(y - 1 - row) * rowBytes;
    if (planes == 1) {
      zk::convertRow(s, d, static_cast<size_t>(x));
      continue;
    }
    for (int32_t c = 0; c < x; ++c) d[c] = zk::convert<BYTE>(s[static_cast<ptrdiff_t>(c) * planes]);
  }
}

// A matrix of x by y pixels with 1 or 3 planes (rows srcStride elements apart) into bitmap bits
// of 8 or 24 bits: the bottom row first, planes 2, 1, 0 per colour pixel, each row padded with
// zero bytes to rowBytes (dst holds rowBytes x y bytes, the padding already zero).
template <class T>
void matrixToBits(const T* src, ptrdiff_t srcStride, int32_t x, int32_t y, int32_t planes, BYTE* dst,
                  size_t rowBytes) {
  if (planes != 3) return planeToBits(src, srcStride, x, y, 1, 0, dst, rowBytes);
  const size_t rowElements = static_cast<size_t>(x) * 3;
  for (int32_t row = 0; row < y; ++row) {
    const T* s = src + row * srcStride;
    BYTE* d = dst + static_cast<size_t>(y - 1 - row) * rowBytes;
    for (size_t c = 0; c < rowElements; c += 3) {
      d[c] = zk::convert<BYTE>(s[c + 2]);
      d[c + 1] = zk::convert<BYTE>(s[c + 1]);
      d[c + 2] = zk::convert<BYTE>(s[c]);
    }
  }
}

}  // namespace fundor::bmp
