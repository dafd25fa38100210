#include "board/view/gdi_cache.h"

#include <QBitmap>
#include <QImage>

namespace board::view {

QColor ToQColor(COLORREF c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

namespace {

QPen makePen(int32_t style, int32_t width, COLORREF color) {
  if (style == PS_NULL) return QPen(Qt::NoPen);
  const Qt::PenStyle line = style == PS_DOT ? Qt::DotLine : style == PS_DASH ? Qt::DashLine
                                                                              : Qt::SolidLine;
  // A thin line stops before its last point; a wide one is round at its ends and joins.
  if (width <= 1) return QPen(QBrush(ToQColor(color)), 0, line, Qt::FlatCap, Qt::MiterJoin);
  return QPen(QBrush(ToQColor(color)), width, line, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

const QPen& zkWinGdi::CreatePen(int32_t style, int32_t width, COLORREF color) {
  for (const PenRecord& r : pens_)
    if (r.Style == style && r.Width == width && r.Color == color) return r.Pen;
  pens_.push_back({style, width, color, makePen(style, width, color)});
  return pens_.back().Pen;
}

const QBrush& zkWinGdi::CreateSolidBrush(COLORREF color) {
  for (const BrushRecord& r : brushes_)
    if (r.Color == color) return r.Brush;
  brushes_.push_back({color, QBrush(ToQColor(color))});
  return brushes_.back().Brush;
}

const QBrush& zkWinGdi::GetStockObject(StockBrush index) {
  static const QBrush white(QColor(255, 255, 255));
  static const QBrush light(QColor(192, 192, 192));
  static const QBrush gray(QColor(128, 128, 128));
  static const QBrush dark(QColor(64, 64, 64));
  static const QBrush black(QColor(0, 0, 0));
  static const QBrush none(Qt::NoBrush);
  switch (index) {
    case WHITE_BRUSH: return white;
    case LTGRAY_BRUSH: return light;
    case GRAY_BRUSH: return gray;
    case DKGRAY_BRUSH: return dark;
    case BLACK_BRUSH: return black;
    default: return none;
  }
}

const QPen& zkWinGdi::GetStockObject(StockPen index) {
  static const QPen white(QBrush(QColor(255, 255, 255)), 0, Qt::SolidLine, Qt::FlatCap);
  static const QPen black(QBrush(QColor(0, 0, 0)), 0, Qt::SolidLine, Qt::FlatCap);
  static const QPen none(Qt::NoPen);
  switch (index) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    default: return none;
  }
}

const QBrush& zkWinGdi::GetHalftoneBrush() {
  if (!halftoneMade_) {
    QImage bits(8, 8, QImage::Format_Mono);
    for (int y = 0; y < 8; ++y) {
      const uchar row = (y % 2 == 0) ? 0x55 : 0xAA;
      *bits.scanLine(y) = row;
    }
    halftone_ = QBrush(Qt::black, QBitmap::fromImage(bits));
    halftoneMade_ = true;
  }
  return halftone_;
}

zkWinGdi& BoardGdi() {
  static zkWinGdi gdi;
  return gdi;
}

}  // namespace board::view
