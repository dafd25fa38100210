// Lines and convex polygons set pixel by pixel into a 32-bit picture.
#include "cell_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace featureview {

namespace {

// Moves the ends of the line from (x0, y0) to (x1, y1) that lie outside the box [lo, hi] along
// the line onto it (Liang-Barsky); false when the line misses the box.
bool clipToBox(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY) {
  const double dx = x1 - x0, dy = y1 - y0;
  double t0 = 0, t1 = 1;
  // Each side: p * t <= q holds inside.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double sx = x0, sy = y0;
  x0 = sx + t0 * dx, y0 = sy + t0 * dy;
  x1 = sx + t1 * dx, y1 = sy + t1 * dy;
  return true;
}

}  // namespace

void SetLines(const PixelCanvas& picture, const std::vector<QLine>& lines, QRgb colour) {
  const int width = picture.width, height = picture.height;
  QRgb* const bits = picture.bits;
  const qsizetype stride = picture.stride;
  // Ends farther beyond the picture than its larger side come onto the line at that distance: a
  // cell corner of a zoomed view, or of a narrow axis under the rectangle of a wide one, lies
  // millions of pixels away, and the walk to it took as many steps (2^31 at the ends of the pixel
  // range, where its differences overflowed). Nearer lines walk as given, pixel for pixel.
  const int reach = std::max(width, height);
  const int lo = -reach, hiX = width + reach, hiY = height + reach;
  for (const QLine& line : lines) {
    int x = line.x1(), y = line.y1();
    int x1 = line.x2(), y1 = line.y2();
    // A line wholly beside the picture sets nothing.
    if ((x < 0 && x1 < 0) || (y < 0 && y1 < 0) || (x >= width && x1 >= width) || (y >= height && y1 >= height))
      continue;
    if (std::min({x, y, x1, y1}) < lo || std::max(x, x1) > hiX || std::max(y, y1) > hiY) {
      double ax = x, ay = y, bx = x1, by = y1;
      if (!clipToBox(ax, ay, bx, by, lo, hiX, hiY)) continue;
      x = static_cast<int>(std::lround(ax)), y = static_cast<int>(std::lround(ay));
      x1 = static_cast<int>(std::lround(bx)), y1 = static_cast<int>(std::lround(by));
    }
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      if (static_cast<unsigned>(x) < static_cast<unsigned>(width) && static_cast<unsigned>(y) < static_cast<unsigned>(height))
        bits[y * stride + x] = colour;
      if (x == x1 && y == y1) break;
      const int e2 = 2 * error;
      if (e2 >= dy) error += dy, x += sx;
      if (e2 <= dx) error += dx, y += sy;
    }
  }
}

void FillConvex(const PixelCanvas& picture, const QPoint* corners, int count, QRgb colour) {
  if (count < 3) return;
  int top = corners[0].y(), bottom = top;
  for (int k = 1; k < count; ++k) top = std::min(top, corners[k].y()), bottom = std::max(bottom, corners[k].y());
  const int height = picture.height, width = picture.width;
  top = std::max(top, 0);
  bottom = std::min(bottom, height);
  for (int y = top; y < bottom; ++y) {
    const double centre = y + 0.5;
    double left = 1e300, right = -1e300;
    for (int k = 0; k < count; ++k) {
      const QPoint a = corners[k], b = corners[k + 1 == count ? 0 : k + 1];
      if ((a.y() <= centre) == (b.y() <= centre)) continue;  // the edge does not cross this row
      // In double: corners far outside the picture differ by more than 32 bits hold.
      const double x = a.x() + (centre - a.y()) * (double(b.x()) - a.x()) / (double(b.y()) - a.y());
      left = std::min(left, x), right = std::max(right, x);
    }
    if (left > right) continue;
    // The pixels whose centres lie between the crossings, held to the row before they become
    // whole numbers.
    const int from = static_cast<int>(std::ceil(std::clamp(left - 0.5, 0.0, double(width))));
    const int to = static_cast<int>(std::ceil(std::clamp(right - 0.5, 0.0, double(width))));
    if (from >= to) continue;
    QRgb* row = picture.bits + y * picture.stride;
    std::fill(row + from, row + to, colour);
  }
}

}  // namespace featureview
