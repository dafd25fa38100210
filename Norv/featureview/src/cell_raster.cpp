// Lines and convex polygons set pixel by pixel into a 32-bit picture.
#include "cell_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace featureview {

void SetLines(const PixelCanvas& picture, const std::vector<QLine>& lines, QRgb colour) {
  const int width = picture.width, height = picture.height;
  QRgb* const bits = picture.bits;
  const qsizetype stride = picture.stride;
  for (const QLine& line : lines) {
    int x = line.x1(), y = line.y1();
    const int x1 = line.x2(), y1 = line.y2();
    // A line wholly beside the picture sets nothing.
    if ((x < 0 && x1 < 0) || (y < 0 && y1 < 0) || (x >= width && x1 >= width) || (y >= height && y1 >= height))
      continue;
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
      const double x = a.x() + (centre - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
      left = std::min(left, x), right = std::max(right, x);
    }
    if (left > right) continue;
    // The pixels whose centres lie between the crossings.
    const int from = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
    const int to = std::min(width, static_cast<int>(std::ceil(right - 0.5)));
    if (from >= to) continue;
    QRgb* row = picture.bits + y * picture.stride;
    std::fill(row + from, row + to, colour);
  }
}

}  // namespace featureview
