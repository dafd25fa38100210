#pragma once
// BoardCanvas: the board's drawing target (a painter on the view's picture, a picture copy or a
// printer page) together with the board state that every drawing primitive reads. It draws the
// background and grid, the three primitives boxes are made of (a bevelled frame, a caption and a
// round lamp), whole boxes and their buttons, connection wires, and the transient marks
// (selection, drag outline) that invert what is under them so that drawing them twice removes
// them.
//
// Coordinates: the model's records hold board coordinates; every primitive draws at view
// coordinates = board coordinates + (ScrollH, ScrollV). Rectangles are drawn as the model's
// edges say: a filled area covers X1 up to, not including, X2 (Y likewise); a one-pixel line
// stops before its last point.
//
// The canvas reads the board and never changes it, except DrawAll with recalc, which lays out
// every box and routes every connection first. It does not own the painter, the board or the
// palette; all three must outlive it.
#include <QColor>
#include <QPainter>
#include <cstdint>
#include <string>

#include "board/board.h"
#include "board/geometry.h"
#include "board/view/palette.h"

namespace board::view {

// Text formats of DrawCaption.
enum DrawTextFormat : int32_t {
  DT_LEFT = 0,
  DT_CENTER = 1,      // one line, centred
  DT_WORDBREAK = 16,  // several lines, broken between words
};

// The parts of a box DrawBox draws.
enum class BoxPart : int32_t { Whole = 0, CloseButton = 1, EnableSwitch = 2, InfoButton = 3 };

class BoardCanvas {
 public:
  // `view` is the visible rectangle (0, 0, width, height); drawingForPicture marks a picture copy
  // of the whole board (no box or wire is skipped as invisible, and the background is left
  // transparent where GridStyle is -1). The text colour starts as `textColour`; captions use
  // the painter's current font.
  BoardCanvas(QPainter& dc, Board& board, const BoardPalette& palette,
              const brdCommFun::ViewRect& view, bool drawingForPicture = false,
              QColor textColour = Qt::black);

  QPainter& Target() { return dc_; }
  const brdCommFun::ViewRect& View() const { return view_; }
  bool DrawingForPicture() const { return drawingForPicture_; }
  // Selection marks fill with white instead of dark grey on screens of few colours.
  void SetLowColour(bool lowColour) { lowColour_ = lowColour; }

  // --- primitives -------------------------------------------------------------------------------
  // Background and grid over the rectangle (board coordinates, any corner order; right and
  // bottom included): filled with BrushWhite when GridStyle is -1, else BrushBackground (while
  // drawing a picture: nothing when GridStyle is -1); then, when GridWidth > 0, GridStyle 0 sets
  // a black dot and GridStyle 1 draws an engraved line (black one pixel left of / above, light
  // on the grid position) at every grid position from Snap(left) to Snap(right) and
  // Snap(top) to Snap(bottom), in view coordinates. Other styles draw background only.
  void DrawGrid(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // A filled rectangle with a 3D edge of r.Bevel pixels: below 2 the edge is two lines (light
  // and dark), otherwise two filled bands (light grey and dark grey); r.Pressed draws it sunken
  // (dark upper-left), otherwise raised.
  void DrawFrame(const pbRect& r);
  // The text in r with the format flags (DrawTextFormat), clipped to r; engraved draws it light
  // grey one pixel right and down and dark grey on top, and leaves the text colour black. True
  // when the text's height is less than r's height (it fits).
  bool DrawCaption(const std::string& text, const pbRect& r, int32_t format, bool engraved);
  // A round lamp inscribed in r: red when r.Pressed, else the background colour; dark rim on the
  // upper-left half and light rim on the lower-right half.
  void DrawLed(const pbRect& r);

  // --- boxes --------------------------------------------------------------------------------------
  // Box k, whole or one button. A box wholly outside the view is skipped (not while drawing a
  // picture). Whole: frame, pins, display name (word-wrapped), close button with its cross, the
  // enable lamp and the info button with " i" (engraved when the box has no parameter dialog).
  void DrawBox(int32_t k, BoxPart part = BoxPart::Whole);
  // The selection mark of box k, inverting: a 10 by 10 square centred on its upper-left corner
  // and its frame rectangle. Drawing it twice leaves the picture as it was.
  void ToggleSelectMark(int32_t k);
  // The inverting outline of a box being dropped, with its upper-left corner at the view point
  // (left, top) and the width of dragFrame: over a box to be replaced (dragTarget > 0) as high as
  // that box and green, otherwise as high as dragFrame and dark grey.
  void DrawDragOutline(int32_t left, int32_t top, const pbRect& dragFrame, int32_t dragTarget);

  // --- connections --------------------------------------------------------------------------------
  // Connection n's segments in route order, each as five one-pixel lines in the colours of its
  // data type (ConnectorColorByDatatype) or of colour index 4; highlighted draws them inverted
  // with the white pen, so that a second highlighted draw removes the highlight. Segments
  // outside the view are skipped.
  void DrawConnection(int32_t n, bool highlighted);
  // One horizontal or vertical segment of a wire (its segment rectangle r).
  void DrawHorizontal(const pbRectShort& r, int32_t colourIndex, bool highlighted);
  void DrawVertical(const pbRectShort& r, int32_t colourIndex, bool highlighted);
  // Paints the background and grid over every segment rectangle of connection n, and with
  // redrawPins the two pins it joins again (the erased rectangles overlap them).
  void EraseConnection(int32_t n, bool redrawPins);

  // Every box and every connection on top of what is there (no background); with recalc every
  // box is laid out and every connection routed first. Selection marks are feedback: the view
  // paints them over its picture.
  void DrawAll(bool recalc);

 private:
  int32_t vx(int64_t x) const;
  int32_t vy(int64_t y) const;
  // Fills left..right-1 by top..bottom-1; nothing when empty.
  void fill(int32_t left, int32_t top, int32_t right, int32_t bottom, const QBrush& brush);
  // A line from (x1, y1) up to, not including, (x2, y2).
  void line(const QPen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void segmentLines(const pbRectShort& r, int32_t colourIndex, bool highlighted, bool vertical);

  QPainter& dc_;
  Board& board_;
  const BoardPalette& pal_;
  brdCommFun::ViewRect view_;
  bool drawingForPicture_;
  bool lowColour_ = false;
  QColor textColour_;
};

}  // namespace board::view
