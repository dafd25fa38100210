#pragma once
// zkWinGdi: a cache of the pens and solid brushes that drawing code asks for, so that a painter
// can request a pen of one style, width and colour as often as it likes and always gets the one
// object made the first time. Callers borrow the objects: a returned reference stays valid, and
// its object unchanged, for the lifetime of the cache; nobody but the cache frees them.
//
// Keys: a pen is (style, width, colour), a brush its colour; pens and brushes are separate
// tables, and the tables only grow. Stock objects and the halftone brush are not recorded in
// the tables.
//
// The board's drawing keeps one instance for the whole program (BoardGdi()); the picture window
// and the feature-space view may share another.
#include <QBrush>
#include <QPen>
#include <cstdint>
#include <deque>

namespace board::view {

// A colour as 0x00BBGGRR (red in the lowest byte).
using COLORREF = uint32_t;
constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}
QColor ToQColor(COLORREF c);

// Pen styles the board uses.
enum PenStyle : int32_t { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };

// Stock objects: brushes and pens that exist once and are never cached or freed.
enum StockBrush : int32_t {
  WHITE_BRUSH = 0,   // 255, 255, 255
  LTGRAY_BRUSH = 1,  // 192, 192, 192
  GRAY_BRUSH = 2,    // 128, 128, 128
  DKGRAY_BRUSH = 3,  // 64, 64, 64
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,    // fills nothing
};
enum StockPen : int32_t { WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8 };

class zkWinGdi {
 public:
  zkWinGdi() = default;
  zkWinGdi(const zkWinGdi&) = delete;
  zkWinGdi& operator=(const zkWinGdi&) = delete;

  // The pen of this style (PenStyle), width in device pixels and colour; made on the first
  // request. Width 0 or 1 is a one-pixel line whose last point is not drawn; wider pens are
  // round-capped. An unknown style draws solid.
  const QPen& CreatePen(int32_t style, int32_t width, COLORREF color);
  // The solid brush of this colour; made on the first request.
  const QBrush& CreateSolidBrush(COLORREF color);
  // The stock objects.
  static const QBrush& GetStockObject(StockBrush index);
  static const QPen& GetStockObject(StockPen index);
  // An 8 by 8 pattern brush whose rows alternate the bits 0x55 and 0xAA (a one-pixel
  // checkerboard) in black, made once per instance.
  const QBrush& GetHalftoneBrush();

  int32_t PenCount() const { return static_cast<int32_t>(pens_.size()); }
  int32_t BrushCount() const { return static_cast<int32_t>(brushes_.size()); }

 private:
  struct PenRecord {
    int32_t Style;
    int32_t Width;
    COLORREF Color;
    QPen Pen;
  };
  struct BrushRecord {
    COLORREF Color;
    QBrush Brush;
  };
  // Deques keep the addresses of existing records when the tables grow.
  std::deque<PenRecord> pens_;
  std::deque<BrushRecord> brushes_;
  QBrush halftone_;
  bool halftoneMade_ = false;
};

// The board drawing's one instance, made on first use and kept for the program's life.
zkWinGdi& BoardGdi();

}  // namespace board::view
