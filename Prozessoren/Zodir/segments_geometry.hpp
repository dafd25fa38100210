#pragma once
// The geometry "Strecken Detektion" reads out of one Houghdaten matrix (houghdaten.hpp), shared by
// its three outputs:
//
//   SegmentFrame frame = SegmentFrame::of(readHoughTail(view), view.width, view.height);
//   const SegmentLine line = frame.line(r, c);       // the line of accumulator cell (r, c)
//   int64_t y = line.row(x);                         // the line's row at column x
//
// Accumulator cell (r, c) stands for the line x * cos(a) + y * sin(a) = rho - imageWidth, x the
// column and y the row of the picture (row 0 at the top), with
//   rho = r * rResolution,  rResolution = (sqrt(H * H + W * W) + W) / rCount,
//   phi = ((winkelmax - winkelmin) / phiCount) * c + winkelmin  (degrees),  a = phi * degToRad,
// each evaluated in that order in double precision; pi is taken as 3.14159265359, so sin(a) is
// not exactly 0 at 180 degrees.
//
// A row or column made from a double is truncated toward zero. Rows that lie far outside any
// picture (where sin(a) is nearly 0) are kept in 64 bits rather than wrapped to 32, so that every
// loop can clip them to the picture before walking.
#include <cmath>
#include <cstdint>

#include "houghdaten.hpp"
#include "zodir_transform.hpp"

namespace zodir {

// Truncation toward zero of a row or column value: NaN gives 0, values beyond +-2^62 are held
// there (no such row lies in a picture).
inline int64_t toRow(double v) {
  constexpr double kLimit = 4611686018427387904.0;  // 2^62
  if (std::isnan(v)) return 0;
  if (v >= kLimit) return int64_t{1} << 62;
  if (v <= -kLimit) return -(int64_t{1} << 62);
  return static_cast<int64_t>(v);
}

// An angle truncated toward zero to whole degrees; an angle that is not finite, or whose whole
// degrees lie beyond the signed 64-bit range, is taken as 0 as the family's integer conversion
// takes it. Decides the vertical lines of the line pictures and the walk case of the drawn
// segments.
inline double wholeDegrees(double phi) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  const double whole = std::trunc(phi);
  return whole > -kLimit && whole < kLimit ? whole : 0.0;
}

// Whether an accumulator cell stands for a line: any value but 0, -0 and NaN.
template <class T>
inline bool isVote(T v) {
  if constexpr (std::is_floating_point_v<T>)
    return v < 0 || v > 0;
  else
    return v != 0;
}

// The line of one accumulator cell.
struct SegmentLine {
  double rho = 0;       // r * rResolution
  double phi = 0;       // degrees
  double a = 0;         // radians
  double distance = 0;  // rho - imageWidth: the signed distance of the line from the origin
  double cosA = 0;
  double invSin = 0;  // 1 / sin(a)

  // The row at column t: ((rho - W) - cos(a) * t) * (1 / sin(a)), truncated.
  int64_t row(int64_t t) const { return toRow((distance - cosA * static_cast<double>(t)) * invSin); }
  // The row of the horizontal walk and the column of the vertical walk: rho - W truncated.
  int64_t fixedPosition() const { return toRow(distance); }
};

// What one Houghdaten matrix says about its picture, and the steps derived from it.
struct SegmentFrame {
  int32_t imageHeight = 0;
  int32_t imageWidth = 0;
  double winkelmin = 0;
  double winkelmax = 0;
  double phiCount = 0;     // accumulator columns
  int32_t rCount = 0;      // accumulator rows: the matrix rows less the four tail rows
  double rResolution = 0;  // not used (and not finite) when rCount is 0
  double degToRad = kZodirPi / 180;

  // The frame of a Houghdaten matrix of x columns and y (at least 4) rows. The sum of squares
  // is formed in unsigned 64 bits, so that no picture size a stream carries (INT32_MIN among
  // them) overflows it.
  static SegmentFrame of(const HoughTail& tail, int32_t x, int32_t y) {
    SegmentFrame f;
    f.imageHeight = tail.rows;
    f.imageWidth = tail.columns;
    f.winkelmin = tail.winkelmin;
    f.winkelmax = tail.winkelmax;
    f.phiCount = x;
    f.rCount = houghDistanceCells(y);
    const uint64_t squares = static_cast<uint64_t>(int64_t{f.imageHeight} * f.imageHeight) +
                             static_cast<uint64_t>(int64_t{f.imageWidth} * f.imageWidth);
    f.rResolution = (std::sqrt(static_cast<double>(squares)) + f.imageWidth) / static_cast<double>(f.rCount);
    return f;
  }

  SegmentLine line(int32_t r, int32_t c) const {
    SegmentLine l;
    l.rho = r * rResolution;
    l.phi = ((winkelmax - winkelmin) / phiCount) * c + winkelmin;
    l.a = l.phi * degToRad;
    l.distance = l.rho - imageWidth;
    l.cosA = std::cos(l.a);
    l.invSin = 1 / std::sin(l.a);
    return l;
  }
};

// Calls f(r, c) for every accumulator cell that stands for a line, rows outer and columns inner,
// both ascending. Cell (r, c) is element c of row r, whatever the matrix's plane count.
template <class TZodir, class F>
void forEachVote(const zkMatrixView<const TZodir>& zodir, const SegmentFrame& frame, F&& f) {
  const int32_t columns = zodir.width;
  for (int32_t r = 0; r < frame.rCount; ++r) {
    const TZodir* row = zodir.row(r);
    for (int32_t c = 0; c < columns; ++c)
      if (isVote(row[c])) f(r, c);
  }
}

}  // namespace zodir
