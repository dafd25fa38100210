#include "board/geometry.h"

#include <limits>

#include "test_support.h"

namespace board::test {
namespace {

using namespace brdCommFun;

TEST_F(BoardTest, SnapRoundsToTheGridForAnyCoordinate) {
  struct Case {
    int32_t value;
    bool floor;
    int32_t expected;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const Case cases[] = {
      {44, false, 30}, {45, false, 60},  // 1.5 rounds to 2
      {75, false, 60},                   // 2.5 rounds to 2
      {59, true, 30},  {-1, true, -30},  {-45, false, -60},
      // Quotients beyond 16 bits snap as well.
      {1000000, false, 999990}, {-1000000, true, -1000020},
      {kMax, false, 2147483640}, {kMin, true, -2147483640}, {kMin, false, -2147483640},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Snap(board, c.value, c.floor), c.expected) << c.value << (c.floor ? " floor" : "");
  board.GridSnap = false;
  EXPECT_EQ(Snap(board, 44, true), 44);
  board.GridSnap = true;
  board.GridWidth = 0;
  EXPECT_EQ(Snap(board, 44, false), 44);
}

// Two overlapping boxes and a wire over the upper one's body.
class HitTestTest : public BoardTest {
 protected:
  HitTestTest() {
    board.GridSnap = false;
    lower = place(kNegateId, 10, 25);  // frame 10..76 x 25..74, output pin 65..76 x 49..60
    upper = place(kNegateId, 40, 20);  // frame 40..106 x 20..70, caption down to 46
  }
  int32_t lower = 0;
  int32_t upper = 0;
};

TEST_F(HitTestTest, TheTopmostBoxAloneIsExamined) {
  const pbProcessor& up = board.box(upper);
  EXPECT_EQ(HitTest(board, 42, 48), (HitInfo{upper, 1}));  // its input pin, over the lower box
  HitInfo caption;
  caption.Box = upper;
  caption.OnCaption = 1;
  EXPECT_EQ(HitTest(board, 70, 30), caption);
  HitInfo close;
  close.Box = upper;
  close.OnClose = 1;
  EXPECT_EQ(HitTest(board, up.CloseButton.X1 + 1.5F, up.CloseButton.Y1 + 1.5F), close);
  HitInfo lamp;
  lamp.Box = upper;
  lamp.OnSwitch = 1;
  EXPECT_EQ(HitTest(board, up.EnableSwitch.X1 + 1.0F, up.EnableSwitch.Y1 + 1.0F), lamp);
  HitInfo info;
  info.Box = upper;
  info.OnInfo = 1;
  EXPECT_EQ(HitTest(board, up.InfoButton.X1 + 1.0F, up.InfoButton.Y1 + 1.0F), info);
  // The lower box's output pin lies under the upper box's empty body.
  EXPECT_EQ(HitTest(board, 70, 50), (HitInfo{upper}));
  EXPECT_EQ(HitTest(board, 20, 72), (HitInfo{lower}));  // lower box margin, outside upper
}

TEST_F(HitTestTest, EdgesAreOutsideAndAnEmptyBoardHitsNothing) {
  EXPECT_EQ(HitTest(board, 106, 50), HitInfo{});  // exactly on the upper box's right edge
  EXPECT_EQ(HitTest(board, 20, 25), HitInfo{});   // on the lower box's top edge
  Board empty;
  EXPECT_EQ(HitTest(empty, 10, 10), HitInfo{});
}

TEST_F(HitTestTest, AWireOverAnEmptyBodyWinsOverTheBox) {
  const int32_t far = place(kNegateId, 300, 120);
  const int32_t n = connect(lower, 1, far, 1);  // leaves at y 54, under the upper box's body
  HitInfo wire;
  wire.Conn = n;
  wire.Segment = 2;
  EXPECT_EQ(HitTest(board, 75, 54), wire);
  EXPECT_EQ(HitTest(board, 75, 60), (HitInfo{upper}));  // the body beside the wire
}

TEST_F(HitTestTest, SegmentsGivenRightToLeftCanBeHit) {
  const int32_t left = place(kViewId, -200, 24);  // input centre (-194, 54): level, far left
  const int32_t n = connect(lower, 1, left, 1);
  ASSERT_EQ(board.conn(n).RouteKind, 3);
  ASSERT_GT(board.conn(n).Segments[1].X1, board.conn(n).Segments[1].X2);
  HitInfo wire;
  wire.Conn = n;
  wire.Segment = 1;
  EXPECT_EQ(HitTest(board, -100, 54), wire);
}

TEST_F(BoardTest, ContentExtentCoversBoxesAndWires) {
  pbBounds rect{1, 2, 3, 4};
  EXPECT_FALSE(ContentExtent(board, rect, false));
  EXPECT_EQ(rect, (pbBounds{1, 2, 3, 4}));
  board.GridSnap = false;
  const int32_t a = place(kNegateId, 45, 26);
  const int32_t b = place(kNegateId, 74, 126);
  connect(a, 1, b, 1);  // the five-segment route reaches 63..123 x 54..158
  ASSERT_TRUE(ContentExtent(board, rect, false));
  EXPECT_EQ(rect, (pbBounds{45, 26, 140, 176}));
  board.box(a).Frame.X2 = 500;  // stale until laid out again
  ASSERT_TRUE(ContentExtent(board, rect, false));
  EXPECT_EQ(rect.Right, 500);
  ASSERT_TRUE(ContentExtent(board, rect, true));
  EXPECT_EQ(rect, (pbBounds{45, 26, 140, 176}));
}

TEST(ViewTest, OutsideViewCountsTouchingAsInside) {
  const ViewRect view{0, 0, 300, 200};
  EXPECT_FALSE(IsOutsideView({300, 320, 10, 20}, view, 0, 0, false));   // touches the right edge
  EXPECT_TRUE(IsOutsideView({301, 320, 10, 20}, view, 0, 0, false));
  EXPECT_TRUE(IsOutsideView({320, 301, 10, 20}, view, 0, 0, false));   // either direction
  EXPECT_FALSE(IsOutsideView({320, 301, 10, 20}, view, -30, 0, false));  // scrolled
  EXPECT_TRUE(IsOutsideView({-20, -1, 10, 20}, view, 0, 0, false));
  EXPECT_FALSE(IsOutsideView({-20, -1, 10, 20}, view, 0, 0, true));     // a picture copy
  EXPECT_FLOAT_EQ(TwipsToPixelsX(1440, 15), 96);
}

TEST_F(BoardTest, SpareCopyPutsTheBoardBack) {
  place(kNegateId, 0, 0);
  board.ScrollH = -30;
  SpareCopy(board, false);
  board.Boxes.clear();
  board.ScrollH = 0;
  SpareCopy(board, true);
  EXPECT_EQ(board.BoxCount(), 1);
  EXPECT_EQ(board.ScrollH, -30);
}

}  // namespace
}  // namespace board::test
