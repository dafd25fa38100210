// Data to pixels, the plot sizes, the panning scroll-bar ranges, the hit test and the offsets
// after a zoom or during a drag.
#include "featureview/watch_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "featureview/rounding.h"
#include "platform/square_range.h"

namespace featureview {

Pixel VertexToPixel(const WatchModel& m, const PlotGeometry& g, double x, double y) {
  // A coordinate that is no finite number has no place in the square: drawn at the window's corner
  // or edge, where rounding took it, such a point showed where no value is.
  if (!std::isfinite(x) || !std::isfinite(y)) return kNoPlace;
  const double zoom = m.Props.Zoom, frame = m.Props.FrameSize;
  const double s = g.PlotBase * zoom - 2 * frame;
  const double dx = m.XMax - m.XMin, dy = m.YMax - m.YMin;
  // A coordinate's place between the extremes, kept where values at the ends of the double range
  // have differences beyond it (plat::scaledPlace).
  const double px = dx > 0 ? frame + plat::scaledPlace(x, m.XMin, m.XMax, 1.0) * s + g.ScrollX : g.PlotBase / 2.0;
  const double py =
      dy > 0 ? g.PlotBase * zoom - frame - plat::scaledPlace(y, m.YMin, m.YMax, 1.0) * s + g.ScrollY : g.PlotBase / 2.0;
  return {nint(px), nint(py)};
}

Pixel PointToPixel(const WatchModel& m, const PlotGeometry& g, int32_t i) {
  const WatchPoint& p = m.Points[static_cast<size_t>(i)];
  return VertexToPixel(m, g, p.X, p.Y);
}

bool LayoutPlotSizes(PlotGeometry& g, double zoom) {
  if (g.AreaWidth > g.AreaHeight) {
    const int32_t before = g.PlotWidth;
    g.PlotHeight = g.AreaHeight;
    g.PlotWidth = g.AreaHeight * zoom >= g.AreaWidth ? g.AreaWidth : nint(g.AreaHeight * zoom);
    g.PlotBase = g.AreaHeight;
    return g.PlotWidth < before;
  }
  const int32_t before = g.PlotHeight;
  g.PlotWidth = g.AreaWidth;
  g.PlotHeight = g.AreaWidth * zoom >= g.AreaHeight ? g.AreaHeight : nint(g.AreaWidth * zoom);
  g.PlotBase = g.AreaWidth;
  return g.PlotHeight < before;
}

ScrollBarSetting Calc_ScrollBar(const PlotGeometry& g, double zoom, int32_t plotSide, int32_t scroll,
                                bool spread, bool selectorShowsDelivered) {
  ScrollBarSetting s;
  const double r = g.PlotBase * zoom - plotSide;
  if (r <= 1) return s;
  s.Changed = true;
  s.Enabled = selectorShowsDelivered ? spread : true;
  if (r < 32768) {
    s.Max = nint(r);
  } else {
    s.Max = 32767;
    s.Scale = r / 32767;
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, s.Scale).ptr;
    s.Tag.assign(buf, end);
  }
  // The thumb stands at the offset in bar units: the offset is scaled first and then held to the
  // bar's end, so that a square wider than 32767 pixels panned beyond 32767 still shows at its
  // place (holding the pixels to 32767 first put the thumb short, and the bar's change then moved
  // the view back to it).
  s.Value = nint(std::min<double>(s.Max, -static_cast<double>(scroll) / s.Scale));
  s.LargeChange = zoom != 1 ? nint(s.Max / (zoom - 1)) : s.Max;
  s.SmallChange = nint(s.LargeChange * 0.1);
  return s;
}

bool ShapeContains(const WatchSymbol& shape, int32_t px, int32_t py, float x, float y) {
  const auto& v = shape.Vertices;
  if (shape.Kind == kPixel) return x == static_cast<float>(px) && y == static_cast<float>(py);
  const double hx = nint(x), hy = nint(y);
  if (shape.Kind == kEllipse || shape.Kind == kRectangle) {
    if (v.size() < 3) return false;
    const double l = std::min(v[0].x, v[2].x) + px, r = std::max(v[0].x, v[2].x) + px;
    const double t = std::min(v[0].y, v[2].y) + py, b = std::max(v[0].y, v[2].y) + py;
    if (shape.Kind == kRectangle) return hx >= l && hx < r && hy >= t && hy < b;
    const double a = (r - l) / 2, c = (b - t) / 2;
    if (a <= 0 || c <= 0) return false;
    const double ex = (hx + 0.5 - (l + a)) / a, ey = (hy + 0.5 - (t + c)) / c;
    return ex * ex + ey * ey <= 1;
  }
  // Polygon, alternate filling: the pixel's centre crosses the edges an odd number of times.
  bool inside = false;
  const double cx = hx + 0.5, cy = hy + 0.5;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const double xi = v[i].x + px, yi = v[i].y + py, xj = v[j].x + px, yj = v[j].y + py;
    if ((yi > cy) != (yj > cy) && cx < (xj - xi) * (cy - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

int32_t HitTest(const WatchModel& m, const PlotGeometry& g, float x, float y) {
  for (int32_t i = m.PointCount(); i >= 1; --i) {
    const Pixel p = PointToPixel(m, g, i);
    const WatchSymbol& s = m.Points[i].Shape;
    const float w = static_cast<float>(s.Width), h = static_cast<float>(s.Height);
    const float px = static_cast<float>(p.x), py = static_cast<float>(p.y);
    if (px - w < x && x < px + w && py - h < y && y < py + h && ShapeContains(s, p.x, p.y, x, y)) return i;
  }
  return 0;
}

namespace {

// One axis of Calc_ZoomOffset.
int32_t zoomOffset(int32_t press, int32_t pressScroll, float pressZoom, int32_t plotSide, int32_t plotBase,
                   double zoom) {
  const float c = (press - pressScroll) / pressZoom;
  int32_t scroll = nint(-std::abs(plotSide / 2.0 - c) * zoom * pressZoom);
  if (plotSide / 2.0 > c + scroll - pressScroll) scroll = nint(plotSide / 2.0 - pressScroll - c * zoom);
  if (scroll > 0) scroll = 0;
  if (nint(plotBase * zoom + scroll - plotSide) < 0) scroll = nint(plotSide - plotBase * zoom);
  return scroll;
}

// One axis of Calc_DragOffset.
int32_t dragOffset(float pos, int32_t& press, int32_t pressScroll, int32_t plotSide, int32_t plotBase, double zoom) {
  int32_t scroll = nint(pos - press + pressScroll);
  if (scroll > 0) {
    press = nint(pos + pressScroll);
    scroll = 0;
  }
  const int32_t r = nint(plotBase * zoom + scroll - plotSide);
  if (r < 0) {
    press += r;
    scroll = nint(plotSide - plotBase * zoom);
  }
  return scroll;
}

}  // namespace

void Calc_ZoomOffset(PlotGeometry& g, const PressState& press, double zoom, int32_t pictureWidth,
                     int32_t pictureHeight) {
  g.ScrollX = zoom > 1 && pictureWidth >= g.AreaWidth
                  ? zoomOffset(press.PressX, press.PressScrollX, press.PressZoom, g.PlotWidth, g.PlotBase, zoom)
                  : 0;
  g.ScrollY = zoom > 1 && pictureHeight >= g.AreaHeight
                  ? zoomOffset(press.PressY, press.PressScrollY, press.PressZoom, g.PlotHeight, g.PlotBase, zoom)
                  : 0;
}

void Calc_DragOffset(PlotGeometry& g, PressState& press, double zoom, float x, float y) {
  if (zoom <= 1) return;
  g.ScrollX = dragOffset(x, press.PressX, press.PressScrollX, g.PlotWidth, g.PlotBase, zoom);
  g.ScrollY = dragOffset(y, press.PressY, press.PressScrollY, g.PlotHeight, g.PlotBase, zoom);
}

}  // namespace featureview
