#include "workspace_input.h"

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
  }
}

}  // namespace fuzz
