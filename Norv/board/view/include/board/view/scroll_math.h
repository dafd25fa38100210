#pragma once
// The arithmetic of the board's scrolling: the ranges of the two relative scroll bars and the
// strips that a scroll uncovers. Pure functions; the control applies them.
#include <cstdint>

#include "board/geometry.h"
#include "board/records.h"

namespace board::view {

// One scroll bar's settings. The bars are relative: the thumb rests in the middle (Value 0) and
// the range lets the view move one grid width into empty space on either side, or as far as
// content lies beyond that side of the view.
struct ScrollBarRange {
  int64_t Min = 0;
  int64_t Max = 0;
  int64_t Value = 0;
  int64_t SmallChange = 0;
  int64_t LargeChange = 0;
};

// The horizontal bar for a view `width` pixels wide: with RoomLeft = extent.Left + scrollH and
// RoomRight = width - extent.Right - scrollH, Min = -gridWidth, or RoomLeft - gridWidth when
// RoomLeft < 1; Max = gridWidth, or gridWidth - RoomRight when RoomRight < 1; SmallChange
// gridWidth, LargeChange the width.
ScrollBarRange HorizontalScrollRange(const pbBounds& extent, int32_t scrollH, int32_t width,
                                     int32_t gridWidth);
// The vertical bar likewise, with the extent's top and bottom and the view's height.
ScrollBarRange VerticalScrollRange(const pbBounds& extent, int32_t scrollV, int32_t height,
                                   int32_t gridWidth);
// Scroll bar values are 16-bit: a setting outside -32768..32767 is not applied.
inline bool FitsScrollBar(int64_t v) { return v >= -32768 && v <= 32767; }

// A rectangle in view coordinates: left, top, right, bottom (right and bottom excluded).
struct ViewStrip {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool Empty() const { return Left >= Right || Top >= Bottom; }
  bool operator==(const ViewStrip&) const = default;
};
// What a scroll of the view's pixels by (dx, dy) leaves to repaint: for dx > 0 the strip from 0
// to dx, for dx < 0 from right + dx - gridWidth to the right edge (one grid step wider than the
// uncovered part), over the view's height; for dy likewise a strip over the view's width.
// A zero shift gives an empty strip.
struct ScrollRepaint {
  ViewStrip Vertical;
  ViewStrip Horizontal;
};
ScrollRepaint ScrollStrips(int32_t dx, int32_t dy, const brdCommFun::ViewRect& view,
                           int32_t gridWidth);

}  // namespace board::view
