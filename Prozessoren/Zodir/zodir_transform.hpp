#pragma once
// "Zodir Geraden": straight lines in a gradient image by the Zodir transform.
//
// The input is `Gradientendaten`: per pixel a gradient magnitude (plane 0, 0 .. 255) and a
// gradient direction in half degrees (plane 1, 1 .. 180; 0 for none). Every pixel whose magnitude
// reaches gradschwelle casts one vote, for the line through it that runs across its gradient,
// into an accumulator of D distance cells by B angle cells (houghdaten.hpp gives the sizes). Then
// a threshold keeps the cells that stand for lines, and an optional non-maximum suppression
// (the cleaning) reduces neighbouring cells to their strongest members.
//
//   ZodirAccumulator acc(D, B);
//   voteZodir(view, VoteGeometry::of(params, x), acc);      // the body template, per input type
//   const int32_t lines = thresholdZodir(acc, params);
//   const int32_t kept = params.cleans() ? cleanZodir(acc, params) : lines;
//
// The phases know neither the kernel nor the element types, apart from voteZodir's input.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/numeric.h"
#include "zkEx.h"
#include "zkPinDispatch.h"
#include "zkRowBands.h"
#include "zodir_transform_params.hpp"

namespace zodir {

// Input and output BYTE, LONG, float or double (short is refused although the records admit it).
using ZodirPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The twelve-digit pi the transform computes with.
inline constexpr double kZodirPi = 3.14159265359;

// D rows (distance cells) by B columns (angle cells) of vote counts, and the largest count.
class ZodirAccumulator {
 public:
  ZodirAccumulator(int32_t rows, int32_t columns)
      : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0) {}

  int32_t rows() const { return rows_; }
  int32_t columns() const { return columns_; }
  int32_t* row(int32_t i) { return cells_.data() + static_cast<ptrdiff_t>(i) * columns_; }
  const int32_t* row(int32_t i) const { return cells_.data() + static_cast<ptrdiff_t>(i) * columns_; }
  int32_t& at(int32_t i, int32_t j) { return row(i)[j]; }
  std::vector<int32_t>& cells() { return cells_; }
  const std::vector<int32_t>& cells() const { return cells_; }

  // The largest vote count after the voting (0 when nothing voted).
  int32_t maximum = 0;

 private:
  int32_t rows_;
  int32_t columns_;
  std::vector<int32_t> cells_;
};

// What the voting needs of the parameters and the image.
struct VoteGeometry {
  double gradschwelle = 10;
  double winkelmin = 0;
  double winkelmax = 180;
  double solution = 5;
  double solution_r = 1;
  double offset = 0;  // columns / solution_r: the distances down to -columns get cells too

  static VoteGeometry of(const ZodirParams& p, int32_t columns) {
    return {static_cast<double>(p.gradschwelle), p.winkelmin, p.winkelmax, p.solution, p.solution_r,
            columns / p.solution_r};
  }
};

// The magnitude of plane 0 and the doubled direction of plane 1 (half degrees to degrees), as
// the input type gives them: integers doubled in 32-bit arithmetic, floats in their own type.
template <class T>
inline double zodirMagnitude(T v) {
  return static_cast<double>(v);
}
template <class T>
inline double zodirDoubledDirection(T v) {
  if constexpr (std::is_same_v<T, LONG>)
    return static_cast<double>(plat::wrapTo<int32_t>(int64_t{v} * 2));
  else if constexpr (std::is_integral_v<T>)
    return static_cast<double>(v * 2);
  else
    return static_cast<double>(v * T{2});
}

// The line angle a doubled direction votes for, in [0, 180) for every direction of 0 or more:
// folded once into a half turn, then 90 - a for 0 <= a <= 90 and 270 - a otherwise.
inline double zodirVoteAngle(double a) {
  if (a >= 180) a = a - 180;
  return (a < 0 || a > 90) ? 270 - a : 90 - a;
}

// Adds the votes of a two-plane gradient image to the accumulator and sets its maximum. A pixel
// votes when its magnitude is not below gradschwelle and its vote angle a lies in
// [winkelmin, winkelmax): for distance cell (cos(phi) * x + sin(phi) * y) / solution_r + offset
// and angle cell (a - winkelmin) / solution, both truncated, phi = a in radians. A vote whose
// cell lies outside the accumulator (the last, partial angle step of a window that is not a
// whole number of cells; a distance that only vote angles of 270 degrees and more can give) is
// dropped.
//
// The image rows are voted in bands over the program's threads when the picture has more pixels
// than the accumulator has cells: the first band to start counts into the accumulator itself,
// each other band that runs at the same time into one of its own, added in afterwards, so the
// counts are the same on any thread count. A picture with no more pixels than cells is voted in
// one band: a band's own accumulator would cost more than its votes, and held the memory of an
// accumulator the user's resolution made large once more per band (a 10 x 10 picture with
// solution_r 1e-6 held 10 GB for its 3.4 GB accumulator). The maximum is the largest count of
// the accumulator afterwards.
template <class TIn>
void voteZodir(const zkMatrixView<const TIn>& in, const VoteGeometry& g, ZodirAccumulator& acc) {
  const int32_t rows = acc.rows(), columns = acc.columns();
  const size_t cells = acc.cells().size();
  auto voteRows = [&](int32_t* votes, ptrdiff_t y0, ptrdiff_t y1) {
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y) {
      const TIn* px = in.row(y);
      for (int32_t x = 0; x < in.width; ++x, px += 2) {
        if (g.gradschwelle > zodirMagnitude(px[0])) continue;
        const double a = zodirVoteAngle(zodirDoubledDirection(px[1]));
        if (!(g.winkelmin <= a && a < g.winkelmax)) continue;
        const double phi = (a * kZodirPi) / 180;
        const double t = std::sin(phi) * y;
        const double r = std::cos(phi) * x + t;
        const double d = r / g.solution_r + g.offset;
        const double cell = (a - g.winkelmin) / g.solution;
        if (!(d > -1 && d < rows && cell < columns)) continue;
        ++votes[static_cast<ptrdiff_t>(static_cast<int32_t>(d)) * columns + static_cast<int32_t>(cell)];
      }
    }
  };
  if (static_cast<double>(cells) >= static_cast<double>(in.width) * in.height) {
    voteRows(acc.cells().data(), 0, in.height);
  } else {
    std::mutex lock;
    std::vector<std::vector<int32_t>> extra;    // their element arrays stay put when extra grows
    std::vector<int32_t*> idle{acc.cells().data()};  // the accumulators no band uses now
    zk::forRowBands(0, in.height, 4.0 * in.width, [&](ptrdiff_t y0, ptrdiff_t y1) {
      int32_t* votes;
      {
        const std::lock_guard<std::mutex> guard(lock);
        if (idle.empty()) {
          try {
            extra.emplace_back(cells, 0);
          } catch (const std::exception&) {
            throw new zkKnlEx("Allokation fehlgeschlagen!");
          }
          idle.push_back(extra.back().data());
        }
        votes = idle.back();
        idle.pop_back();
      }
      voteRows(votes, y0, y1);
      const std::lock_guard<std::mutex> guard(lock);
      idle.push_back(votes);
    });
    std::vector<int32_t>& out = acc.cells();
    for (const std::vector<int32_t>& part : extra)
      for (size_t i = 0; i < cells; ++i) out[i] += part[i];
  }
  int32_t maximum = acc.maximum;
  for (const int32_t c : acc.cells()) maximum = std::max(maximum, c);
  acc.maximum = maximum;
}

// Sets every cell that does not stand for a line to 0 and returns the number of the others (the
// line count), in the mode the parameters select:
//   absolute  a cell with votes survives when it is at least minlength;
//   percent   ... at least maximum x schwelle / 100;
//   regional  the accumulator is cut into bereiche_r x bereiche_phi regions (the last along each
//             axis takes the remainder); a cell below minlengthlocal becomes 0, then a non-zero
//             cell survives when it is at least its region's largest value x schwelle / 100.
// A cell without votes is no line in any mode. The parameters must have passed validate(); in
// the regional mode bereiche_r must be below the rows and bereiche_phi below the columns.
int32_t thresholdZodir(ZodirAccumulator& acc, const ZodirParams& p);

// The cleaning: a non-zero cell is set to 0 when a cell within deltay / solution_r rows and
// deltax / solution columns of it holds more, and kept (and counted) otherwise; returns the
// number kept. The window continues across the seam of the angle axis at 0 and 180 degrees with
// the distance row mirrored (row Nr - i). Cells are examined in place: the rows from hr to
// Nr - hr - 1 first, then the rows above them, then those below them, each row once, columns
// ascending; a cell set to 0 is 0 for every later window. Window rows are the accumulator's rows
// within hr of the cell.
int32_t cleanZodir(ZodirAccumulator& acc, const ZodirParams& p);

}  // namespace zodir
