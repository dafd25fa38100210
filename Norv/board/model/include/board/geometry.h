#pragma once
// Small geometric services shared by drawing, editing, scrolling and the clipboard: snapping to
// the grid, what lies under a point, the extent of the content, whether a rectangle lies outside
// the view, twips to pixels, and the spare copy of the board.
#include <cstdint>

#include "board/board.h"

namespace board::brdCommFun {

// With GridSnap clear, the value itself. Otherwise a multiple of GridWidth: with floor, the one
// at or below the value; without, the nearest one (halves to the even multiple). Works for any
// 32-bit value; a result beyond the 32-bit range is moved one grid step towards 0. A GridWidth of
// 0 or less snaps nothing.
int32_t Snap(const Board& board, int32_t value, bool floor);

// What lies under the board point (x, y); every containment test is strict. The topmost box
// (highest index) whose Frame holds the point is the only box examined: its caption area, then
// its input pins, output pins, close button, enable switch and info button. When none of these
// holds the point, the connections from the last to the first and their segments in order are
// searched; a segment rectangle given right-to-left or bottom-to-top counts with its edges
// ordered. Failing that the box alone is reported.
HitInfo HitTest(const Board& board, float x, float y);

// The bounding rectangle of every box Frame and every connection's Bounds. With recalc every box
// is laid out and every connection routed first. Returns false, leaving rect unchanged, on a
// board without boxes and connections.
bool ContentExtent(Board& board, pbBounds& rect, bool recalc);

// Lays out every box and routes every connection.
void LayoutAll(Board& board);

// The view's client rectangle in pixels: left, top, right (= width), bottom (= height).
struct ViewRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};
// True when r (board coordinates) lies wholly outside the view; touching edges count as inside.
// Always false while a picture copy of the whole board is drawn.
bool IsOutsideView(const pbRectShort& r, const ViewRect& view, int32_t scrollH, int32_t scrollV,
                   bool drawingForPicture);

// A length in twips as pixels.
inline float TwipsToPixelsX(float twips, float twipsPerPixelX) { return twips / twipsPerPixelX; }
inline float TwipsToPixelsY(float twips, float twipsPerPixelY) { return twips / twipsPerPixelY; }

// restore false copies Boxes, Connections, ScrollH and ScrollV into board.Spare; restore true
// copies them back.
void SpareCopy(Board& board, bool restore);

}  // namespace board::brdCommFun
