#pragma once
// The board's undo history: a stack of full copies of the box and connection lists.
//
// After every editing gesture the caller takes a snapshot (TakeSnapshot, or Commit in board.h);
// a snapshot is pushed only when the board differs from the newest one, and the result tells the
// caller whether anything changed (and so whether to compile and raise events). Undo puts the
// previous snapshot back. There is no redo: a change after an Undo drops the undone state.
//
// Entry 0 holds empty lists and exists from the start; UndoCount is the highest index. The
// saved position is the entry that equals the workspace file, or kNoSavedPosition when none does:
// loading and saving make the newest entry the saved one (loading a file the reader had to repair
// makes none), and Board::Saved follows it. An entry that Undo drops takes the saved position
// with it, since the next change puts a different state at its index.
//
// Comparison rules (only these fields count; a change of caption, comment, selection, instance
// number, segments or bounds alone is no change):
//   box counts and connection counts;
//   box by box: Enabled, Frame.X1, Frame.Y1, FunID (without regard to case), then the parameter
//     array (its upper bound and elements 1..n; numbers equal by value whatever their types,
//     texts equal without regard to case; element 0 is not compared);
//   only when all boxes are equal, connection by connection: DataType, then KnickH, KnickV,
//     OffB, OffE, ProzIn, PinIn, ProzOut, PinOut, X1, Y1, X2, Y2.
// A parameter difference marks that box, a DataType difference that connection, as what the
// step changed; Undo reports them so that the view can show them in blue.
#include <cstdint>
#include <vector>

#include "board/records.h"

namespace board {

struct Board;

struct Snapshot {
  std::vector<pbProcessor> Boxes;
  std::vector<pbConnector> Connections;
  int32_t ChangedBox = 0;         // box whose parameters the step to the next snapshot changed
  int32_t ChangedConnection = 0;  // connection whose DataType that step changed
};

// What Undo did.
struct UndoResult {
  bool Undone = false;
  int32_t ChangedBox = 0;            // its Frame brush is now PaletteBrush::Blue; 0 for none
  std::vector<int32_t> ChangedNet;   // the changed connection and its siblings (brdConn::Net)
};

class UndoStack {
 public:
  UndoStack() { Reset(); }

  static constexpr int32_t kNoSavedPosition = -1;

  // One empty snapshot, saved position 0.
  void Reset();
  int32_t UndoCount() const { return static_cast<int32_t>(stack_.size()) - 1; }
  // Snapshot 1 (a freshly loaded workspace, or the first change of a new board) is never undone.
  bool CanUndo() const { return UndoCount() > 1; }
  const Snapshot& At(int32_t index) const { return stack_.at(static_cast<size_t>(index)); }

  // The snapshot that equals the workspace file; only ever an entry of the stack or
  // kNoSavedPosition.
  int32_t SavedPosition() const { return savedPosition_; }
  // The newest snapshot equals the file (after a load or a save).
  void MarkNewestSaved() { savedPosition_ = UndoCount(); }
  // No snapshot equals the file (a file the reader had to repair).
  void ForgetSaved() { savedPosition_ = kNoSavedPosition; }

  // Pushes a copy of the board's lists when they differ from the newest snapshot (then clears
  // board.Saved and records on the previous snapshot what changed); returns whether it pushed.
  bool TakeSnapshot(Board& board);
  // Pushes a copy of the board's lists whatever they hold (then clears board.Saved): a step that
  // the comparison above does not see, such as a new comment, still becomes one undo step.
  void PushSnapshot(Board& board);
  // Restores the lists of the snapshot below the newest and drops the newest one; sets
  // board.Saved when that entry is the saved position, and forgets the saved position when it was
  // the dropped entry. Nothing happens while UndoCount <= 1.
  // Nothing is laid out or routed anew; the restored lists keep their geometry.
  UndoResult Undo(Board& board);

 private:
  std::vector<Snapshot> stack_;
  int32_t savedPosition_ = 0;
};

}  // namespace board
