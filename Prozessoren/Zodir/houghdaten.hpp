#pragma once
// The stream format `Houghdaten`: what "Zodir Geraden" writes with "whichout" 0 and "Strecken
// Detektion" reads on its first input. One matrix per gradient image, one plane:
//
//   columns              B, the angle cells: column j holds the line angles from
//                        winkelmin + j * solution up to winkelmin + (j + 1) * solution degrees
//   rows 0 .. D - 1      the accumulator: element [i][j] is the vote count of distance cell i and
//                        angle cell j; distance cell i holds the lines whose distance r (pixels,
//                        r = column * cos(phi) + row * sin(phi) of a pixel on the line) satisfies
//                        i <= r / solution_r + columns / solution_r < i + 1
//   row D, column 0      the number of rows of the gradient image
//   row D + 1, column 0  the number of columns of the gradient image
//   row D + 2, column 0  winkelmin
//   row D + 3, column 0  winkelmax
//   the other columns of the last four rows are 0 (readers use column 0 only)
//
// Values are stored in the stream's element type by plain conversion (a BYTE keeps the low 8
// bits of a count or a size; the angles are truncated first). The format holds neither solution
// nor solution_r: a reader takes them from its own parameters.
//
// The sizes, for an image of x columns and y rows:
//   B = (winkelmax - winkelmin) / solution, truncated toward zero;
//   D = (sqrt(y * y + x * x) + x) / solution_r + 1, truncated toward zero.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zkConvert.h"
#include "zkView.h"

namespace zodir {

// The rows after the accumulator.
inline constexpr int32_t kHoughTailRows = 4;

// The geometry the tail rows carry.
struct HoughTail {
  int32_t rows = 0;     // of the gradient image
  int32_t columns = 0;  // of the gradient image
  double winkelmin = 0;
  double winkelmax = 0;
};

// B and D before any range check; either can be NaN or beyond the 32-bit range for parameters a
// caller has not validated.
struct HoughCells {
  double angles = 0;     // B
  double distances = 0;  // D
};

inline HoughCells houghCells(int32_t x, int32_t y, double winkelmin, double winkelmax, double solution,
                             double solution_r) {
  const double diagonal = std::sqrt(static_cast<double>(int64_t{y} * y + int64_t{x} * x));
  return {std::trunc((winkelmax - winkelmin) / solution), std::trunc((diagonal + x) / solution_r + 1.0)};
}

// The distance cells of a Houghdaten matrix of `matrixRows` rows.
inline int32_t houghDistanceCells(int32_t matrixRows) { return matrixRows - kHoughTailRows; }

// Reads the tail rows of a Houghdaten matrix (at least kHoughTailRows rows and one column).
template <class T>
HoughTail readHoughTail(const zkMatrixView<const T>& m) {
  const int32_t d = houghDistanceCells(m.height);
  return {zk::convert<int32_t>(m.row(d)[0]), zk::convert<int32_t>(m.row(d + 1)[0]),
          static_cast<double>(m.row(d + 2)[0]), static_cast<double>(m.row(d + 3)[0])};
}

// Writes the tail rows of a Houghdaten matrix: column 0 as the format says, the rest 0.
template <class T>
void writeHoughTail(const zkMatrixView<T>& m, const HoughTail& tail) {
  const int32_t d = houghDistanceCells(m.height);
  const T first[kHoughTailRows] = {zk::convert<T>(tail.rows), zk::convert<T>(tail.columns),
                                   zk::convert<T>(tail.winkelmin), zk::convert<T>(tail.winkelmax)};
  for (int32_t k = 0; k < kHoughTailRows; ++k) {
    T* row = m.row(d + k);
    std::fill_n(row, m.rowLength(), T{});
    row[0] = first[k];
  }
}

}  // namespace zodir
