// The scatter view's tables: initial state, delivery of coordinates, values, names and classes,
// classes and symbols, queries and the choice of the value on each axis.
#include "featureview/watch_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "featureview/host_ports.h"
#include "featureview/rounding.h"
#include "platform/square_range.h"
#include "texts/texts.h"

namespace featureview {

namespace {

constexpr int32_t kTwinLimit = 1000;

std::string text(int32_t number) { return texts::GetResString(number); }

// A value taken into a range when it is a finite number. A value that is no number, or infinite,
// is no extreme: where the first one was NaN, the range was NaN and every point lay in the middle
// of the square; one infinity made the range infinite and put every other point on its edge.
void widen(FeatureRange& r, double v) {
  if (!std::isfinite(v)) return;
  r.Min = std::fmin(r.Min, v);
  r.Max = std::fmax(r.Max, v);
}

constexpr FeatureRange kNoRange{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};

// The smallest and largest finite value of one row of a table (NaN when none is finite).
FeatureRange rowRange(const NumberTable& t, int32_t row) {
  FeatureRange r = kNoRange;
  for (int32_t c = 0; c < t.Columns; ++c) widen(r, t.at(row, c));
  return r;
}

void growTo(std::vector<WatchPoint>& points, int32_t n) {
  if (static_cast<int32_t>(points.size()) - 1 < n) points.resize(static_cast<size_t>(n) + 1);
}

}  // namespace

WatchModel::WatchModel() { Reset(); }

void WatchModel::Reset() {
  Points.assign(1, WatchPoint{});
  Points[0].Neighbours.assign(1, 0);
  Symbols.clear();
  Symbols.push_back(WatchSymbol{{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, 4, 20, 20, kEllipse});
  Table<int32_t> hexagon(2, 6);
  const int32_t hx[] = {0, 8, 8, 0, -8, -8}, hy[] = {-10, -5, 5, 10, 5, -5};
  for (int32_t c = 0; c < 6; ++c) hexagon.at(0, c) = hx[c], hexagon.at(1, c) = hy[c];
  Symbol_Add(hexagon);
  Table<int32_t> square(2, 4);
  const int32_t sx[] = {-10, 10, 10, -10}, sy[] = {-10, -10, 10, 10};
  for (int32_t c = 0; c < 4; ++c) square.at(0, c) = sx[c], square.at(1, c) = sy[c];
  Symbol_Add(square);
  Classes.assign(1, WatchClass{0, text(6006), ClassColors()[1]});
  ClassCount = 0;
  FeatureRanges.clear();
  FeatureNames.clear();
  Axis_X = Axis_Y = -1;
  XMin2D = XMax2D = YMin2D = YMax2D = 0;
  XMin = XMax = YMin = YMax = 0;
  ValueMin = ValueMax = ValueRange = 0;
  XSpread = YSpread = ValuesLoaded = CellsValid = false;
  CaptionMaxWidth = CaptionMaxHeight = 0;
  ++shapeGeneration_;
}

std::string WatchModel::Points_Set_XY(const NumberTable& points) {
  if (!points.IsArray()) return text(6003);
  try {
    const int32_t n = points.Columns;
    if (PointCount() < n) {
      Points.assign(static_cast<size_t>(n) + 1, WatchPoint{});
      Points[0].Neighbours.assign(1, 0);
    }
    const bool twoRows = points.Rows >= 2;
    for (int32_t j = 0; j < n; ++j) {
      WatchPoint& p = Points[static_cast<size_t>(j) + 1];
      p.X = p.X2D = points.at(0, j);
      p.Y = p.Y2D = twoRows ? points.at(1, j) : 0.0;
      p.Id = j + 1;
      p.Values.assign(1, 0.0);
      p.Cell.assign(1, CellVertex{});
      p.Neighbours.assign(1, 0);
    }
    const int32_t last = PointCount();
    if (last < kTwinLimit) {
      for (int32_t i = 1; i <= last; ++i)
        for (int32_t j = i + 1; j <= last; ++j)
          if (Points[j].X == Points[i].X && Points[j].Y == Points[i].Y) {
            Points[i].Twin = Points[j].Twin = true;
            break;
          }
    }
    const FeatureRange x = rowRange(points, 0);
    XMin2D = x.Min;
    XMax2D = x.Max;
    if (twoRows) {
      const FeatureRange y = rowRange(points, 1);
      YMin2D = y.Min;
      YMax2D = y.Max;
      // The smaller span grows by half the difference at each end, so that both axes span the
      // larger one and the square shows the delivered plane in its own proportions (growing it by
      // half the larger span squeezed two equal spans into half the square across).
      const double xSpan = XMax2D - XMin2D, ySpan = YMax2D - YMin2D;
      const bool finite = std::isfinite(XMin2D) && std::isfinite(XMax2D) && std::isfinite(YMin2D) && std::isfinite(YMax2D);
      if ((std::isfinite(xSpan) && std::isfinite(ySpan)) || !finite) {
        if (ySpan >= xSpan) {
          XMax2D += (ySpan - xSpan) / 2;
          XMin2D -= (ySpan - xSpan) / 2;
        } else {
          YMax2D += (xSpan - ySpan) / 2;
          YMin2D -= (xSpan - ySpan) / 2;
        }
      } else {
        // A span beyond the double range (points at 1.7e308 and -1.7e308): the spans and the
        // growth in long double, the grown ends within it.
        const long double wx = plat::wideDifference(XMax2D, XMin2D), wy = plat::wideDifference(YMax2D, YMin2D);
        const long double grow = (wy >= wx ? wy - wx : wx - wy) / 2;
        double& hi = wy >= wx ? XMax2D : YMax2D;
        double& lo = wy >= wx ? XMin2D : YMin2D;
        hi = static_cast<double>(hi + grow);
        lo = static_cast<double>(lo - grow);
      }
    } else {
      YMin2D = YMax2D = 0;
    }
    XMin = XMin2D;
    XMax = XMax2D;
    YMin = YMin2D;
    YMax = YMax2D;
    FeatureRanges.assign(1, FeatureRange{});
    return {};
  } catch (...) {
    return text(6003);
  }
}

void WatchModel::finishValues() {
  XSpread = XMax != XMin;
  YSpread = YMax != YMin;
  for (int32_t i = 1; i <= PointCount(); ++i) Calc_Profile(i);
  ValuesLoaded = true;
}

std::string WatchModel::Points_Set_Values(const NumberTable& values) {
  if (!values.IsArray()) return text(6002);
  try {
    const int32_t f = values.Rows, n = values.Columns;
    growTo(Points, n);
    FeatureRanges.assign(static_cast<size_t>(f), FeatureRange{});
    for (int32_t b = 1; b <= n; ++b) {
      std::vector<double>& v = Points[b].Values;
      v.resize(static_cast<size_t>(f));
      for (int32_t k = 0; k < f; ++k) v[k] = values.at(k, b - 1);
    }
    for (int32_t k = 0; k < f; ++k) FeatureRanges[k] = rowRange(values, k);
    ValueMin = FeatureRanges[0].Min;
    ValueMax = FeatureRanges[0].Max;
    for (const FeatureRange& r : FeatureRanges) {
      ValueMin = std::fmin(ValueMin, r.Min);
      ValueMax = std::fmax(ValueMax, r.Max);
    }
    ValueRange = ValueMax - ValueMin;
    finishValues();
    return {};
  } catch (...) {
    return text(6002);
  }
}

std::string WatchModel::Points_Load_Values(HostPins& host, bool* loaded) {
  if (loaded) *loaded = false;
  try {
    host.SetPin(0);
    if (!host.PinOccupied()) return {};
    host.SetMatrix(0);
    const double first = host.Element(0);
    const int32_t m = host.MatrixCount();
    const int32_t l = host.VectorLength();
    if (m < 0 || l < 0) throw std::runtime_error("pin 0");
    ValueMin = ValueMax = std::isfinite(first) ? first : kNoRange.Min;
    if (l > 1024) {
      host.Warning(text(6007));
      return {};
    }
    FeatureRanges.assign(static_cast<size_t>(l), FeatureRange{});
    growTo(Points, m);
    bool complete = true;
    for (int32_t i = 0; i < m; ++i) {
      host.SetMatrix(i);
      std::vector<double>& v = Points[static_cast<size_t>(i) + 1].Values;
      if (!host.Vector(v)) throw std::runtime_error("vector");
      if (host.VectorLength() != l || static_cast<int32_t>(v.size()) != l) {
        complete = false;
        break;
      }
      // As rowRange: a value that is no finite number is no extreme, also where it comes first.
      for (int32_t k = 0; k < l; ++k) {
        FeatureRange& r = FeatureRanges[k];
        if (i == 0) r = kNoRange;
        widen(r, v[k]);
        if (std::isfinite(v[k])) {
          ValueMin = std::fmin(ValueMin, v[k]);
          ValueMax = std::fmax(ValueMax, v[k]);
        }
      }
    }
    if (!complete) {
      host.Warning(text(6008));
      return {};
    }
    ValueRange = ValueMax - ValueMin;
    finishValues();
    if (loaded) *loaded = true;
  } catch (...) {
    host.Warning(text(6009));
  }
  return {};
}

std::string WatchModel::Points_Set_Caption(const TextTable& names, const TextMeasure& measure) {
  if (!names.IsArray()) return text(6004);
  try {
    growTo(Points, names.Columns);
    for (int32_t j = 0; j < names.Columns; ++j) {
      WatchPoint& p = Points[static_cast<size_t>(j) + 1];
      p.Caption = names.at(0, j);
      const auto [w, h] = measure(p.Caption);
      p.CaptionRight = nint(w / 2 + 3);
      p.CaptionLeft = nint(-3 - w / 2);
      p.CaptionBottom = nint(h / 2 + 3);
      p.CaptionTop = nint(-3 - h / 2);
      CaptionMaxWidth = std::max(CaptionMaxWidth, nint(w));
      CaptionMaxHeight = std::max(CaptionMaxHeight, nint(h));
    }
    return {};
  } catch (...) {
    return text(6004);
  }
}

std::string WatchModel::Points_Set_Classes(const NumberTable& classes) {
  if (!classes.IsArray()) return text(6005);
  // Every class up to the highest number is made: a number beyond the view's classes (a value no
  // classifier gives, from a damaged stream) is refused before any point takes a class, rather
  // than making classes until memory runs out.
  for (int32_t j = 0; j < classes.Columns; ++j)
    if (classes.at(0, j) >= kMostClasses + 0.5) return text(6005);
  try {
    Classes[0].Color = ClassColors()[0];
    growTo(Points, classes.Columns);
    int32_t highest = 0;
    for (int32_t j = 0; j < classes.Columns; ++j) {
      const double v = classes.at(0, j);
      WatchPoint& p = Points[static_cast<size_t>(j) + 1];
      p.ClassGiven = v > 0 ? nint(v) : 0;
      p.Class = p.ClassGiven;
      highest = std::max(highest, p.Class);
    }
    for (int32_t c = static_cast<int32_t>(Classes.size()); c <= highest; ++c) Class_AddNumbered(c);
    return {};
  } catch (...) {
    return text(6005);
  }
}

int32_t WatchModel::Class_Add(const std::string& caption, int32_t color, int32_t symbol) {
  const int32_t i = ++ClassCount;
  if (static_cast<int32_t>(Classes.size()) - 1 < i) Classes.resize(static_cast<size_t>(i) + 1);
  Classes[i] = WatchClass{symbol, caption, color > 0 ? color : ClassColors()[ClassColorIndex(i)]};
  return i;
}

void WatchModel::Class_AddNumbered(int32_t k) {
  int32_t index = k;
  if (static_cast<int32_t>(Classes.size()) - 1 < k) {
    index = static_cast<int32_t>(Classes.size());
    Classes.push_back(WatchClass{0, std::to_string(index), 0});
  }
  Classes[index].Symbol = 0;
  Classes[index].Color = ClassColors()[ClassColorIndex(index)];
}

int32_t WatchModel::Symbol_Add(const Table<int32_t>& vertices) {
  if (!vertices.IsArray() || vertices.Rows < 2) throw std::invalid_argument("Symbol_Add");
  WatchSymbol s;
  int32_t minX = vertices.at(0, 0), maxX = minX, minY = vertices.at(1, 0), maxY = minY;
  for (int32_t c = 0; c < vertices.Columns; ++c) {
    const SymbolVertex v{vertices.at(0, c), vertices.at(1, c)};
    s.Vertices.push_back(v);
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  s.VertexCount = vertices.Columns;
  s.Width = s.Height = std::max(static_cast<double>(maxX) - minX, static_cast<double>(maxY) - minY);
  const auto& v = s.Vertices;
  const bool box = s.VertexCount == 4 && v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x &&
                   v[1].x == v[2].x;
  s.Kind = box ? kRectangle : kPolygon;
  Symbols.push_back(std::move(s));
  return static_cast<int32_t>(Symbols.size()) - 1;
}

int32_t WatchModel::GetPointColor(int32_t index) const {
  if (index < 0 || index > PointCount()) throw std::out_of_range("GetPointColor");
  const int32_t c = Points[index].Class;
  if (c < 0 || c > 33) throw std::out_of_range("GetPointColor");
  return ClassColors()[c];
}

int32_t WatchModel::PositionOf(int32_t id) const {
  for (int32_t b = 1; b <= PointCount(); ++b)
    if (Points[b].Id == id) return b;
  return 0;
}

std::string WatchModel::GetCaption(int32_t id) const {
  const int32_t b = PositionOf(id);
  return b ? Points[b].Caption : std::string();
}

int32_t WatchModel::GetClass(int32_t id) const {
  const int32_t b = PositionOf(id);
  return b ? Points[b].Class : 0;
}

std::string WatchModel::TipText(int32_t i) const {
  const WatchPoint& p = Points.at(static_cast<size_t>(i));
  std::string tip = p.Caption.empty() ? " Nr.:" + std::to_string(p.Id) : " " + std::to_string(p.Id) + ": " + p.Caption;
  if (Classes.size() > 1) {
    const int32_t c = p.Class >= 0 && p.Class < static_cast<int32_t>(Classes.size()) ? p.Class : 0;
    tip += "\n" + text(6001) + Classes[c].Caption;
  }
  return tip;
}

int32_t WatchModel::ZCount() const {
  return PointCount() >= 1 ? static_cast<int32_t>(Points[1].Values.size()) : 0;
}

bool WatchModel::SetAxis_X(int32_t v) { return setAxis(v, true); }
bool WatchModel::SetAxis_Y(int32_t v) { return setAxis(v, false); }

bool WatchModel::setAxis(int32_t v, bool horizontal) {
  int32_t& axis = horizontal ? Axis_X : Axis_Y;
  if (v == axis) return false;
  CellsValid = false;
  axis = v;
  const int32_t n = PointCount();
  if (v == -1) {
    for (int32_t b = 1; b <= n; ++b) (horizontal ? Points[b].X : Points[b].Y) = horizontal ? Points[b].X2D : Points[b].Y2D;
    (horizontal ? XMin : YMin) = horizontal ? XMin2D : YMin2D;
    (horizontal ? XMax : YMax) = horizontal ? XMax2D : YMax2D;
    return true;
  }
  if (v < 0 || n < 1 || v >= static_cast<int32_t>(Points[n].Values.size())) return false;
  const FeatureRange range = FeatureRanges.at(static_cast<size_t>(v));
  for (int32_t b = 1; b <= n; ++b) (horizontal ? Points[b].X : Points[b].Y) = Points[b].Values.at(static_cast<size_t>(v));
  (horizontal ? XMin : YMin) = range.Min;
  (horizontal ? XMax : YMax) = range.Max;
  return true;
}

void WatchModel::ComputeCells(VoronoiPort& voronoi) {
  voronoi.Compute(Points);
  CellsValid = true;
}

}  // namespace featureview
