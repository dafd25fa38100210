#include "board/undo.h"

#include <functional>

#include "test_support.h"

namespace board::test {
namespace {

class UndoTest : public BoardTest {
 protected:
  UndoTest() {
    src = place(kSourceId, 0, 0);
    thr = place(kThresholdId, 120, 0);
    view = place(kViewId, 240, 0);
    connect(src, 1, thr, 1, 4);
    connect(thr, 1, view, 1, 0);
    EXPECT_TRUE(Commit(board));  // snapshot 1: the base that is never undone
    board.Snapshots.SavedPosition = 1;
    board.Saved = true;
  }
  int32_t src = 0, thr = 0, view = 0;
};

TEST_F(UndoTest, OnlyRealChangesTakeASnapshot) {
  EXPECT_FALSE(Commit(board));
  board.box(thr).Comment = "neu";
  board.box(thr).Caption.Caption = "anders";
  board.box(thr).Selected = true;
  board.box(thr).InstanceNo = 7;
  board.conn(1).Segments.clear();
  board.box(src).Param[1] = std::string("");                  // the same text
  board.box(thr).Param[1] = int32_t{128};                     // the same number, another type
  EXPECT_FALSE(Commit(board));
  EXPECT_TRUE(board.Saved);
  EXPECT_EQ(events.changed, 1);

  // Each of these is a change.
  const Board base = board;
  const std::vector<std::function<void(Board&)>> edits = {
      [](Board& b) { b.box(1).EnableSwitch.Pressed = false; },
      [](Board& b) { b.box(2).Frame.Y1 += 30; },
      [](Board& b) { b.box(2).Param[2] = int16_t{2}; },
      [](Board& b) { b.box(2).Param.pop_back(); },
      [](Board& b) { b.conn(2).DataType = 4; },
      [](Board& b) { b.conn(2).OffE = 40; },
      [](Board& b) { b.conn(1).KnickV = 3; },
      [](Board& b) { b.Connections.pop_back(); },
  };
  for (size_t i = 0; i < edits.size(); ++i) {
    board = base;
    edits[i](board);
    EXPECT_TRUE(board.Snapshots.TakeSnapshot(board)) << i;
    EXPECT_FALSE(board.Saved) << i;
    EXPECT_EQ(board.Snapshots.UndoCount(), 2) << i;
  }
}

TEST_F(UndoTest, APushedSnapshotMakesAnUnseenChangeOneStep) {
  board.box(thr).Comment = "neu";
  board.Snapshots.PushSnapshot(board);
  EXPECT_FALSE(board.Saved);
  EXPECT_EQ(board.Snapshots.UndoCount(), 2);
  EXPECT_FALSE(Commit(board));  // compared with the pushed state: nothing new
  EXPECT_TRUE(Undo(board).Undone);
  EXPECT_EQ(board.box(thr).Comment, "");
  EXPECT_TRUE(board.Saved);
}

TEST_F(UndoTest, TextParametersCompareWithoutRegardToCase) {
  board.box(src).Param[1] = std::string("Bild.BMP");
  ASSERT_TRUE(Commit(board));
  board.box(src).Param[1] = std::string("bild.bmp");
  EXPECT_FALSE(Commit(board));
}

TEST_F(UndoTest, MovingAndMovingBackAreTwoStepsAndUndoFindsTheSavedState) {
  board.box(thr).Frame.X1 += 30;
  ASSERT_TRUE(Commit(board));
  board.box(thr).Frame.X1 -= 30;
  ASSERT_TRUE(Commit(board));
  EXPECT_EQ(board.Snapshots.UndoCount(), 3);
  EXPECT_FALSE(board.Saved);
  EXPECT_TRUE(Undo(board).Undone);
  EXPECT_FALSE(board.Saved);
  EXPECT_EQ(board.box(thr).Frame.X1, 150);
  EXPECT_TRUE(Undo(board).Undone);
  EXPECT_TRUE(board.Saved);
  EXPECT_EQ(board.box(thr).Frame.X1, 120);
  EXPECT_FALSE(board.Snapshots.CanUndo());
  EXPECT_FALSE(Undo(board).Undone);  // snapshot 1 stays
  EXPECT_EQ(board.Snapshots.UndoCount(), 1);
  EXPECT_EQ(events.changed, 5);  // three commits and two undos
}

TEST_F(UndoTest, AfterSavingOneChangeAndOneUndoTheBoardIsSavedAgain) {
  board.box(view).Frame.Y1 = 90;
  ASSERT_TRUE(Commit(board));
  board.Snapshots.SavedPosition = board.Snapshots.UndoCount();  // what a save does
  board.Saved = true;
  board.box(view).Frame.Y1 = 120;
  ASSERT_TRUE(Commit(board));
  EXPECT_FALSE(board.Saved);
  Undo(board);
  EXPECT_TRUE(board.Saved);
  Undo(board);
  EXPECT_FALSE(board.Saved);
}

TEST_F(UndoTest, UndoMarksTheBoxOrTheNetThatTheStepChanged) {
  const int32_t view2 = place(kViewId, 360, 0);
  connect(thr, 1, view2, 1, 0);
  ASSERT_TRUE(Commit(board));
  board.box(thr).Param[1] = 99.0;
  ASSERT_TRUE(Commit(board));
  const UndoResult box = Undo(board);
  EXPECT_EQ(box.ChangedBox, thr);
  EXPECT_EQ(board.box(thr).Frame.Brush, PaletteBrush::Blue);
  EXPECT_EQ(board.box(thr).Param[1], procdb::Variant(128.0));
  EXPECT_TRUE(box.ChangedNet.empty());

  board.conn(2).DataType = 4;
  board.conn(3).DataType = 4;
  ASSERT_TRUE(Commit(board));
  const UndoResult net = Undo(board);
  EXPECT_EQ(net.ChangedBox, 0);
  EXPECT_EQ(net.ChangedNet, (std::vector<int32_t>{2, 3}));  // every wire of that output pin
  EXPECT_EQ(board.conn(2).DataType, 0);
}

}  // namespace
}  // namespace board::test
