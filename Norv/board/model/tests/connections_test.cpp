#include "board/connections.h"

#include "test_support.h"

namespace board::test {
namespace {

using namespace brdConn;

std::vector<int32_t> edges(const pbRectShort& r) { return {r.X1, r.X2, r.Y1, r.Y2}; }

// Output pin centre at (106, 56); the input pin's box is placed by the test.
class RouteTest : public BoardTest {
 protected:
  RouteTest() {
    board.GridSnap = false;
    source = place(kNegateId, 45, 26);
  }
  int32_t target(int32_t x, int32_t y) {
    const int32_t t = place(kNegateId, x, y);
    return connect(source, 1, t, 1);
  }
  int32_t source = 0;
};

TEST_F(RouteTest, RoomForBothStubsGivesThreeSegments) {
  const pbConnector& c = board.conn(target(294, 126));  // input centre (300, 156)
  EXPECT_EQ(std::vector<int32_t>({c.X1, c.Y1, c.X2, c.Y2}), std::vector<int32_t>({106, 56, 300, 156}));
  EXPECT_FLOAT_EQ(c.KnickH, 10.0F);
  EXPECT_FLOAT_EQ(c.KnickV, 50.0F);
  EXPECT_EQ(c.OffB, 15);
  EXPECT_EQ(c.OffE, 15);
  EXPECT_EQ(c.RouteKind, 1);
  ASSERT_EQ(c.SegmentCount(), 3);
  EXPECT_EQ(edges(c.Segments[1]), std::vector<int32_t>({104, 118, 54, 58}));    // leaves
  EXPECT_EQ(edges(c.Segments[2]), std::vector<int32_t>({114, 118, 54, 158}));   // down
  EXPECT_EQ(edges(c.Segments[0]), std::vector<int32_t>({114, 302, 154, 158}));  // enters
  EXPECT_EQ(c.Bounds, (pbBounds{104, 54, 302, 158}));
}

TEST_F(RouteTest, AnInputTooFarLeftGivesFiveSegments) {
  const pbConnector& c = board.conn(target(74, 126));  // input centre (80, 156)
  EXPECT_EQ(c.RouteKind, 4);
  ASSERT_EQ(c.SegmentCount(), 5);
  EXPECT_EQ(edges(c.Segments[1]), std::vector<int32_t>({104, 123, 54, 58}));   // right by 15
  EXPECT_EQ(edges(c.Segments[2]), std::vector<int32_t>({119, 123, 54, 108}));  // down 50
  EXPECT_EQ(edges(c.Segments[3]), std::vector<int32_t>({63, 123, 104, 108}));  // left to 65
  EXPECT_EQ(edges(c.Segments[4]), std::vector<int32_t>({63, 67, 104, 158}));   // down to 156
  EXPECT_EQ(edges(c.Segments[0]), std::vector<int32_t>({63, 82, 154, 158}));   // into the pin
}

TEST_F(RouteTest, LevelPinsGiveTwoHorizontalHalvesEvenRightToLeft) {
  const pbConnector& c = board.conn(target(74, 26));  // input centre (80, 56)
  EXPECT_EQ(c.RouteKind, 3);
  ASSERT_EQ(c.SegmentCount(), 2);
  // Halfway at 93; the segments keep their right-to-left direction.
  EXPECT_EQ(edges(c.Segments[1]), std::vector<int32_t>({108, 91, 54, 58}));
  EXPECT_EQ(edges(c.Segments[0]), std::vector<int32_t>({92, 78, 54, 58}));
  EXPECT_EQ(c.Bounds, (pbBounds{78, 54, 108, 58}));
}

TEST_F(RouteTest, UpwardRoutesAndUserBendsSurviveRouting) {
  const int32_t n = target(294, 0);  // input centre (300, 30): above the output
  pbConnector& c = board.conn(n);
  EXPECT_EQ(c.RouteKind, 2);
  EXPECT_EQ(edges(c.Segments[2]), std::vector<int32_t>({114, 118, 28, 58}));
  c.KnickH = 40;
  board.box(2).Frame.X1 = 400;
  brdProz::LayoutBox(board, board.box(2));
  Route(board, n, false);
  EXPECT_FLOAT_EQ(c.KnickH, 40.0F);
  EXPECT_EQ(edges(c.Segments[2]), std::vector<int32_t>({144, 148, 28, 58}));
}

TEST_F(RouteTest, KnickHIsClampedToThePinSpan) {
  const int32_t n = target(294, 126);  // span 194
  ClampKnickH(board, n, 2);
  EXPECT_FLOAT_EQ(board.conn(n).KnickH, 7.7F);
  ClampKnickH(board, n, 500);
  EXPECT_FLOAT_EQ(board.conn(n).KnickH, 194 - 7.7F);
  ClampKnickH(board, n, 50);
  EXPECT_FLOAT_EQ(board.conn(n).KnickH, 50.0F);
}

TEST_F(RouteTest, RoutingAgainLeavesTheBendOfClosePinsWhereItIs) {
  const int32_t n = target(74, 126);  // the input lies left of the output: the span is negative
  const float bend = board.conn(n).KnickH;
  EXPECT_FLOAT_EQ(bend, -26 - 7.7F);
  ASSERT_TRUE(board.Snapshots.TakeSnapshot(board));
  for (int i = 0; i < 3; ++i) Route(board, n, false);
  EXPECT_FLOAT_EQ(board.conn(n).KnickH, bend);
  EXPECT_FALSE(board.Snapshots.TakeSnapshot(board));  // a redraw is no change
  ClampKnickH(board, n, 2);
  EXPECT_FLOAT_EQ(board.conn(n).KnickH, bend);
}

TEST_F(RouteTest, SegmentDragsChangeTheRouteValues) {
  const int32_t n = target(74, 126);  // five segments, X1 106, X2 80
  const pbConnector atPress = board.conn(n);
  MoveSegment(board, n, 3, 100, 0, atPress, 0, 0);  // left of X1 + 15
  EXPECT_EQ(board.conn(n).OffB, 15);
  MoveSegment(board, n, 3, 140, 0, atPress, 0, 0);
  EXPECT_EQ(board.conn(n).OffB, 34);
  MoveSegment(board, n, 5, 40, 0, atPress, 0, 0);
  EXPECT_EQ(board.conn(n).OffE, 40);
  board.ScrollV = -20;  // the press point is a view point
  MoveSegment(board, n, 4, 0, 90, atPress, 0, 50);
  EXPECT_FLOAT_EQ(board.conn(n).KnickV, 50.0F + 20.0F);
  const pbConnector before = board.conn(n);
  MoveSegment(board, n, 1, 500, 500, atPress, 0, 0);
  EXPECT_EQ(board.conn(n), before);

  const int32_t three = target(294, 126);
  const pbConnector press3 = board.conn(three);
  MoveSegment(board, three, 3, 130, 0, press3, 100, 0);  // 30 to the right
  EXPECT_FLOAT_EQ(board.conn(three).KnickH, 40.0F);
}

TEST_F(BoardTest, AnInputTakesOneConnectionAndNoBoxFeedsItself) {
  const int32_t src = place(kSourceId, 0, 0);
  const int32_t neg = place(kNegateId, 120, 0);
  const int32_t view = place(kViewId, 240, 0);
  EXPECT_TRUE(IsAcceptable(board, 0));  // an empty list
  connect(src, 1, neg, 1);
  connect(src, 1, view, 1);  // an output feeds any number
  EXPECT_TRUE(IsAcceptable(board, 1));
  EXPECT_TRUE(IsAcceptable(board, 2));
  EXPECT_FALSE(IsAcceptable(board, 0));  // the spare record never is
  connect(neg, 1, view, 1);
  EXPECT_FALSE(IsAcceptable(board, 3));
  EXPECT_FALSE(IsAcceptable(board, 2));
  board.Connections.pop_back();
  connect(neg, 1, neg, 1);
  EXPECT_FALSE(IsAcceptable(board, 3));
  board.Connections.pop_back();

  const int32_t any = place(kAnySinkId, 360, 0);
  pbConnector usable;  // into the second, free input of the last box
  usable.ProzOut = src;
  usable.PinOut = 1;
  usable.ProzIn = any;
  usable.PinIn = 2;
  board.Connections.push_back(usable);
  EXPECT_TRUE(IsUsable(board, board.ConnCount()));
  for (auto field : {&pbConnector::ProzIn, &pbConnector::PinIn, &pbConnector::ProzOut,
                     &pbConnector::PinOut}) {
    pbConnector& c = board.Connections.back();
    c = usable;
    c.*field = 7;
    EXPECT_FALSE(IsUsable(board, board.ConnCount()));
    c.*field = 0;
    EXPECT_FALSE(IsUsable(board, board.ConnCount()));
  }
}

TEST_F(BoardTest, DeletingAConnectionMovesTheLastIntoItsPlace) {
  for (int i = 0; i < 6; ++i) place(kNegateId, 90 * i, 0);
  for (int i = 1; i <= 5; ++i) connect(i, 1, i + 1, 1);
  Delete(board, 2);
  ASSERT_EQ(board.ConnCount(), 4);
  EXPECT_EQ(board.conn(2).ProzOut, 5);
  EXPECT_EQ(board.conn(3).ProzOut, 3);
  Delete(board, 4);
  EXPECT_EQ(board.ConnCount(), 3);
}

TEST_F(BoardTest, AllowedTypesNeedEveryPinOfTheNet) {
  const int32_t src = place(kSourceId, 0, 0);         // byte and double
  const int32_t any = place(kAnySinkId, 120, 0);      // everything
  const int32_t dbl = place(kDoubleSinkId, 240, 0);   // double only
  const int32_t first = connect(src, 1, any, 1);
  EXPECT_EQ(AllowedTypes(board, first), (std::array<bool, 5>{true, false, false, false, true}));
  connect(src, 1, dbl, 1);
  EXPECT_EQ(AllowedTypes(board, first), (std::array<bool, 5>{false, false, false, false, true}));

  const int32_t all = place(kAnySinkId, 360, 0);
  board.box(src).OutPin(1).DataType = 0x1f;
  const int32_t third = connect(src, 1, all, 1);
  board.Connections.erase(board.Connections.begin() + 1);  // without the double-only pin
  EXPECT_EQ(AllowedTypes(board, third - 1),
            (std::array<bool, 5>{true, false, true, true, true}));  // never type 1
  EXPECT_EQ(Net(board, 2), (std::vector<int32_t>{2, 1}));
}

}  // namespace
}  // namespace board::test
