#pragma once
// Pixel work of the picture box on its 32-bit surfaces: clipped rectangle copies between the back
// buffer and the drawn surface, the region frame and the grips, and the system colours they use.
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>

#include "sampleeditor/zkPictureBox.h"

namespace picsurface {

// The system button-face colour (backgrounds, corner box, bars beside a stretched picture).
QColor buttonFace();
// The system info-background (tool tip) colour of the grips.
QColor infoBackground();

// Copies the w x h pixels at (sx, sy) of src to (dx, dy) of dst, both RGB32; the parts that lie
// outside either image are left out. Null images and empty sizes copy nothing.
void copyRect(const QImage& src, int sx, int sy, int w, int h, QImage& dst, int dx, int dy);

// A control coordinate as drawing takes it: kept within +-kDrawLimit, far beyond every surface
// and back buffer, so that an edge at the ends of 32 bits (a region a set file places there) draws
// as it would and the sums drawing forms with it (offsets, grip and band sizes) stay in range.
inline constexpr int kDrawLimit = 1 << 28;
int drawCoord(double v);

// A sum or difference of region edges, formed in 64 bits, as near as 32 bits hold it.
inline int32_t held(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The region's control rectangle (x1, y1) to (x2, y2), right and bottom exclusive, with the edges
// put in order, for a picture shown at (offsetX, offsetY); its edges are drawCoord's.
QRect orderedFrame(const ROIRect& roi, int offsetX, int offsetY);

// The frame outline over columns left..right and rows top..bottom of the rectangle: white, then
// every other pixel black, so it shows on any picture. Only the part on the image is visited.
void drawDottedFrame(QImage& img, const QRect& frame);

// An 8 x 8 grip with centre (cx, cy): a one-pixel outline in pen around a fill.
void drawGrip(QImage& img, int cx, int cy, const QColor& pen, const QColor& fill);

}  // namespace picsurface
