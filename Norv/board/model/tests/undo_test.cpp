#include "board/undo.h"

#include <functional>

#include "board/zkp_file.h"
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
    board.Snapshots.MarkNewestSaved();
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
  board.Snapshots.MarkNewestSaved();  // what a save does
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

// The saved position follows the file through loads, saves and undos: once the saved state is
// undone and a new change takes its place in the stack, no Undo reaches "saved" again, and a
// workspace without boxes and connections has its saved state in the empty entry 0, which no
// Undo reaches. `Saved` must say whether the board equals its file.
TEST_F(UndoTest, SavedIsTrueOnlyWhereTheBoardEqualsItsFile) {
  TempDir dir;
  const std::string full = dir.file("voll.zkp");
  const std::string empty = dir.file("leer.zkp");
  ASSERT_TRUE(brdSave::SaveWorkspace(board, full));
  Board nothing;
  nothing.ProcessorDatabase = board.ProcessorDatabase;
  ASSERT_TRUE(brdSave::SaveWorkspace(nothing, empty));
  const auto change = [](Board& b, int32_t dx) {
    b.box(1).Frame.X1 += dx;
    return Commit(b);
  };
  const auto addBox = [](Board& b) {
    EXPECT_TRUE(brdProz::AddBox(b, kViewId));
    return Commit(b);
  };

  {
    SCOPED_TRACE("load, change A, save, Undo, change B, change C, Undo");
    Board b;
    b.ProcessorDatabase = board.ProcessorDatabase;
    ASSERT_EQ(brdSave::LoadWorkspace(b, full), brdSave::LoadOutcome::Loaded);
    ASSERT_TRUE(b.Saved);
    ASSERT_TRUE(change(b, 15));  // A
    ASSERT_TRUE(brdSave::SaveWorkspace(b, full));
    ASSERT_TRUE(b.Saved);
    ASSERT_TRUE(Undo(b).Undone);
    EXPECT_FALSE(b.Saved);
    ASSERT_TRUE(change(b, 30));  // B
    ASSERT_TRUE(change(b, 30));  // C
    ASSERT_TRUE(Undo(b).Undone);
    EXPECT_EQ(b.box(1).Frame.X1, 30) << "the board holds B";
    EXPECT_FALSE(b.Saved) << "the file holds A";
    ASSERT_TRUE(Undo(b).Undone);
    EXPECT_FALSE(b.Saved) << "the loaded state is not the file's either";

    // A save after all this makes the newest state the saved one again.
    ASSERT_TRUE(change(b, 15));
    ASSERT_TRUE(brdSave::SaveWorkspace(b, full));
    ASSERT_TRUE(change(b, 15));
    ASSERT_TRUE(Undo(b).Undone);
    EXPECT_TRUE(b.Saved);
  }
  {
    SCOPED_TRACE("an empty workspace loaded, two boxes added, one Undo");
    Board b;
    b.ProcessorDatabase = board.ProcessorDatabase;
    ASSERT_EQ(brdSave::LoadWorkspace(b, empty), brdSave::LoadOutcome::Loaded);
    ASSERT_TRUE(b.Saved);
    EXPECT_EQ(b.Snapshots.UndoCount(), 0);
    EXPECT_EQ(b.Snapshots.SavedPosition(), 0);
    ASSERT_TRUE(addBox(b));
    EXPECT_FALSE(b.Saved);
    ASSERT_TRUE(addBox(b));
    ASSERT_TRUE(Undo(b).Undone);
    EXPECT_EQ(b.BoxCount(), 1);
    EXPECT_FALSE(b.Saved) << "the board holds a box, the file none";
  }
}

}  // namespace
}  // namespace board::test
