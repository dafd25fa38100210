#pragma once
// The pictures of "Strecken Detektion" (whichout 0 and 1): the output picture of imageWidth x
// imageHeight pixels, laid over a copy of the original picture (3 planes) or alone (1 plane), and
// the lines and segments marked in it.
//
//   SegmentCanvas<TOut> canvas(outputView);      // planes 3: over an original picture
//   copyUnderlay(originalView, canvas.out);      // or clearCanvas(canvas.out)
//   drawLine(canvas, line);                      // whichout 0: the whole line
//   drawSegment(canvas, line, walkCase, state);  // whichout 1: one segment of the walk
//
// A marked pixel gets 100 in plane 0 and 255 in plane 1 of a three-plane picture (plane 2 keeps
// the original picture's value) and 255 in a one-plane picture, in the output's element type
// without scaling. Rows outside the picture are never written and never walked: runs are clipped
// to rows 0 .. H - 1 first, so lines far outside the picture cost nothing.
#include <algorithm>
#include <cstdint>

#include "segments_geometry.hpp"
#include "segments_walk.hpp"
#include "zkConvert.h"
#include "zkView.h"

namespace zodir {

template <class TOut>
struct SegmentCanvas {
  zkMatrixView<TOut> out;  // width x height pixels of 1 or 3 planes

  void mark(int64_t x, int64_t y) const {
    TOut* row = out.row(static_cast<int32_t>(y));
    if (out.planes == 3) {
      row[3 * x] = TOut(100);
      row[3 * x + 1] = TOut(255);
    } else {
      row[x] = TOut(255);
    }
  }
  // Marks rows first .. last of column x, as far as they lie in the picture.
  void markRows(int64_t x, int64_t first, int64_t last) const {
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, out.height - 1);
    for (int64_t y = first; y <= last; ++y) mark(x, y);
  }
};

// Fills every element of the picture with 0 (a one-plane picture that only marks will reach).
template <class TOut>
void clearCanvas(const zkMatrixView<TOut>& out) {
  for (int32_t y = 0; y < out.height; ++y) std::fill_n(out.row(y), out.rowLength(), TOut{});
}

// Copies the top-left out.width x out.height pixels of the original picture into the three planes
// of the output: plane by plane from a three-plane original, plane 0 into all three otherwise,
// each element converted by zk::convert (integers keep their low bits, doubles truncate first,
// nothing is clamped).
template <class TOrig, class TOut>
void copyUnderlay(const zkMatrixView<const TOrig>& orig, const zkMatrixView<TOut>& out) {
  const ptrdiff_t n = out.width;
  for (int32_t y = 0; y < out.height; ++y) {
    const TOrig* src = orig.row(y);
    TOut* dst = out.row(y);
    if (orig.planes == 3) {
      zk::convertRow(src, dst, static_cast<size_t>(3 * n));
    } else {
      for (ptrdiff_t c = 0; c < n; ++c) {
        const TOut v = zk::convert<TOut>(src[c * orig.planes]);
        dst[3 * c] = v, dst[3 * c + 1] = v, dst[3 * c + 2] = v;
      }
    }
  }
}

// whichout 0: the whole line across the picture. Lines whose angle truncates to 0 degrees
// (-1 < phi < 1) are drawn as the vertical column trunc(rho) - W (rho truncated before W is
// subtracted) over all rows, when that column lies in the picture. Every other line marks, in
// each column x, the rows between y(x + 1) and y(x): both ends where the row falls to the right,
// y(x) .. y(x + 1) - 1 where it rises, the one row where both are equal.
template <class TOut>
void drawLine(const SegmentCanvas<TOut>& canvas, const SegmentLine& line) {
  const int32_t width = canvas.out.width;
  if (wholeDegrees(line.phi) == 0) {
    const int64_t column = toRow(line.rho) - width;
    if (column >= 0 && column < width) canvas.markRows(column, 0, canvas.out.height - 1);
    return;
  }
  int64_t here = line.row(0);
  for (int32_t x = 0; x < width; ++x) {
    const int64_t next = line.row(int64_t{x} + 1);
    if (next < here)
      canvas.markRows(x, next, here);
    else if (next > here)
      canvas.markRows(x, here, next - 1);
    else
      canvas.markRows(x, here, here);
    here = next;
  }
}

// whichout 1: the pixels of one segment handed over by the walk, along the ideal line between its
// ends (the rows of each column from the line, kept within the rows of the two ends):
//
//   case                     columns              rows of column z        rows kept
//   SteepUp, DiagonalUp      startX .. endX       y(z + 1) .. y(z) - 1    endY <= r <= startY
//   FlatUp                   startX .. endX - 1   y(z + 1) .. y(z)        endY < r <= startY
//   FlatDown, Horizontal,    startX .. endX - 1   y(z) .. y(z + 1)        startY <= r <= endY
//     DiagonalDown
//   SteepDown                startX .. endX - 1   y(z) .. y(z + 1) - 1    startY <= r <= endY
//   Vertical                 startX               startY .. endY - 1
//
// A segment that begins and ends in one column (walked down a column: in one row) is marked in
// it, its start row to its end row: the rules above stop one column or row short of the end and
// would mark nothing of a segment the walk found. Its ends are line pixels of that column, so
// the rows between them are too.
template <class TOut>
void drawSegment(const SegmentCanvas<TOut>& canvas, const SegmentLine& line, WalkCase walkCase, const WalkState& s) {
  const int64_t sx = s.startX, sy = s.startY, ex = s.endX, ey = s.endY;
  if (walkCase == WalkCase::Vertical ? sy == ey : sx == ex) {
    canvas.markRows(sx, std::min(sy, ey), std::max(sy, ey));
    return;
  }
  switch (walkCase) {
    case WalkCase::SteepUp:
    case WalkCase::DiagonalUp:
      for (int64_t z = sx; z <= ex; ++z)
        canvas.markRows(z, std::max(line.row(z + 1), ey), std::min(line.row(z) - 1, sy));
      return;
    case WalkCase::FlatUp:
      for (int64_t z = sx; z < ex; ++z)
        canvas.markRows(z, std::max(line.row(z + 1), ey + 1), std::min(line.row(z), sy));
      return;
    case WalkCase::FlatDown:
    case WalkCase::Horizontal:
    case WalkCase::DiagonalDown:
      for (int64_t z = sx; z < ex; ++z) canvas.markRows(z, std::max(line.row(z), sy), std::min(line.row(z + 1), ey));
      return;
    case WalkCase::SteepDown:
      for (int64_t z = sx; z < ex; ++z)
        canvas.markRows(z, std::max(line.row(z), sy), std::min(line.row(z + 1) - 1, ey));
      return;
    case WalkCase::Vertical:
      canvas.markRows(sx, sy, ey - 1);
      return;
  }
}

}  // namespace zodir
