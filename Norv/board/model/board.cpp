#include "board/board.h"

#include <string>

#include "platform/paths.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace board {

namespace {

template <class T>
T& checkedItem(std::vector<T>& list, int32_t position, const char* source) {
  const auto count = static_cast<int32_t>(list.size());
  if (position < 1 || position > count)
    procdb::raiseError(procdb::kErrSubscript, source,
                       procdb::Text(procdb::kTxtNoSuchPosition,
                                    {std::to_string(position), std::to_string(count)}));
  return list[static_cast<size_t>(position - 1)];
}

template <class T>
const T& checkedItem(const std::vector<T>& list, int32_t position, const char* source) {
  return checkedItem(const_cast<std::vector<T>&>(list), position, source);
}

}  // namespace

pbPin& pbProcessor::InPin(int32_t p) { return checkedItem(InPins, p, "pbProcessor.InPins"); }
const pbPin& pbProcessor::InPin(int32_t p) const {
  return checkedItem(InPins, p, "pbProcessor.InPins");
}
pbPin& pbProcessor::OutPin(int32_t p) { return checkedItem(OutPins, p, "pbProcessor.OutPins"); }
const pbPin& pbProcessor::OutPin(int32_t p) const {
  return checkedItem(OutPins, p, "pbProcessor.OutPins");
}

pbProcessor& Board::box(int32_t k) { return checkedItem(Boxes, k, "zkBoard.Boxes"); }
const pbProcessor& Board::box(int32_t k) const { return checkedItem(Boxes, k, "zkBoard.Boxes"); }
pbConnector& Board::conn(int32_t n) { return checkedItem(Connections, n, "zkBoard.Connections"); }
const pbConnector& Board::conn(int32_t n) const {
  return checkedItem(Connections, n, "zkBoard.Connections");
}

void Board::SetScriptFile(const std::string& path) {
  if (!plat::iequals(path, ScriptFile)) Saved = false;
  ScriptFile = path;
}

void Board::RaiseLoadProgress(int32_t percent) const {
  if (Listener) Listener->LoadProgress(percent);
}
void Board::RaiseLoadError(int32_t code, const std::string& text) const {
  if (Listener) Listener->LoadError(code, text);
}
void Board::RaiseChanged() const {
  if (Listener) Listener->Changed();
}

void BoardListener::LoadProgress(int32_t) {}
void BoardListener::LoadError(int32_t, const std::string&) {}
void BoardListener::Changed() {}
bool BoardListener::AcceptConnection(int32_t) { return true; }
void BoardListener::LoopRefused() {}

bool Commit(Board& board) {
  if (!board.Snapshots.TakeSnapshot(board)) return false;
  board.RaiseChanged();
  return true;
}

UndoResult Undo(Board& board) {
  UndoResult r = board.Snapshots.Undo(board);
  if (r.Undone) board.RaiseChanged();
  return r;
}

}  // namespace board
