#include "board/clipboard.h"

#include "board/boxes.h"
#include <utility>

#include "board/geometry.h"
#include "board/texts.h"
#include "board/zkp_file.h"
#include "procdb/errors.h"
#include "detail.h"
#include "zkp_common.h"

namespace board::brdClip {

std::string ClipboardFile(const Board& board) { return board.AppPath + "/~ctrlc.tmp"; }

bool WriteSelection(Board& board, const std::string& path) {
  brdCommFun::SpareCopy(board, false);
  brdProz::DeleteUnselected(board);
  const bool any = board.BoxCount() > 0;
  // A paste keeps the pasting board's script file: the copied one is not written, and so cannot
  // refuse the copy.
  const std::string script = std::exchange(board.ScriptFile, std::string());
  const auto restore = [&] {
    board.ScriptFile = script;
    brdCommFun::SpareCopy(board, true);
  };
  try {
    if (any) brdSave::SaveBin_20(board, path);
  } catch (const procdb::ValueNotKept& e) {
    restore();
    throw procdb::ValueNotKept("brdClip", Text(kTxtCopyRefused, {e.value()}), e.value());
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return any;
}

int32_t PasteWorkspace(Board& board, const std::string& path) {
  const detail::FileSettings own = detail::FileSettings::Of(board);
  brdCommFun::SpareCopy(board, false);
  const brdSave::LoadOutcome read = brdSave::LoadBin_20(board, path);
  if (read != brdSave::LoadOutcome::Loaded && read != brdSave::LoadOutcome::Repaired) {
    brdCommFun::SpareCopy(board, true);
    own.ApplyTo(board);
    return 0;
  }
  pbBounds extent;
  brdCommFun::ContentExtent(board, extent, true);
  std::vector<pbProcessor> boxes = std::move(board.Boxes);
  std::vector<pbConnector> connections = std::move(board.Connections);
  brdCommFun::SpareCopy(board, true);
  // The kernel script file belongs to the workspace that names it: a board that took the copied
  // workspace's would write its own compiles over that workspace's script. The grid and pin
  // size of the copied board stay, so that the parts keep their layout.
  board.ScriptFile = own.ScriptFile;
  brdProz::ClearSelection(board);

  const int32_t before = board.BoxCount();
  for (pbProcessor& box : boxes) {
    board.Boxes.push_back(std::move(box));
    pbProcessor& added = board.Boxes.back();
    added.InstanceNo = brdProz::CountFunction(board, added.FunID);
    added.Frame.X1 = detail::saturate(int64_t{added.Frame.X1} - extent.Left - board.ScrollH);
    added.Frame.Y1 = detail::saturate(int64_t{added.Frame.Y1} - extent.Top - board.ScrollV);
    added.Selected = true;
  }
  for (pbConnector& c : connections) {
    c.ProzIn += before;
    c.ProzOut += before;
    board.Connections.push_back(std::move(c));
  }
  brdCommFun::LayoutAll(board);
  return static_cast<int32_t>(boxes.size());
}

}  // namespace board::brdClip
