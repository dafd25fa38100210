#include "board/view/palette.h"

#include <QGuiApplication>
#include <QPalette>

namespace board::view {

namespace {

constexpr COLORREF kWireColours[5][5] = {
    {RGB(27, 110, 52), RGB(75, 179, 57), RGB(238, 222, 180), RGB(92, 154, 51), RGB(85, 136, 98)},
    {0, 0, 0, 0, 0},
    {RGB(216, 56, 10), RGB(255, 128, 75), RGB(238, 222, 180), RGB(227, 106, 65),
     RGB(143, 56, 56)},
    {RGB(81, 65, 175), RGB(107, 143, 207), RGB(238, 222, 180), RGB(112, 129, 183),
     RGB(105, 104, 167)},
    {RGB(124, 68, 42), RGB(168, 114, 45), RGB(210, 164, 75), RGB(242, 229, 200),
     RGB(176, 137, 59)},
};

// The colour behind the documents of a multiple-document workspace.
COLORREF workspaceColour() {
  const QColor c = QGuiApplication::palette().color(QPalette::Dark);
  return RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
             static_cast<uint8_t>(c.blue()));
}

}  // namespace

COLORREF WireColour(int32_t colourIndex, int32_t line) {
  return kWireColours[colourIndex][line];
}

const QBrush& BoardPalette::Brush(PaletteBrush b) const {
  switch (b) {
    case PaletteBrush::White: return *BrushWhite;
    case PaletteBrush::Red: return *BrushRed;
    case PaletteBrush::LightGray: return *BrushLightGray;
    case PaletteBrush::Gray: return *BrushGray;
    case PaletteBrush::DarkGray: return *BrushDarkGray;
    case PaletteBrush::Yellow: return *BrushYellow;
    case PaletteBrush::Green: return *BrushGreen;
    case PaletteBrush::Blue: return *BrushBlue;
    case PaletteBrush::Background: return *BrushBackground;
    case PaletteBrush::Null:
    case PaletteBrush::None: break;
  }
  return *BrushNull;
}

const QPen& BoardPalette::WirePen(int32_t colourIndex, int32_t line) const {
  if (colourIndex < 0 || colourIndex > 4 || colourIndex == 1) colourIndex = 4;
  return *WirePens[static_cast<size_t>(colourIndex)][static_cast<size_t>(line)];
}

BoardPalette CreatePalette(zkWinGdi& gdi, int32_t skin) {
  BoardPalette p;
  for (int32_t colour : {4, 2, 0, 3})
    for (int32_t line = 4; line >= 0; --line)
      p.WirePens[static_cast<size_t>(colour)][static_cast<size_t>(line)] =
          &gdi.CreatePen(PS_SOLID, 1, WireColour(colour, line));
  p.PenWhite = &zkWinGdi::GetStockObject(WHITE_PEN);
  p.PenLight = &gdi.CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
  p.PenDark = &gdi.CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
  p.PenBlack = &zkWinGdi::GetStockObject(BLACK_PEN);
  p.PenNull = &gdi.CreatePen(PS_NULL, 1, 0);
  p.PenWide = &gdi.CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
  p.PenDotted = &gdi.CreatePen(PS_DOT, 1, RGB(100, 100, 100));
  p.BrushRed = &gdi.CreateSolidBrush(RGB(255, 20, 8));
  p.BrushWhite = &zkWinGdi::GetStockObject(WHITE_BRUSH);
  p.BrushLightGray = &zkWinGdi::GetStockObject(LTGRAY_BRUSH);
  p.BrushGray = &zkWinGdi::GetStockObject(GRAY_BRUSH);
  p.BrushDarkGray = &zkWinGdi::GetStockObject(DKGRAY_BRUSH);
  p.BrushBlue = &gdi.CreateSolidBrush(RGB(8, 175, 255));
  p.BrushYellow = &gdi.CreateSolidBrush(RGB(240, 220, 8));
  p.BrushGreen = &gdi.CreateSolidBrush(RGB(9, 125, 98));
  p.BrushBackground =
      &gdi.CreateSolidBrush(skin == 0 ? RGB(115, 98, 106) : workspaceColour());
  p.BrushNull = &zkWinGdi::GetStockObject(NULL_BRUSH);
  return p;
}

}  // namespace board::view
