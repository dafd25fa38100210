#include "board/undo.h"

#include "board/board.h"
#include "board/connections.h"
#include "detail.h"
#include "platform/paths.h"

namespace board {

namespace {

// Parameter values compare as the variant comparison does: numbers by value whatever their
// types, texts without regard to case, and an empty value as 0 or as the empty text.
bool sameValue(const procdb::Variant& a, const procdb::Variant& b) {
  if (a.isEmpty() && b.isEmpty()) return true;
  const bool aText = a.vt() == VT_BSTR || a.isEmpty();
  const bool bText = b.vt() == VT_BSTR || b.isEmpty();
  if (aText && bText) return plat::iequals(a.text(), b.text());
  const bool aNumber = detail::isNumber(a) || a.isEmpty();
  const bool bNumber = detail::isNumber(b) || b.isEmpty();
  if (aNumber && bNumber) return detail::numberOf(a) == detail::numberOf(b);
  return a == b;
}

bool sameParams(const procdb::VariantArray& a, const procdb::VariantArray& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 1; i < a.size(); ++i)
    if (!sameValue(a[i], b[i])) return false;
  return true;
}

// The first difference between the board and a snapshot, as the undo stack sees it.
struct Difference {
  bool Found = false;
  int32_t Box = 0;
  int32_t Connection = 0;
};

Difference compare(const Board& board, const Snapshot& s) {
  if (board.Boxes.size() != s.Boxes.size() || board.Connections.size() != s.Connections.size())
    return {true};
  for (size_t i = 0; i < board.Boxes.size(); ++i) {
    const pbProcessor& a = board.Boxes[i];
    const pbProcessor& b = s.Boxes[i];
    if (a.Enabled() != b.Enabled() || a.Frame.X1 != b.Frame.X1 || a.Frame.Y1 != b.Frame.Y1 ||
        !plat::iequals(a.FunID, b.FunID))
      return {true};
    if (!sameParams(a.Param, b.Param)) return {true, static_cast<int32_t>(i + 1), 0};
  }
  for (size_t i = 0; i < board.Connections.size(); ++i) {
    const pbConnector& a = board.Connections[i];
    const pbConnector& b = s.Connections[i];
    if (a.DataType != b.DataType) return {true, 0, static_cast<int32_t>(i + 1)};
    if (a.KnickH != b.KnickH || a.KnickV != b.KnickV || a.OffB != b.OffB || a.OffE != b.OffE ||
        a.ProzIn != b.ProzIn || a.PinIn != b.PinIn || a.ProzOut != b.ProzOut ||
        a.PinOut != b.PinOut || a.X1 != b.X1 || a.Y1 != b.Y1 || a.X2 != b.X2 || a.Y2 != b.Y2)
      return {true};
  }
  return {};
}

}  // namespace

void UndoStack::Reset() {
  stack_.assign(1, Snapshot{});
  savedPosition_ = 0;
}

bool UndoStack::TakeSnapshot(Board& board) {
  const Difference d = compare(board, stack_.back());
  if (!d.Found) return false;
  board.Saved = false;
  stack_.back().ChangedBox = d.Box;
  stack_.back().ChangedConnection = d.Connection;
  stack_.push_back({board.Boxes, board.Connections, 0, 0});
  return true;
}

void UndoStack::PushSnapshot(Board& board) {
  board.Saved = false;
  stack_.push_back({board.Boxes, board.Connections, 0, 0});
}

UndoResult UndoStack::Undo(Board& board) {
  UndoResult result;
  if (UndoCount() <= 1) return result;
  const int32_t k = UndoCount() - 1;
  const Snapshot& s = At(k);
  board.Boxes = s.Boxes;
  board.Connections = s.Connections;
  board.Saved = k == savedPosition_;
  result.Undone = true;
  if (s.ChangedBox > 0 && s.ChangedBox <= board.BoxCount()) {
    result.ChangedBox = s.ChangedBox;
    board.box(s.ChangedBox).Frame.Brush = PaletteBrush::Blue;
  }
  if (s.ChangedConnection > 0 && s.ChangedConnection <= board.ConnCount())
    result.ChangedNet = brdConn::Net(board, s.ChangedConnection);
  stack_.pop_back();
  if (savedPosition_ > k) savedPosition_ = kNoSavedPosition;
  return result;
}

}  // namespace board
