#pragma once
// "Eindring Histogr.": how far the area below a threshold reaches into an image from its sides.
//
// penetrate() marks, in a one-plane mark matrix of the image's width and height, every element
// reached from an enabled side through elements below the threshold, then bridges each row: from
// the left and from the right, at most five further elements per side are marked after a mark,
// whatever their values. Marks are 255 (255.0 in a double matrix), other elements 0.
//
// One pass in storage order; at every position the rules run in the order top, bottom, left,
// right, each seeing the marks set before it in the same pass:
//   top:    row 0 is marked; (r, c) when I(r, c) < t and (r-1, c) is marked
//   bottom: the last row is marked; (y-1-r, c) likewise from (y-r, c)
//   left:   column 0 is marked; (r, c) when I(r, c) < t and (r, c-1) is marked
//   right:  the last column is marked; (r, x-1-c) likewise from (r, x-c)
// I is plane 0 of the image; the outermost row or column of an enabled side is marked whatever
// its values. The pass is made once, not repeated until nothing changes.
#include <cstddef>
#include <cstdint>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace vidrel {

using ByteOrDouble = zkTypeSet<BYTE, double>;
using ByteLongOrDouble = zkTypeSet<BYTE, LONG, double>;
// Bilder, Schwelle, Merkmale BYTE or double; VectorDaten BYTE, LONG or double.
using PenetrationPins = zk::Pins<zk::In<0, ByteOrDouble>, zk::In<1, ByteOrDouble>, zk::Out<0, ByteOrDouble>,
                                 zk::Out<1, ByteLongOrDouble>>;

struct PenetrationSides {
  bool left = true;
  bool top = true;
  bool right = true;
  bool bottom = true;
};

// marks: width x height, one plane, of the image's width and height; every element is written.
template <class TImg, class TMark>
void penetrate(const zkMatrixView<const TImg>& img, TImg threshold, PenetrationSides sides,
               const zkMatrixView<TMark>& marks) {
  const TMark M = 255;
  const int32_t x = img.width, y = img.height;
  for (int32_t r = 0; r < y; ++r)
    for (int32_t c = 0; c < x; ++c) marks(c, r) = 0;
  auto below = [&](int32_t c, int32_t r) { return img(c, r) < threshold; };
  for (int32_t r = 0; r < y; ++r) {
    for (int32_t c = 0; c < x; ++c) {
      if (sides.top) {
        if (r == 0 || (below(c, r) && marks(c, r - 1) == M)) marks(c, r) = M;
      }
      if (sides.bottom) {
        const int32_t rb = y - 1 - r;
        if (r == 0 || (below(c, rb) && marks(c, rb + 1) == M)) marks(c, rb) = M;
      }
      if (sides.left) {
        if (c == 0 || (below(c, r) && marks(c - 1, r) == M)) marks(c, r) = M;
      }
      if (sides.right) {
        const int32_t cr = x - 1 - c;
        if (c == 0 || (below(cr, r) && marks(cr + 1, r) == M)) marks(cr, r) = M;
      }
    }
  }
  for (int32_t r = 0; r < y; ++r) {
    int left = 0, right = 0;
    for (int32_t c = 1; c <= x - 2; ++c) {
      if (sides.left && marks(c, r) == M && marks(c + 1, r) == 0 && left < 5) {
        marks(c + 1, r) = M;
        ++left;
      }
      if (sides.right && marks(x - 1 - c, r) == M && marks(x - 2 - c, r) == 0 && right < 5) {
        marks(x - 2 - c, r) = M;
        ++right;
      }
    }
  }
}

// out[r] := the number of unmarked elements of row r.
template <class TMark, class TVec>
void countUnmarked(const zkMatrixView<const TMark>& marks, TVec* out) {
  for (int32_t r = 0; r < marks.height; ++r) {
    LONG n = 0;
    const TMark* row = marks.row(r);
    for (int32_t c = 0; c < marks.width; ++c) n += row[c] == 0 ? 1 : 0;
    out[r] = zk::convert<TVec>(n);
  }
}

}  // namespace vidrel
