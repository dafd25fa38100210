#pragma once
// Lines and cells set straight into the view's picture. A view of 100 000 points has as many
// cells of a few pixels each; one shape call per cell and per edge would cost more than the
// pixels it sets.
#include <QImage>
#include <QLine>
#include <QPoint>
#include <vector>

namespace featureview {

// The pixels of a 32-bit RGB picture, taken once for many shapes.
struct PixelCanvas {
  explicit PixelCanvas(QImage& picture)
      : bits(reinterpret_cast<QRgb*>(picture.bits())),
        stride(picture.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
        width(picture.width()),
        height(picture.height()) {}
  QRgb* bits;
  qsizetype stride;
  int width, height;
};

// Sets the pixels of every line (both ends included) in `colour`, clipped to the picture.
void SetLines(const PixelCanvas& picture, const std::vector<QLine>& lines, QRgb colour);

// Fills a convex polygon: every pixel whose centre lies inside it, clipped to the picture. A
// polygon that is not convex fills the span between its outermost edges on each row.
void FillConvex(const PixelCanvas& picture, const QPoint* corners, int count, QRgb colour);

}  // namespace featureview
