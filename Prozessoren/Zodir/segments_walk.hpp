#pragma once
// The segment walk of "Strecken Detektion" (whichout 1 and 2): one voted line followed through
// the magnitude plane of a gradient picture (Gradientendaten: two planes per pixel, plane 0 the
// magnitude) and cut into the segments the gradient supports.
//
//   SegmentWalk<TGrad, rules> walk(gradient, params);
//   walk.walkLine(line, walkCaseOf(sectorAngle(line.phi, whichout)), sink);
//
// The walk visits the walk points of the line (points of the ideal line, never the pixels probed)
// and lays a search window of 2 * deltax + 1 probes across the line at each:
//
//   case            steps                 walk rows of the step at column x     probe at offset v
//   SteepUp         columns 0 .. W - 1    y(x + 1) .. y(x) - 1 (*)              (x + v, y)
//   DiagonalUp      columns               as SteepUp                            (x + v, y + v)
//   FlatUp          columns               as SteepUp                            (x, y + v)
//   FlatDown        columns               y(x) .. y(x + 1) - 1 (*)              (x, y + v)
//   Horizontal      columns               the row rho - W, when inside          (x, y + v)
//   DiagonalDown    columns               as FlatDown                           (x + v, y - v)
//   SteepDown       columns               as FlatDown                           (x + v, y)
//   Vertical        rows 0 .. H - 1 of the column rho - W, when inside          (c + v, y)
//   (*) only when the span is not empty and both bounds are 0 or more
//
// At each walk point the probes run v = -deltax .. +deltax; a probe outside the picture is skipped
// entirely. For each probe inside, in this order:
//   open     a magnitude >= gradschwelle while no segment is open opens one at the walk point
//            (misses := 0)
//   length   while open, the distance from the start to the walk point; -1 while not
//   miss     a magnitude < gradschwelle while open counts in the window; a window whose probes
//            inside the picture all miss adds one to misses (near an edge, where part of the
//            window lies outside, the probes inside decide alone). Once misses exceeds
//            fehlpixel the segment closes at the walk point (length >= minlength) or is dropped
//            (shorter); both reset misses and the window count. A closed segment keeps its end:
//            later misses neither move it nor drop it
//   border   a probe on a border the walk runs toward closes an open segment not yet closed
//            whose length reaches minlength: the first or last row for a window along the row
//            (steep and vertical walks), the first or last column for a window along the
//            column (flat and horizontal walks), any of the four for a diagonal window. A window
//            that merely reaches a side the line runs beside closes nothing
// After the walk rows of the last column (not in the vertical walk) a segment still open and not
// closed whose last length reaches minlength closes at (W - 1, y(W - 1)). A closed segment goes to
// the sink, and the state is cleared, before the next window is searched and at the end of each
// step (the vertical walk: after its last row); so a later supported run on the same line opens a
// segment of its own. A segment still open when the line ends is dropped.
//
// WalkRules (segments_rules.hpp) set the family rules: whether NaN magnitudes support and whether
// the last-column end row is held in the picture.
//
// Walk rows are clipped to those whose windows can reach into the picture, so a line whose rows
// lie far outside (sin(a) nearly 0, near 0 or 180 degrees) costs no more than one picture height
// per column; the segments found are the same.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "segments_geometry.hpp"
#include "segments_params.hpp"
#include "segments_rules.hpp"
#include "zkEx.h"
#include "zkView.h"

namespace zodir {

// The state of the walk along one line.
struct WalkState {
  int32_t runOpen = 0;       // a segment has a start
  int32_t segmentDone = 0;   // the open segment has an end and waits for the end of the step
  int32_t misses = 0;        // fully missed windows since the segment opened or last closed
  int32_t windowMisses = 0;  // missing probes in the current window while open
  int32_t startX = -1, startY = -1;
  int32_t endX = -1, endY = -1;
  double length = 0;  // start to the current walk point; -1 while no segment is open
};

// The eight ways of walking a line, by the angle of its normal. "Up" lines climb toward row 0 as
// the column grows (0 to 90 degrees), "down" lines descend (90 to 180 degrees).
enum class WalkCase : int8_t {
  SteepUp = 1,       // 0 < s < 22.5: window along the row
  DiagonalUp = 2,    // 22.5 <= s < 67.5: window on the diagonal, column and row growing together
  FlatUp = 3,        // 67.5 <= s < 90: window along the column
  FlatDown = 4,      // 90 < s < 112.5: window along the column
  Horizontal = 5,    // s = 90: the fixed row rho - W, window along the column
  DiagonalDown = 6,  // 112.5 <= s < 157.5: window on the diagonal, the row falling as the column grows
  SteepDown = 7,     // 157.5 <= s <= 180: window along the row
  Vertical = 8,      // s = 0: the fixed column rho - W, walked row by row, window along the row
};

// The angle that chooses the walk case: with whichout 1 (drawn segments) phi in whole degrees,
// with whichout 2 (records) phi itself.
inline double sectorAngle(double phi, int32_t whichout) { return whichout == 1 ? wholeDegrees(phi) : phi; }

// The walk case of a sector angle, the tests in this order; NaN is taken as 0. An angle below 0
// or above 180 throws zkProcEx "Es liegt ein Fehler in der internen Winkelberechnug vor.".
inline WalkCase walkCaseOf(double s) {
  if (s > 0 && s < 22.5) return WalkCase::SteepUp;
  if (s >= 22.5 && s < 67.5) return WalkCase::DiagonalUp;
  if (s >= 67.5 && s < 112.5) return s < 90 ? WalkCase::FlatUp : s > 90 ? WalkCase::FlatDown : WalkCase::Horizontal;
  if (s >= 112.5 && s < 157.5) return WalkCase::DiagonalDown;
  if (s >= 157.5 && s <= 180) return WalkCase::SteepDown;
  if (s == 0 || std::isnan(s)) return WalkCase::Vertical;
  throw new zkProcEx("Es liegt ein Fehler in der internen Winkelberechnug vor.");
}

// Whether a magnitude supports the line (opens a segment) and whether it counts as a miss:
// integers compare as 32-bit numbers, doubles with gradschwelle converted exactly; a NaN
// magnitude supports when nanIsHit and never misses.
template <class TGrad, bool nanIsHit>
inline bool gradientSupports(TGrad m, int32_t gradschwelle) {
  if constexpr (std::is_floating_point_v<TGrad>) {
    if constexpr (nanIsHit)
      return !(m < static_cast<double>(gradschwelle));
    else
      return m >= static_cast<double>(gradschwelle);
  } else {
    return static_cast<int32_t>(m) >= gradschwelle;
  }
}
template <class TGrad>
inline bool gradientMisses(TGrad m, int32_t gradschwelle) {
  if constexpr (std::is_floating_point_v<TGrad>)
    return m < static_cast<double>(gradschwelle);
  else
    return static_cast<int32_t>(m) < gradschwelle;
}

// Receives every segment the walk finds, in walk order: state.startX .. state.endY hold its ends.
class SegmentSink {
 public:
  virtual void emitSegment(const WalkState& state) = 0;

 protected:
  ~SegmentSink() = default;
};

template <class TGrad, WalkRules R>
class SegmentWalk {
 public:
  // The gradient picture: W x H pixels of two planes; the view must outlive the walk.
  SegmentWalk(const zkMatrixView<const TGrad>& gradient, const StreckenParams& p)
      : grad_(gradient),
        width_(gradient.width),
        height_(gradient.height),
        deltax_(p.deltax),
        fehlpixel_(p.fehlpixel),
        gradschwelle_(p.gradschwelle),
        minlength_(p.minlength) {}

  // Walks one line in the given case and hands each segment found to the sink.
  void walkLine(const SegmentLine& line, WalkCase walkCase, SegmentSink& sink) {
    s_ = WalkState{};
    switch (walkCase) {
      case WalkCase::SteepUp:
        return walkColumns<1, 0, Span::Up>(line, sink, false);
      case WalkCase::DiagonalUp:
        return walkColumns<1, 1, Span::Up>(line, sink, false);
      case WalkCase::FlatUp:
        return walkColumns<0, 1, Span::Up>(line, sink, false);
      case WalkCase::FlatDown:
        return walkColumns<0, 1, Span::Down>(line, sink, false);
      case WalkCase::Horizontal:
        return walkColumns<0, 1, Span::Fixed>(line, sink, true);
      case WalkCase::DiagonalDown:
        return walkColumns<1, -1, Span::Down>(line, sink, false);
      case WalkCase::SteepDown:
        return walkColumns<1, 0, Span::Down>(line, sink, false);
      case WalkCase::Vertical:
        return walkVertical(line, sink);
    }
  }

  const WalkState& state() const { return s_; }

 private:
  enum class Span { Up, Down, Fixed };

  bool hit(TGrad m) const { return gradientSupports<TGrad, R.nanIsHit>(m, gradschwelle_); }
  bool miss(TGrad m) const { return gradientMisses(m, gradschwelle_); }

  void close(int32_t x, int32_t y) {
    s_.endX = x, s_.endY = y;
    s_.segmentDone = 1;
    s_.misses = 0, s_.windowMisses = 0;
  }
  void drop() {
    s_.endX = -1, s_.endY = -1;
    s_.segmentDone = 0, s_.runOpen = 0;
    s_.misses = 0, s_.windowMisses = 0;
  }
  void clear() {
    s_.startX = -1, s_.endX = -1;
    s_.runOpen = 0, s_.segmentDone = 0;
    s_.misses = 0;
    s_.length = 0;
  }
  void handOver(SegmentSink& sink) {
    if (s_.runOpen == 1 && s_.segmentDone == 1) {
      sink.emitSegment(s_);
      clear();
    }
  }
  bool longEnough() const { return s_.length >= static_cast<double>(minlength_); }

  // The search window of walk point (x, y); probe v is (x + DX * v, y + DY * v).
  template <int DX, int DY>
  void searchWindow(int32_t x, int32_t y, SegmentSink& sink) {
    handOver(sink);
    s_.windowMisses = 0;
    int64_t vlo = -int64_t{deltax_}, vhi = deltax_;
    if constexpr (DX == 1)
      vlo = std::max<int64_t>(vlo, -int64_t{x}), vhi = std::min<int64_t>(vhi, width_ - 1 - int64_t{x});
    if constexpr (DY == 1)
      vlo = std::max<int64_t>(vlo, -int64_t{y}), vhi = std::min<int64_t>(vhi, height_ - 1 - int64_t{y});
    if constexpr (DY == -1) vlo = std::max<int64_t>(vlo, int64_t{y} - (height_ - 1)), vhi = std::min<int64_t>(vhi, y);
    if constexpr (DY == 0)
      if (y < 0 || y >= height_) return;
    // The probes inside the picture; the window is missed when all of them miss.
    const int64_t inside = vhi - vlo + 1;
    double here = s_.runOpen ? distanceTo(x, y) : -1;
    for (int64_t v = vlo; v <= vhi; ++v) {
      const int32_t px = static_cast<int32_t>(x + DX * v);
      const int32_t py = static_cast<int32_t>(y + DY * v);
      const TGrad m = grad_.row(py)[2 * static_cast<ptrdiff_t>(px)];
      if (s_.runOpen == 0 && hit(m)) {
        s_.runOpen = 1;
        s_.startX = x, s_.startY = y;
        s_.misses = 0;
        here = 0;
      }
      s_.length = s_.runOpen ? here : -1;
      if (s_.runOpen == 1 && miss(m)) {
        if (++s_.windowMisses == inside) ++s_.misses;
        if (s_.misses > fehlpixel_ && s_.segmentDone == 0) longEnough() ? close(x, y) : drop();
      }
      if (s_.runOpen == 1 && s_.segmentDone == 0 && longEnough() && onBorderAhead<DX, DY>(px, py)) close(x, y);
    }
  }

  // Whether probe (px, py) lies on a border the walk runs toward: a window along the row (DY 0)
  // crosses the line's way through the rows, so only the first and last row end it; a window
  // along the column (DX 0) only the first and last column.
  template <int DX, int DY>
  bool onBorderAhead(int32_t px, int32_t py) const {
    const bool rowBorder = py == 0 || py == height_ - 1;
    const bool columnBorder = px == 0 || px == width_ - 1;
    if constexpr (DY == 0) return rowBorder;
    if constexpr (DX == 0) return columnBorder;
    return rowBorder || columnBorder;
  }

  double distanceTo(int32_t x, int32_t y) const {
    const int64_t dy = int64_t{s_.startY} - y, dx = int64_t{s_.startX} - x;
    return std::sqrt(static_cast<double>(dy * dy + dx * dx));
  }

  // Cases SteepUp to SteepDown: one step per column.
  template <int DX, int DY, Span S>
  void walkColumns(const SegmentLine& line, SegmentSink& sink, bool horizontal) {
    // The lowest walk row whose window can reach into the picture.
    const int64_t lowest = std::min<int64_t>(height_ - 1 + (DY != 0 ? std::max<int64_t>(deltax_, 0) : 0),
                                             std::numeric_limits<int32_t>::max());
    const int64_t fixedRow = line.fixedPosition();
    int64_t here = line.row(0);
    for (int32_t x = 0; x < width_; ++x) {
      const int64_t next = line.row(int64_t{x} + 1);
      int64_t first = 0, last = -1;
      if constexpr (S == Span::Up) {
        if (next < here && next >= 0 && here >= 0) first = next, last = here - 1;
      } else if constexpr (S == Span::Down) {
        if (here < next && here >= 0 && next >= 0) first = here, last = next - 1;
      } else {
        if (fixedRow >= 0 && fixedRow < height_) first = last = fixedRow;
      }
      last = std::min(last, lowest);
      for (int64_t y = first; y <= last; ++y) searchWindow<DX, DY>(x, static_cast<int32_t>(y), sink);
      if (x == width_ - 1 && s_.runOpen == 1 && s_.segmentDone == 0 && longEnough())
        close(x, lastColumnRow(line, horizontal));
      handOver(sink);
      here = next;
    }
    clear();
  }

  int32_t lastColumnRow(const SegmentLine& line, bool horizontal) const {
    int64_t y = line.row(width_ - 1);
    if constexpr (R.clampLastRow)
      if (!horizontal) y = std::clamp<int64_t>(y, 0, height_ - 1);
    return static_cast<int32_t>(
        std::clamp<int64_t>(y, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }

  void walkVertical(const SegmentLine& line, SegmentSink& sink) {
    const int64_t column = line.fixedPosition();
    if (column >= 0 && column < width_) {
      for (int32_t y = 0; y < height_; ++y) searchWindow<1, 0>(static_cast<int32_t>(column), y, sink);
      handOver(sink);
    }
    clear();
  }

  zkMatrixView<const TGrad> grad_;
  int32_t width_, height_;
  int32_t deltax_, fehlpixel_, gradschwelle_, minlength_;
  WalkState s_;
};

}  // namespace zodir
