#pragma once
// "Transform Image": mirrors and exact turns by index permutation (every element type, any number
// of planes, values converted by the plain element conversion), and the 8-bit turn by any other
// angle through the rotation module (images of one or three planes, packed into 8-bit channels).
//
// permutePixels is the one body of the exact cases; the rule is a pixel map from (row, column) of
// the input to (row, column) of the output. Whole pixels move; the planes keep their order.
#include <cstddef>
#include <cstdint>

#include "point_map.hpp"
#include "rotate.hpp"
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

// One or three planes packed into 8-bit channels (each element converted to BYTE; one plane fills
// all three channels).
template <class TIn>
PackedImage packPixels(const zkMatrixView<const TIn>& in) {
  PackedImage packed(in.width, in.height);
  for (int32_t r = 0; r < in.height; ++r) {
    const TIn* src = in.row(r);
    for (int32_t c = 0; c < in.width; ++c) {
      const TIn* px = src + static_cast<ptrdiff_t>(c) * in.planes;
      const uint32_t v = in.planes == 3 ? zk::convert<BYTE>(px[0]) | (uint32_t{zk::convert<BYTE>(px[1])} << 8) |
                                             (uint32_t{zk::convert<BYTE>(px[2])} << 16)
                                       : uint32_t{zk::convert<BYTE>(px[0])} * 0x10101u;
      packed.at(c, r) = v;
    }
  }
  return packed;
}

// The channels back into one or three planes (one plane takes channel 0).
template <class TOut>
void unpackPixels(const PackedImage& packed, const zkMatrixView<TOut>& out) {
  for (int32_t r = 0; r < out.height; ++r) {
    TOut* dst = out.row(r);
    for (int32_t c = 0; c < out.width; ++c) {
      const uint32_t v = packed.at(c, r);
      for (int32_t p = 0; p < out.planes; ++p)
        dst[static_cast<ptrdiff_t>(c) * out.planes + p] = static_cast<TOut>((v >> (8 * p)) & 0xffu);
    }
  }
}

}  // namespace pixmora
