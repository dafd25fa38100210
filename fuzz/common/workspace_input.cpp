#include "workspace_input.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/boxes.h"
#include "board/clipboard.h"
#include "board/geometry.h"
#include "board/zkp_file.h"
#include "fuzz_support.h"
#include "platform/automation_error.h"
#include "procdb/testing/fake_catalogue.h"

namespace fuzz {

using namespace board;

static std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void readWorkspace(const uint8_t* data, size_t size, WorkspaceForm form) {
  static const std::shared_ptr<procdb::zkProcessors> catalogue = procdb::testing::smallTestingCatalogue();
  const std::string path = writeInput(data, size, "input.zkp");
  Board b;
  b.ProcessorDatabase = catalogue;
  brdSave::LoadOutcome read = brdSave::LoadOutcome::Failed;
  if (form == WorkspaceForm::Binary) {
    read = brdSave::LoadWorkspace(b, path);
  } else {
    read = brdSave::LoadASCII_10(b, path);
    if (read == brdSave::LoadOutcome::Loaded || read == brdSave::LoadOutcome::Repaired)
      brdCommFun::LayoutAll(b);
  }
  if (read != brdSave::LoadOutcome::Loaded && read != brdSave::LoadOutcome::Repaired) {
    if (b.BoxCount() != 0 || b.ConnCount() != 0) finding("a refused workspace left boxes or connections");
    return;
  }
  try {
    if (form == WorkspaceForm::Binary) brdClip::PasteWorkspace(b, path);
    brdProz::AddBox(b, procdb::testing::kSourceId);
    brdProz::LayoutBox(b, b.Boxes.back());
    brdProz::SelectInRect(b, 0, 0, 200, 200);
    Commit(b);
    brdSave::SaveBin_20(b, scratchFolder() + "/written.zkp");
    brdSave::SaveASCII_10(b, scratchFolder() + "/written-text.zkp");
  } catch (const plat::AutomationError&) {
    return;
  }
  // What the writers wrote reads back as the same board: after one pass, which settles the state
  // marker of element 0, writing what was read gives the same bytes. The text reader refuses a
  // board with an unknown processor as a whole.
  bool allKnown = true;
  for (const pbProcessor& box : b.Boxes) allKnown = allKnown && box.Known;
  for (const bool binary : {true, false}) {
    if (!binary && !allKnown) continue;
    std::string previous = scratchFolder() + (binary ? "/written.zkp" : "/written-text.zkp");
    for (int pass = 1; pass <= 2; ++pass) {
      const std::string next = scratchFolder() + (binary ? "/again" : "/again-text") + std::to_string(pass) + ".zkp";
      Board again;
      again.ProcessorDatabase = catalogue;
      // The text reader drops a connection its checks refuse (a second feed of an input, which
      // only a binary file brings): the text then reads back repaired, the second time whole.
      const brdSave::LoadOutcome back = brdSave::LoadWorkspace(again, previous);
      if (back != brdSave::LoadOutcome::Loaded && !(!binary && pass == 1 && back == brdSave::LoadOutcome::Repaired))
        finding("a workspace its writer wrote did not read back");
      try {
        if (binary) brdSave::SaveBin_20(again, next); else brdSave::SaveASCII_10(again, next);
      } catch (const plat::AutomationError&) {
        finding("a workspace read back from its writer could not be written again");
      }
      if (pass == 2 && fileBytes(previous) != fileBytes(next)) finding("a workspace written, read and written again changed");
      previous = next;
    }
  }
}

}  // namespace fuzz
