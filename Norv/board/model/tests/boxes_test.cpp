#include "board/boxes.h"

#include "test_support.h"

namespace board::test {
namespace {

using namespace brdProz;

TEST_F(BoardTest, LayoutGivesEveryPartOfABoxItsRectangle) {
  const int32_t k = place(kThresholdId, 30, 60);  // on the grid: snapping keeps it
  const pbProcessor& b = board.box(k);
  const auto rect = [](const pbRect& r) { return std::vector<int32_t>{r.X1, r.X2, r.Y1, r.Y2}; };
  EXPECT_EQ(rect(b.Frame), (std::vector<int32_t>{30, 96, 60, 110}));
  EXPECT_EQ(rect(b.InPin(1).R), (std::vector<int32_t>{30, 41, 84, 95}));
  EXPECT_EQ(rect(b.OutPin(1).R), (std::vector<int32_t>{85, 96, 84, 95}));
  EXPECT_EQ(rect(b.CloseButton), (std::vector<int32_t>{85, 94, 61, 70}));
  EXPECT_EQ(rect(b.Caption.R), (std::vector<int32_t>{33, 84, 63, 86}));
  EXPECT_EQ(rect(b.EnableSwitch), (std::vector<int32_t>{47, 57, 96, 106}));
  EXPECT_EQ(rect(b.InfoButton), (std::vector<int32_t>{69, 79, 96, 106}));
  EXPECT_EQ(b.Frame.Bevel, 2);
  EXPECT_EQ(b.Frame.Brush, PaletteBrush::Gray);
  EXPECT_EQ(b.InPin(1).R.Brush, PaletteBrush::Yellow);  // required
  EXPECT_EQ(b.OutPin(1).R.Brush, PaletteBrush::Green);
  EXPECT_TRUE(b.InPin(1).R.Pressed);
  EXPECT_TRUE(b.Enabled());
}

TEST_F(BoardTest, BoxSizeFollowsPinRowsSkinScaleAndRounding) {
  struct Case {
    int32_t skin;
    float scale;
    int32_t rows;
    int32_t top;
    int32_t width;
    int32_t height;
  };
  const Case cases[] = {
      {0, 1.0F, 2, 0, 66, 72},    // 71.5 below an even top rounds to 72
      {0, 1.0F, 2, 1, 66, 71},    // and below an odd one to 71
      {0, 1.0F, 0, 0, 66, 28},    // no pins: 2.5 P
      {0, 1.0F, 0, 1, 66, 27},
      {1, 1.0F, 1, 0, 99, 50},    // the white skin is 9 P wide
      {0, 1.25F, 1, 0, 82, 56},   // 120 dpi: 82.5 -> 82; (3.125 + 2) * 11 = 56.375
  };
  for (const Case& c : cases) {
    board.Skin = c.skin;
    board.ScaleX = board.ScaleY = c.scale;
    pbProcessor box;
    SizeFrame(board, 0, c.top, box, c.rows);
    EXPECT_EQ(box.Frame.X2 - box.Frame.X1, c.width) << c.skin << "/" << c.scale << "/" << c.rows;
    EXPECT_EQ(box.Frame.Y2 - box.Frame.Y1, c.height) << c.skin << "/" << c.scale << "/" << c.rows;
  }
}

TEST_F(BoardTest, LayoutSnapsTheStoredCornerToTheGrid) {
  const int32_t k = place(kNegateId, 44, 46);
  EXPECT_EQ(board.box(k).Frame.X1, 30);
  EXPECT_EQ(board.box(k).Frame.Y1, 60);
  board.GridSnap = false;
  board.box(k).Frame.X1 = 44;
  LayoutBox(board, board.box(k));
  EXPECT_EQ(board.box(k).Frame.X1, 44);
}

TEST_F(BoardTest, AddBoxFillsTheBoxFromTheCatalogue) {
  board.ScrollH = -60;
  board.ScrollV = -90;
  ASSERT_TRUE(AddBox(board, "11111111-0000-0000-0000-000000000002"));
  const pbProcessor& b = board.box(1);
  EXPECT_EQ(b.Caption.Caption, "Schwelle");
  EXPECT_TRUE(b.Known);
  EXPECT_TRUE(b.HasDialog);
  EXPECT_EQ(b.InPinCount(), 1);
  EXPECT_TRUE(b.InPin(1).Required);
  EXPECT_EQ(b.InPin(1).DataType, procdb::testing::kByteOrDouble);
  EXPECT_EQ(b.OutPin(1).DataType, 1);
  EXPECT_EQ(b.Frame.X1, 60);  // the upper-left corner of the visible area
  EXPECT_EQ(b.Frame.Y1, 90);
  ASSERT_EQ(b.Param.size(), 3U);
  EXPECT_EQ(b.Param[1], procdb::Variant(128.0));
  EXPECT_EQ(b.Param[2], procdb::Variant(int16_t{1}));
  EXPECT_FALSE(board.box(1).Selected);

  EXPECT_FALSE(AddBox(board, "99999999-0000-0000-0000-000000000000"));
  EXPECT_EQ(board.BoxCount(), 2);  // the caller decides about the empty box
  EXPECT_FALSE(board.box(2).Known);
}

TEST_F(BoardTest, InstanceNumbersStayDenseWhenABoxIsDeleted) {
  place(kThresholdId, 0, 0);
  place(kThresholdId, 90, 0);
  place(kThresholdId, 180, 0);
  EXPECT_EQ(GetProcName(board, 2), "Schwelle,2");
  DeleteBox(board, 1);
  ASSERT_EQ(board.BoxCount(), 2);
  EXPECT_EQ(board.box(1).Frame.X1, 180);  // the last box took the freed slot
  EXPECT_EQ(GetProcName(board, 1), "Schwelle,2");
  EXPECT_EQ(GetProcName(board, 2), "Schwelle,1");
  EXPECT_EQ(CountFunction(board, kThresholdId), 2);
  EXPECT_EQ(CountFunction(board, "11111111-0000-0000-0000-000000000002"), 2);
}

TEST_F(BoardTest, DeletingABoxRemovesItsConnectionsAndRenumbersTheMovedBox) {
  const int32_t a = place(kSourceId, 0, 0);
  const int32_t b = place(kNegateId, 120, 0);
  const int32_t c = place(kNegateId, 240, 0);
  const int32_t d = place(kViewId, 360, 0);
  connect(a, 1, b, 1);  // touches b
  connect(b, 1, c, 1);  // touches b
  connect(c, 1, d, 1);  // stays: d moves to b's slot
  DeleteBox(board, b);
  ASSERT_EQ(board.BoxCount(), 3);
  ASSERT_EQ(board.ConnCount(), 1);
  EXPECT_EQ(board.conn(1).ProzOut, c);
  EXPECT_EQ(board.conn(1).ProzIn, b);
  EXPECT_EQ(board.box(b).FunID, kViewId);

  DeleteBox(board, board.BoxCount());  // the last box: nothing to renumber
  EXPECT_EQ(board.ConnCount(), 0);
  DeleteBox(board, 0);
  EXPECT_EQ(board.BoxCount(), 2);
}

TEST_F(BoardTest, DeleteSelectedAndUnselectedKeepTheOtherBoxes) {
  for (int i = 0; i < 4; ++i) place(kNegateId, 90 * i, 0);
  board.box(1).Selected = board.box(3).Selected = true;
  Board copy = board;
  DeleteSelected(board);
  ASSERT_EQ(board.BoxCount(), 2);
  for (const pbProcessor& b : board.Boxes) EXPECT_FALSE(b.Selected);
  DeleteUnselected(copy);
  ASSERT_EQ(copy.BoxCount(), 2);
  for (const pbProcessor& b : copy.Boxes) EXPECT_TRUE(b.Selected);
}

TEST_F(BoardTest, PinTypesComeFromTheFirstConnectionOrTheDefault) {
  const int32_t src = place(kSourceId, 0, 0);
  const int32_t neg = place(kNegateId, 120, 0);
  EXPECT_EQ(OutPinType(board, src, 1, false), 4);  // the catalogue's default type
  EXPECT_EQ(OutPinType(board, src, 1, true), 0);
  connect(src, 1, neg, 1, 3);
  EXPECT_EQ(OutPinType(board, src, 1, true), 3);
  EXPECT_EQ(InPinType(board, neg, 1, true), 3);
  EXPECT_EQ(PinTargets(board, src, 1), (std::vector<std::pair<int32_t, int32_t>>{{neg, 1}}));

  board.Boxes.emplace_back();  // a box whose processor is unknown
  board.Boxes.back().OutPins.resize(1);
  EXPECT_EQ(OutPinType(board, 3, 1, false), 4);
  EXPECT_EQ(OutPinType(board, 3, 1, true), 0);
}

TEST_F(BoardTest, RubberBandSelectsOverlappingBoxesInAnyCornerOrder) {
  board.GridSnap = false;
  place(kNegateId, 0, 0);      // 0..66 x 0..50
  place(kNegateId, 100, 0);    // 100..166
  place(kNegateId, 300, 300);
  board.box(3).Selected = true;
  board.ScrollH = -10;  // the band is in view coordinates
  const std::vector<int32_t> changed = SelectInRect(board, 90, 40, 40, 10);
  EXPECT_EQ(changed, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(board.box(1).Selected);  // touched in part: 50..100 on the board
  EXPECT_TRUE(board.box(2).Selected);  // its left edge 100 touches the band's right edge
  EXPECT_FALSE(board.box(3).Selected);
  EXPECT_TRUE(SelectInRect(board, 40, 10, 90, 40).empty());
  EXPECT_EQ(ClearSelection(board), (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace board::test
