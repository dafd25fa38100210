// Scrolling: the ranges of the relative scroll bars, the strips a scroll repaints, the scroll-bar
// handlers, SCROLL and Home.
#include "test_support.h"

#include <QScrollBar>

#include "board/view/scroll_math.h"

namespace board::view::test {
namespace {

TEST(ScrollMath, RangesReachAsFarAsTheContent) {
  struct Case {
    pbBounds extent;
    int32_t scroll;
    int64_t min, max;
  };
  const Case cases[] = {
      {{100, 100, 300, 200}, 0, -30, 30},    // everything inside the view
      {{0, 0, 0, 0}, 0, -30, 30},            // an empty board's extent
      {{-100, 0, 300, 200}, 0, -130, 30},    // 100 pixels beyond the left edge
      {{1, 0, 599, 200}, 0, -30, 30},        // one pixel of room on each side
      {{100, 0, 700, 200}, 0, -30, 130},     // 100 beyond the right edge
      {{20, 0, 300, 200}, -50, -60, 30},     // scrolled: 30 pixels beyond the left edge
      {{-100, 0, 900, 200}, 100, -30, 430},  // scrolled to the content's left edge
  };
  for (const Case& c : cases) {
    const ScrollBarRange h = HorizontalScrollRange(c.extent, c.scroll, 600, 30);
    EXPECT_EQ(h.Min, c.min) << c.extent.Left << " " << c.scroll;
    EXPECT_EQ(h.Max, c.max) << c.extent.Right << " " << c.scroll;
    EXPECT_EQ(h.Value, 0);
    EXPECT_EQ(h.SmallChange, 30);
    EXPECT_EQ(h.LargeChange, 600);
    const pbBounds turned{c.extent.Top, c.extent.Left, c.extent.Bottom, c.extent.Right};
    const ScrollBarRange v = VerticalScrollRange(turned, c.scroll, 600, 30);
    EXPECT_EQ(v.Min, c.min);
    EXPECT_EQ(v.Max, c.max);
  }
  EXPECT_FALSE(FitsScrollBar(40000));
  EXPECT_TRUE(FitsScrollBar(-32768));
}

TEST(ScrollMath, StripsCoverWhatAScrollUncovers) {
  const brdCommFun::ViewRect view{0, 0, 600, 400};
  // Scrolling left by 10 repaints 40 pixels at the right edge, one grid step more than uncovered.
  EXPECT_EQ(ScrollStrips(-10, 0, view, 30).Vertical, (ViewStrip{560, 0, 600, 400}));
  EXPECT_EQ(ScrollStrips(10, 0, view, 30).Vertical, (ViewStrip{0, 0, 10, 400}));
  EXPECT_TRUE(ScrollStrips(10, 0, view, 30).Horizontal.Empty());
  EXPECT_EQ(ScrollStrips(0, 20, view, 30).Horizontal, (ViewStrip{0, 0, 600, 20}));
  EXPECT_EQ(ScrollStrips(0, -20, view, 30).Horizontal, (ViewStrip{0, 350, 600, 400}));
  EXPECT_TRUE(ScrollStrips(0, -20, view, 30).Vertical.Empty());
}

using ScrollTest = BoardControlTest;

TEST_F(ScrollTest, ScrollBarChangesMoveTheViewInGridSteps) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  // Room for the values below, as content beyond the edges would give.
  for (QScrollBar* bar : {control->HScroll1(), control->VScroll1()}) bar->setRange(-100, 100);
  control->HScroll1()->setValue(44);
  EXPECT_EQ(state().ScrollH, -30);  // 44 / 30 rounds to one grid step
  EXPECT_EQ(control->HScroll1()->value(), 0);
  control->VScroll1()->setValue(-44);
  EXPECT_EQ(state().ScrollV, 30);

  control->setGridSnap(false);
  control->HScroll1()->setMaximum(100);
  control->HScroll1()->setValue(44);
  EXPECT_EQ(state().ScrollH, -74);

  // Setting the ranges moves nothing, even where a range change moves the thumb.
  control->UpdateScrollBars();
  EXPECT_EQ(state().ScrollH, -74);
  EXPECT_EQ(state().ScrollV, 30);
  EXPECT_EQ(changed, 0);
}

TEST_F(ScrollTest, ScrollRepaintsTheSameBoardAsAFullRedraw) {
  control->setConnectorColorByDatatype(true);
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  const QImage before = control->Picture().copy();
  control->SCROLL(state().ScrollH, state().ScrollV);
  EXPECT_EQ(control->Picture(), before);

  for (auto [x, y] : {std::pair{-60, 30}, std::pair{90, -120}, std::pair{0, 0}}) {
    control->SCROLL(x, y);
    const QImage scrolled = control->Picture().copy();
    control->Redraw(0, true);
    EXPECT_EQ(scrolled, control->Picture()) << x << ", " << y;
  }
  screenshot(*control, "board_scrolled");
}

TEST_F(ScrollTest, HomeBringsTheContentToTheTopLeftCorner) {
  control->Home();  // an empty board
  EXPECT_EQ(state().ScrollH, 0);
  EXPECT_EQ(state().ScrollV, 0);
  EXPECT_EQ(changed, 0);

  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  control->Home();
  EXPECT_EQ(state().ScrollH, -60);
  EXPECT_EQ(state().ScrollV, -60);
  EXPECT_EQ(changed, 1);
  control->Home();
  EXPECT_EQ(changed, 1);
}

TEST_F(ScrollTest, AnEmptiedBoardNoLongerScrollsOverTheContentItHad) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  ASSERT_NE(control->ContentExtent(), pbBounds{});
  // A workspace of no boxes, and a damaged one (its boxes are dropped), each leave an empty board:
  // its scroll bars span the empty board, not the two boxes loaded before.
  ModelBoard empty;
  const std::string emptyPath = dir / "empty.zkp";
  brdSave::SaveBin_20(empty.board, emptyPath);
  const std::string damagedPath = dir / "damaged.zkp";
  {
    std::string bytes = norvalis::testing::readFile(writeTwoBoxWorkspace(dir, "cut.zkp"));
    norvalis::testing::writeFile(damagedPath, bytes.substr(0, bytes.size() / 2));
  }
  for (const std::string& path : {emptyPath, damagedPath}) {
    control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
    plat::testing::MessageBoxRecorder boxes;
    control->LoadFile(QString::fromStdString(path));
    EXPECT_TRUE(state().Boxes.empty()) << path;
    EXPECT_EQ(control->ContentExtent(), pbBounds{}) << path;
  }
}

}  // namespace
}  // namespace board::view::test
