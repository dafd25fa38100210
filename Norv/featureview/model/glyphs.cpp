// The glyphs drawn for the points, the nearest-neighbour lists, selection and the drawing order.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "featureview/watch_model.h"
#include "featureview/rounding.h"
#include "platform/square_range.h"

namespace featureview {

namespace {

// The caption box as a rectangle glyph.
WatchSymbol RectToSymbol(const WatchPoint& p) {
  return WatchSymbol{{{p.CaptionLeft, p.CaptionTop},
                      {p.CaptionRight, p.CaptionTop},
                      {p.CaptionRight, p.CaptionBottom},
                      {p.CaptionLeft, p.CaptionBottom}},
                     4,
                     static_cast<double>(p.CaptionRight) - p.CaptionLeft,
                     static_cast<double>(p.CaptionBottom) - p.CaptionTop,
                     kRectangle};
}

// A scale factor for a glyph side; a side of zero scales to nothing instead of to infinity.
double factor(double size, double side) { return side != 0 ? size / side : 0.0; }

// A value's place in a range of finite extremes, scaled to `scale`. An infinite value, which is no
// extreme, is held at the range's end it lies beyond, where its place was infinite (a glyph as
// large as the 32-bit range) and every other value's 0; a value that is no number takes the low
// end, where its glyph had no size and its point could be neither seen nor hit.
double placeIn(double v, double lo, double hi, double scale) {
  if (std::isnan(v)) return 0.0;
  if (std::isinf(v)) return v > 0 ? scale : 0.0;
  return plat::scaledPlace(v, lo, hi, scale);
}

}  // namespace

void WatchModel::Calc_Profile(int32_t i) {
  WatchPoint& p = Points.at(static_cast<size_t>(i));
  if (p.Values.empty()) return;
  const int32_t size = Props.PointSize;
  int32_t n = static_cast<int32_t>(p.Values.size()) - 1;
  if (ValueRange == 0) n = 0;
  // All values equal: every radius is 0 rather than a division by zero. Values at the ends of the
  // double range keep their places (plat::scaledPlace), where their differences overflowed.
  auto r = [&](int32_t k) { return ValueRange != 0 ? placeIn(p.Values[k], ValueMin, ValueMax, size) : 0.0; };
  WatchSymbol& s = p.Profile;
  s.Vertices.clear();
  if (n >= 2) {
    const double step = 2 * std::numbers::pi / (n + 1);
    for (int32_t k = 0; k <= n; ++k)
      s.Vertices.push_back({nint(std::sin(step * k) * r(k)), nint(-std::cos(step * k) * r(k))});
    s.Kind = kPolygon;
  } else {
    const int32_t a = nint(r(0)), b = nint(r(n));
    s.Vertices = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
    s.Kind = kEllipse;
  }
  s.Width = s.Height = size;
  s.VertexCount = static_cast<int32_t>(s.Vertices.size());
}

void WatchModel::Calc_Shapes() {
  const int32_t style = Props.PointStyle, size = Props.PointSize, z = Props.Z;
  const bool captionBox = style == 0 || style == 4;
  ++shapeGeneration_;
  for (int32_t i = 1; i <= PointCount(); ++i) {
    WatchPoint& p = Points[i];
    WatchSymbol caption;
    const WatchSymbol* t = &Symbols[0];
    if (captionBox) {
      caption = RectToSymbol(p);
      t = &caption;
    } else if (style == 1 || style == 2) {
      t = z == -1 ? &Symbols[p.Twin ? 1 : 0] : &Symbols[2];
    } else if (style == 3 && !p.Values.empty() && p.Profile.VertexCount > 0) {
      t = &p.Profile;
    }
    double sx, sy;
    if (z == -1) {
      sx = captionBox ? 1.0 : factor(size + 1, t->Width);
      sy = captionBox ? size / 20.0 : factor(size + 1, t->Height);
    } else {
      double d = size;
      if (z >= 0 && static_cast<size_t>(z) < p.Values.size() && static_cast<size_t>(z) < FeatureRanges.size()) {
        const FeatureRange& r = FeatureRanges[z];
        if (r.Max - r.Min != 0)
          d = placeIn(p.Values[z], r.Min, r.Max, size / 20.0 * (Props.MaxSize - Props.MinSize)) + Props.MinSize;
      }
      sx = captionBox ? 1.0 : factor(d, t->Width);
      sy = factor(d, t->Height);
    }
    WatchSymbol& s = p.Shape;
    s.Width = t->Width * sx;
    s.Height = t->Height * sy;
    s.VertexCount = t->VertexCount;
    s.Kind = t->Kind;
    s.Vertices.resize(t->Vertices.size());
    for (size_t k = 0; k < t->Vertices.size(); ++k)
      s.Vertices[k] = {nint(sx * t->Vertices[k].x), nint(sy * t->Vertices[k].y)};
  }
}

long double WatchModel::Distance(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) throw std::invalid_argument("Distance");
  double sum = 0;
  for (size_t k = 0; k < a.size(); ++k) sum += (a[k] - b[k]) * (a[k] - b[k]);
  if (!plat::beyondSquareRange(sum)) return std::sqrt(sum);
  // Squares past the double range or underflowed: the distance from differences and squares in
  // long double, so that the neighbour lists still order points 1e200 or 1e-200 apart, and points
  // at the ends of the double range, whose distances pass it.
  return std::sqrt(plat::wideSquaredSum(a.size(), [&](size_t k) { return plat::wideDifference(a[k], b[k]); }));
}

void WatchModel::Calc_ALND() {
  const int32_t n = PointCount();
  struct Entry {
    int32_t point;
    long double distance;
  };
  std::vector<Entry> list;
  for (int32_t i = 1; i <= n; ++i) {
    WatchPoint& p = Points[i];
    if (!p.ShowNeighbours) {
      if (p.Neighbours.size() > 1) p.Neighbours.resize(1);
      continue;
    }
    list.assign(1, Entry{i, 0});
    for (int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      // A distance that is no number (a feature value that is none) counts as farther than every
      // number: compared as it is, it stopped no search and was kept as the nearest.
      long double d = Distance(Points[j].Values, p.Values);
      if (std::isnan(d)) d = std::numeric_limits<long double>::infinity();
      // After the entries not farther than d (the point itself stays first); the eighth drops out.
      auto at = std::upper_bound(list.begin() + 1, list.end(), d,
                                 [](long double v, const Entry& e) { return v < e.distance; });
      if (list.size() < 7) {
        list.insert(at, Entry{j, d});
      } else if (at != list.end()) {
        list.insert(at, Entry{j, d});
        list.pop_back();
      }
    }
    // Entry 1 is the point itself, 2 to 6 its five nearest others, nearest first; a set of fewer
    // than six points lists every other point (the farthest of a small set is shown too, and a
    // point of a pair shows its one neighbour).
    p.Neighbours.assign(7, 0);
    for (size_t k = 1; k <= std::min<size_t>(6, list.size()); ++k) p.Neighbours[k] = list[k - 1].point;
  }
}

void WatchModel::ClearSelection() {
  for (WatchPoint& p : Points) p.Selected = false;
}

int32_t WatchModel::SelectPoint(int32_t id) {
  const int32_t n = PointCount();
  for (int32_t b = 1; b <= n; ++b) {
    if (Points[b].Id != id) {
      Points[b].Selected = false;
      continue;
    }
    if (Points[b].Selected) return 0;
    Points[b].Selected = true;
    for (int32_t a = b + 1; a <= n; ++a) Points[a].Selected = false;
    return b;
  }
  return 0;
}

void WatchModel::ShowNeighboursOf(int32_t hot) {
  for (WatchPoint& p : Points) p.ShowNeighbours = p.Selected = false;
  Points.at(static_cast<size_t>(hot)).ShowNeighbours = true;
  Points[hot].Selected = true;
}

void WatchModel::SendToBack(int32_t hot) {
  if (hot < 2 || hot > PointCount()) return;
  // The spare record 0 stays as it is: the cells' rectangle edges refer to it as class 0.
  std::rotate(Points.begin() + 1, Points.begin() + hot, Points.begin() + hot + 1);
  auto renumber = [hot](int32_t k) { return k >= 1 && k < hot ? k + 1 : k == hot ? 1 : k; };
  for (WatchPoint& p : Points) {
    for (CellVertex& c : p.Cell) c.Neighbour = renumber(c.Neighbour);
    for (size_t k = 1; k < p.Neighbours.size(); ++k) p.Neighbours[k] = renumber(p.Neighbours[k]);
  }
}

}  // namespace featureview
