#pragma once
// The board palette: every pen and brush the board drawing uses, made once through the board's
// zkWinGdi instance (which owns them, so nothing here frees a palette object) and looked up by
// the drawing code. The members point into that cache: making the palette again returns the
// same objects.
//
// Colours (R, G, B): BrushRed 255, 20, 8; BrushYellow 240, 220, 8; BrushGreen 9, 125, 98;
// BrushBlue 8, 175, 255; BrushBackground 115, 98, 106 for Skin 0 and the application's
// workspace colour for any other Skin; PenLight 192, 192, 192; PenDark 64, 64, 64; PenWide black,
// 4 pixels; PenDotted 100, 100, 100 dotted. The wire pens (WireColour) draw a connection as five
// parallel one-pixel lines in the colour of its data type.
#include <QBrush>
#include <QPen>
#include <array>
#include <cstdint>

#include "board/records.h"
#include "board/view/gdi_cache.h"

namespace board::view {

// Colour of line 0..4 across a wire of colour index 0..4 (the zkType of the data, or 4 when the
// board does not colour by data type). Index 1 (the 16-bit type) has no colours: no connection
// carries it.
COLORREF WireColour(int32_t colourIndex, int32_t line);

struct BoardPalette {
  // WirePens[colourIndex][line]; the row of colour index 1 is empty (null).
  std::array<std::array<const QPen*, 5>, 5> WirePens{};
  const QPen* PenWhite = nullptr;
  const QPen* PenLight = nullptr;
  const QPen* PenDark = nullptr;
  const QPen* PenBlack = nullptr;
  const QPen* PenNull = nullptr;
  const QPen* PenWide = nullptr;
  const QPen* PenDotted = nullptr;
  const QBrush* BrushRed = nullptr;
  const QBrush* BrushWhite = nullptr;
  const QBrush* BrushLightGray = nullptr;
  const QBrush* BrushGray = nullptr;
  const QBrush* BrushDarkGray = nullptr;
  const QBrush* BrushBlue = nullptr;
  const QBrush* BrushYellow = nullptr;
  const QBrush* BrushGreen = nullptr;
  const QBrush* BrushBackground = nullptr;
  const QBrush* BrushNull = nullptr;

  bool Made() const { return PenWhite != nullptr; }
  // The brush a model rectangle names; None fills nothing.
  const QBrush& Brush(PaletteBrush b) const;
  // The pen of one line of a wire; a colour index without pens (1, or outside 0..4) draws in the
  // colours of index 4.
  const QPen& WirePen(int32_t colourIndex, int32_t line) const;
};

// Makes the palette through `gdi`, for Skin 0 (grey board) or another Skin (workspace colour);
// Skin only changes BrushBackground.
BoardPalette CreatePalette(zkWinGdi& gdi, int32_t skin);

}  // namespace board::view
