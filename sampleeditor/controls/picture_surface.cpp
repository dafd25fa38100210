#include "picture_surface.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cstring>

#include "Ostrakit/zkScreen.h"

namespace picsurface {

namespace {

QColor fromRgbWord(int32_t rgb) {
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void setPixel(QImage& img, int x, int y, QRgb c) {
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
  reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
}

void fill(QImage& img, int x, int y, int w, int h, QRgb c) {
  const int x0 = std::max(x, 0), x1 = std::min(x + w, img.width());
  const int y0 = std::max(y, 0), y1 = std::min(y + h, img.height());
  for (int yy = y0; yy < y1; ++yy) std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(yy)) + x0,
                                               std::max(0, x1 - x0), c);
}

}  // namespace

QColor buttonFace() { return fromRgbWord(zkSystemColors::GetSysColor(15)); }

QColor infoBackground() {
  return QApplication::palette().color(QPalette::Active, QPalette::ToolTipBase);
}

void copyRect(const QImage& src, int sx, int sy, int w, int h, QImage& dst, int dx, int dy) {
  if (src.isNull() || dst.isNull()) return;
  // Clip against the source, then against the destination, moving both origins together.
  const auto clip = [&](int& a, int& b, int& len, int limitA, int limitB) {
    if (a < 0) { b -= a; len += a; a = 0; }
    if (b < 0) { a -= b; len += b; b = 0; }
    len = std::min({len, limitA - a, limitB - b});
  };
  clip(sx, dx, w, src.width(), dst.width());
  clip(sy, dy, h, src.height(), dst.height());
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y)
    std::memcpy(reinterpret_cast<QRgb*>(dst.scanLine(dy + y)) + dx,
                reinterpret_cast<const QRgb*>(src.constScanLine(sy + y)) + sx,
                static_cast<size_t>(w) * sizeof(QRgb));
}

int drawCoord(double v) { return static_cast<int>(std::clamp<double>(v, -kDrawLimit, kDrawLimit)); }

QRect orderedFrame(const ROIRect& roi, int offsetX, int offsetY) {
  const int x1 = drawCoord(static_cast<double>(std::min(roi.Left, roi.Right)) + offsetX);
  const int x2 = drawCoord(static_cast<double>(std::max(roi.Left, roi.Right)) + offsetX);
  const int y1 = drawCoord(static_cast<double>(std::min(roi.Top, roi.Bottom)) + offsetY);
  const int y2 = drawCoord(static_cast<double>(std::max(roi.Top, roi.Bottom)) + offsetY);
  return QRect(x1, y1, x2 - x1, y2 - y1);
}

void drawDottedFrame(QImage& img, const QRect& frame) {
  const int w = frame.width(), h = frame.height();
  if (w <= 0 || h <= 0) return;
  const int x1 = frame.left(), y1 = frame.top(), x2 = x1 + w - 1, y2 = y1 + h - 1;
  // The lines' pixels on the image; a frame far larger than it is drawn in the time of the image.
  const int fromX = std::max(x1, 0), toX = std::min(x2, img.width() - 1);
  const int fromY = std::max(y1, 0), toY = std::min(y2, img.height() - 1);
  for (int pass = 0; pass < 2; ++pass) {
    const auto dot = [&](int x, int y) {
      if (pass == 0)
        setPixel(img, x, y, qRgb(255, 255, 255));
      else if (((x + y) & 1) == 0)
        setPixel(img, x, y, qRgb(0, 0, 0));
    };
    for (int x = fromX; x <= toX; ++x) { dot(x, y1); dot(x, y2); }
    for (int y = fromY; y <= toY; ++y) { dot(x1, y); dot(x2, y); }
  }
}

void drawGrip(QImage& img, int cx, int cy, const QColor& pen, const QColor& fillColour) {
  fill(img, cx - 4, cy - 4, 8, 8, pen.rgb());
  fill(img, cx - 3, cy - 3, 6, 6, fillColour.rgb());
}

}  // namespace picsurface
