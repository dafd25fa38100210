#include "board/clipboard.h"

#include "board/zkp_file.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdClip;

TEST_F(BoardTest, CopiedBoxesPasteAtTheVisibleCornerWithContinuedNumbers) {
  TempDir dir;
  board.AppPath = dir.path();
  const int32_t s = place(kSourceId, 60, 60);
  const int32_t t = place(kThresholdId, 210, 90);
  const int32_t v = place(kViewId, 360, 60);
  connect(s, 1, t, 1);
  connect(t, 1, v, 1);
  board.box(s).Selected = board.box(t).Selected = true;
  const Board before = board;
  const std::string file = ClipboardFile(board);
  EXPECT_EQ(file, dir.path() + "/~ctrlc.tmp");
  ASSERT_TRUE(WriteSelection(board, file));
  EXPECT_EQ(board.Boxes, before.Boxes);  // the board itself is unchanged
  EXPECT_EQ(board.Connections, before.Connections);

  Board copied;
  copied.ProcessorDatabase = catalogue;
  ASSERT_EQ(brdSave::LoadBin_20(copied, file), brdSave::LoadOutcome::Loaded);
  EXPECT_EQ(copied.BoxCount(), 2);
  EXPECT_EQ(copied.ConnCount(), 1);  // only the connection between two selected boxes

  board.ScrollH = -30;
  board.ScrollV = -300;
  EXPECT_EQ(PasteWorkspace(board, file), 2);
  EXPECT_EQ(PasteWorkspace(board, file), 2);
  ASSERT_EQ(board.BoxCount(), 7);
  EXPECT_EQ(board.ConnCount(), 4);
  EXPECT_FALSE(board.box(4).Selected);  // the first paste lost its selection
  EXPECT_TRUE(board.box(6).Selected);
  EXPECT_EQ(brdProz::GetProcName(board, 5), "Schwelle,2");
  EXPECT_EQ(brdProz::GetProcName(board, 7), "Schwelle,3");
  EXPECT_EQ(board.box(6).Frame.X1, 30);  // the extent's corner at (-ScrollH, -ScrollV)
  EXPECT_EQ(board.box(6).Frame.Y1, 300);
  EXPECT_EQ(board.box(7).Frame.X1, 30 + 150);
  EXPECT_EQ(board.box(7).Frame.Y1, 300 + 30);
  EXPECT_EQ(board.conn(4).ProzOut, 6);
  EXPECT_EQ(board.conn(4).ProzIn, 7);
  EXPECT_EQ(board.conn(4).SegmentCount(), 3);  // routed

  // Nothing selected: nothing written; a missing file pastes nothing.
  brdProz::ClearSelection(board);
  EXPECT_FALSE(WriteSelection(board, dir.file("leer.tmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("leer.tmp")));
  EXPECT_EQ(PasteWorkspace(board, dir.file("leer.tmp")), 0);
  EXPECT_EQ(board.BoxCount(), 7);
  EXPECT_EQ(board.ScrollV, -300);
}

}  // namespace
}  // namespace board::test
