// The board drawing: background and grid, frames, captions, wires, and the inverting marks.
#include "test_support.h"

#include <QPicture>
#include <limits>

#include "board/view/canvas.h"

namespace board::view::test {
namespace {

const QColor kMagenta(255, 0, 255);
const QColor kLight(192, 192, 192);
const QColor kDark(64, 64, 64);
const QColor kBackground(115, 98, 106);

// A picture of 320 by 240 pixels filled with magenta, and a board drawn onto it.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : image(320, 240, QImage::Format_RGB32) {
    application();
    image.fill(kMagenta);
    palette = CreatePalette(BoardGdi(), 0);
  }

  // The picture after `draw`; the visible part of the view is the whole picture unless `view`
  // names a smaller one.
  template <class F>
  QImage drawn(F&& draw, bool forPicture = false, brdCommFun::ViewRect view = {0, 0, 320, 240}) {
    QImage out = image;
    QPainter p(&out);
    BoardCanvas canvas(p, m.board, palette, view, forPicture);
    draw(canvas);
    return out;
  }

  QImage image;
  BoardPalette palette;
  ModelBoard m;
};

TEST_F(CanvasTest, GridLinesSitOnTheViewsGridAndIgnoreCornerOrder) {
  m.board.GridStyle = 1;
  m.board.GridWidth = 30;
  const QImage grid = drawn([](BoardCanvas& c) { c.DrawGrid(0, 0, 300, 200); });
  EXPECT_EQ(pixel(grid, 29, 10), QColor(0, 0, 0));
  EXPECT_EQ(pixel(grid, 30, 10), kLight);
  EXPECT_EQ(pixel(grid, 31, 10), kBackground);
  EXPECT_EQ(pixel(grid, 10, 59), QColor(0, 0, 0));
  EXPECT_EQ(pixel(grid, 10, 60), kLight);
  EXPECT_EQ(pixel(grid, 310, 10), kMagenta);  // outside the rectangle
  EXPECT_EQ(drawn([](BoardCanvas& c) { c.DrawGrid(300, 200, 0, 0); }), grid);

  // Without snapping the grid starts at the rectangle's own edges.
  m.board.GridSnap = false;
  const QImage loose = drawn([](BoardCanvas& c) { c.DrawGrid(7, 7, 100, 100); });
  EXPECT_EQ(pixel(loose, 6, 50), QColor(0, 0, 0));
  EXPECT_EQ(pixel(loose, 7, 50), kLight);
  EXPECT_EQ(pixel(loose, 37, 50), kLight);
}

TEST_F(CanvasTest, GridStylesAndWidthZero) {
  m.board.GridWidth = 30;
  m.board.GridStyle = 0;
  const QImage dots = drawn([](BoardCanvas& c) { c.DrawGrid(0, 0, 100, 100); });
  EXPECT_EQ(pixel(dots, 30, 60), QColor(0, 0, 0));
  EXPECT_EQ(pixel(dots, 31, 60), kBackground);

  m.board.GridStyle = 1;
  m.board.GridWidth = 0;
  const QImage plain = drawn([](BoardCanvas& c) { c.DrawGrid(0, 0, 100, 100); });
  EXPECT_EQ(pixel(plain, 29, 10), kBackground);
  EXPECT_EQ(pixel(plain, 30, 10), kBackground);

  // No grid: white on the screen, nothing at all in a picture copy.
  m.board.GridWidth = 30;
  m.board.GridStyle = -1;
  EXPECT_EQ(pixel(drawn([](BoardCanvas& c) { c.DrawGrid(0, 0, 100, 100); }), 30, 10),
            QColor(255, 255, 255));
  EXPECT_EQ(drawn([](BoardCanvas& c) { c.DrawGrid(0, 0, 100, 100); }, true), image);
}

// Erasing a long wire or moving a far box paints the grid over rectangles far beyond the view:
// what is drawn is what an unclipped picture shows in the view, and the work is the view's.
TEST_F(CanvasTest, GridOverAFarRectangleDrawsOnlyTheViewsPositions) {
  m.board.GridStyle = 1;
  const auto recorded = [&](int32_t left, int32_t right) {
    QPicture commands;
    QPainter p(&commands);
    BoardCanvas canvas(p, m.board, palette, {0, 0, 320, 240});
    canvas.DrawGrid(left, 0, right, 4);
    p.end();
    return commands.size();
  };
  m.board.GridWidth = 1;
  EXPECT_LT(recorded(-(1 << 18), 1 << 18), 4 * recorded(0, 320));

  for (const bool snap : {true, false}) {
    m.board.GridSnap = snap;
    m.board.GridWidth = 7;
    const auto grid = [](BoardCanvas& c) { c.DrawGrid(-20003, -5003, 20000, 5000); };
    EXPECT_EQ(drawn(grid), drawn(grid, true)) << "snap " << snap;
  }
}

// A wire across the whole 32-bit range (stubs of a damaged file) is drawn across the view.
TEST_F(CanvasTest, WireAcrossTheWholeRangeIsDrawn) {
  const pbRectShort r{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                      100, 104};
  const QImage wire = drawn([&](BoardCanvas& c) { c.DrawHorizontal(r, 4, false); });
  for (int32_t line = 0; line < 5; ++line)
    EXPECT_EQ(pixel(wire, 160, 104 - line), rgb(WireColour(4, line))) << "line " << line;
}

TEST_F(CanvasTest, FramesLookRaisedOrSunken) {
  pbRect r{10, 50, 10, 40, 2, PaletteBrush::Yellow, false};
  const QImage raised = drawn([&](BoardCanvas& c) { c.DrawFrame(r); });
  EXPECT_EQ(pixel(raised, 11, 25), kLight);               // upper-left band
  EXPECT_EQ(pixel(raised, 48, 25), kDark);                // lower-right band
  EXPECT_EQ(pixel(raised, 30, 25), QColor(240, 220, 8));  // body
  EXPECT_EQ(pixel(raised, 50, 25), kMagenta);             // the right edge is not filled
  r.Pressed = true;
  const QImage sunken = drawn([&](BoardCanvas& c) { c.DrawFrame(r); });
  EXPECT_EQ(pixel(sunken, 11, 25), kDark);
  EXPECT_EQ(pixel(sunken, 48, 25), kLight);

  // A narrow bevel is drawn with lines.
  r = {10, 50, 10, 40, 1, PaletteBrush::Gray, false};
  const QImage lines = drawn([&](BoardCanvas& c) { c.DrawFrame(r); });
  EXPECT_EQ(pixel(lines, 30, 10), kLight);
  EXPECT_EQ(pixel(lines, 50, 25), kDark);
  EXPECT_EQ(pixel(lines, 30, 25), QColor(128, 128, 128));
}

TEST_F(CanvasTest, CaptionReportsWhetherItFits) {
  const pbRect wide{10, 200, 10, 60, 0, PaletteBrush::None, false};
  const pbRect low{10, 40, 10, 14, 0, PaletteBrush::None, false};
  bool fits = false;
  drawn([&](BoardCanvas& c) { fits = c.DrawCaption("Schwelle,1", wide, DT_WORDBREAK, false); });
  EXPECT_TRUE(fits);
  drawn([&](BoardCanvas& c) {
    fits = c.DrawCaption("Eine recht lange Beschriftung", low, DT_WORDBREAK, false);
  });
  EXPECT_FALSE(fits);
}

TEST_F(CanvasTest, WiresTakeTheColoursOfTheirDataType) {
  m.place(kSourceId, 30, 30);
  m.place(kThresholdId, 180, 120);
  const int32_t n = m.connect(1, 1, 2, 1);
  const pbConnector& c = m.board.conn(n);
  ASSERT_EQ(c.RouteKind, 1);
  ASSERT_EQ(c.DataType, 0);
  // Across the first horizontal piece, from line 4 above the axis to line 0 below it.
  const int x = c.X1 + 6;
  for (bool byType : {true, false}) {
    m.board.ConnectorColorByDatatype = byType;
    const QImage wire = drawn([&](BoardCanvas& canvas) { canvas.DrawConnection(n, false); });
    for (int32_t line = 0; line < 5; ++line)
      EXPECT_EQ(pixel(wire, x, c.Y1 + 2 - line), rgb(WireColour(byType ? 0 : 4, line)))
          << "line " << line << " by type " << byType;
  }

  // A highlight inverts the wire; a second one takes it away.
  const QImage plain = drawn([&](BoardCanvas& canvas) { canvas.DrawConnection(n, false); });
  const QImage lit = drawn([&](BoardCanvas& canvas) {
    canvas.DrawConnection(n, false);
    canvas.DrawConnection(n, true);
  });
  EXPECT_NE(lit, plain);
  EXPECT_EQ(drawn([&](BoardCanvas& canvas) {
              canvas.DrawConnection(n, false);
              canvas.DrawConnection(n, true);
              canvas.DrawConnection(n, true);
            }),
            plain);
}

TEST_F(CanvasTest, BoxesOutsideTheViewAreSkippedAndMarksUndoThemselves) {
  // The view shows the left 150 pixels: a box right of them is skipped, except in a picture.
  const int32_t k = m.place(kThresholdId, 210, 30);
  EXPECT_EQ(drawn([&](BoardCanvas& c) { c.DrawBox(k); }, false, {0, 0, 150, 240}), image);
  EXPECT_NE(drawn([&](BoardCanvas& c) { c.DrawBox(k); }, true, {0, 0, 150, 240}), image);

  m.board.box(k).Frame.X1 = 30;
  brdProz::LayoutBox(m.board, m.board.box(k));
  const QImage box = drawn([&](BoardCanvas& c) { c.DrawBox(k); });
  const QImage marked = drawn([&](BoardCanvas& c) {
    c.DrawBox(k);
    c.ToggleSelectMark(k);
  });
  EXPECT_NE(marked, box);
  EXPECT_EQ(drawn([&](BoardCanvas& c) {
              c.DrawBox(k);
              c.ToggleSelectMark(k);
              c.ToggleSelectMark(k);
            }),
            box);
}

}  // namespace
}  // namespace board::view::test
