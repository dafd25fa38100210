#pragma once
// "Transform Image": mirrors and exact turns by index permutation (every element type, any number
// of planes, values converted by the plain element conversion), and the 8-bit turn by any other
// angle through the rotation module (images of one or three planes, packed into 8-bit channels in
// the buffers of an IntArray2D).
//
// permutePixels is the one body of the exact cases; the rule is a pixel map from (row, column) of
// the input to (row, column) of the output. Whole pixels move; the planes keep their order.
#include <cstddef>
#include <cstdint>

#include "point_map.hpp"
#include "rotate.hpp"
#include "zkRowBands.h"
#include "zkView.h"

namespace pixmora {

// Output position of input pixel (r, c) of an image of w columns and h rows.
struct Position {
  int32_t row;
  int32_t column;
};
struct KeepMap {
  Position operator()(int32_t r, int32_t c, int32_t, int32_t) const { return {r, c}; }
};
struct MirrorLeftRight {
  Position operator()(int32_t r, int32_t c, int32_t w, int32_t) const { return {r, w - 1 - c}; }
};
struct MirrorTopBottom {
  Position operator()(int32_t r, int32_t c, int32_t, int32_t h) const { return {h - 1 - r, c}; }
};
struct HalfTurnMap {
  Position operator()(int32_t r, int32_t c, int32_t w, int32_t h) const { return {h - 1 - r, w - 1 - c}; }
};
// The top row becomes the right column (output w = h, h = w).
struct QuarterClockwise {
  Position operator()(int32_t r, int32_t c, int32_t, int32_t h) const { return {c, h - 1 - r}; }
};
// The top row becomes the left column.
struct QuarterCounterclockwise {
  Position operator()(int32_t r, int32_t c, int32_t w, int32_t) const { return {w - 1 - c, r}; }
};

template <class TIn, class TOut, class Map>
void permutePixels(const zkMatrixView<const TIn>& in, const zkMatrixView<TOut>& out, Map map) {
  const int32_t planes = in.planes;
  for (int32_t r = 0; r < in.height; ++r) {
    const TIn* src = in.row(r);
    for (int32_t c = 0; c < in.width; ++c) {
      const Position to = map(r, c, in.width, in.height);
      TOut* dst = out.row(to.row) + static_cast<ptrdiff_t>(to.column) * planes;
      for (int32_t p = 0; p < planes; ++p) dst[p] = zk::convert<TOut>(src[static_cast<ptrdiff_t>(c) * planes + p]);
    }
  }
}

// packPixels of rows r0 to r1 - 1.
template <class TIn>
void packRows(const zkMatrixView<const TIn>& in, uint32_t* packed, ptrdiff_t r0, ptrdiff_t r1) {
  for (auto r = static_cast<int32_t>(r0); r < r1; ++r) {
    const TIn* src = in.row(r);
    uint32_t* dst = packed + static_cast<ptrdiff_t>(r) * in.width;
    if (in.planes == 3)
      for (int32_t c = 0; c < in.width; ++c)
        dst[c] = zk::convert<BYTE>(src[3 * c]) | (uint32_t{zk::convert<BYTE>(src[3 * c + 1])} << 8) |
                 (uint32_t{zk::convert<BYTE>(src[3 * c + 2])} << 16);
    else
      for (int32_t c = 0; c < in.width; ++c) dst[c] = uint32_t{zk::convert<BYTE>(src[c])} * 0x10101u;
  }
}

// unpackPixels of rows r0 to r1 - 1.
template <class TOut>
void unpackRows(const uint32_t* packed, const zkMatrixView<TOut>& out, ptrdiff_t r0, ptrdiff_t r1) {
  for (auto r = static_cast<int32_t>(r0); r < r1; ++r) {
    const uint32_t* src = packed + static_cast<ptrdiff_t>(r) * out.width;
    TOut* dst = out.row(r);
    if (out.planes == 3)
      for (int32_t c = 0; c < out.width; ++c)
        for (int32_t p = 0; p < 3; ++p) dst[3 * c + p] = static_cast<TOut>((src[c] >> (8 * p)) & 0xffu);
    else
      for (int32_t c = 0; c < out.width; ++c) dst[c] = static_cast<TOut>(src[c] & 0xffu);
  }
}

// One or three planes packed into 8-bit channels (each element converted to BYTE; one plane fills
// all three channels), pixel (c, r) at packed[c + width * r].
template <class TIn>
void packPixels(const zkMatrixView<const TIn>& in, uint32_t* packed) {
  zk::forRowBands(0, in.height, 4.0 * in.width, [&](ptrdiff_t r0, ptrdiff_t r1) { packRows(in, packed, r0, r1); });
}

// The channels back into one or three planes (one plane takes channel 0), pixel (c, r) from
// packed[c + width * r].
template <class TOut>
void unpackPixels(const uint32_t* packed, const zkMatrixView<TOut>& out) {
  zk::forRowBands(0, out.height, 4.0 * out.width, [&](ptrdiff_t r0, ptrdiff_t r1) { unpackRows(packed, out, r0, r1); });
}

}  // namespace pixmora
