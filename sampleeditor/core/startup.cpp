// The set steps of the editor's start and the question when it closes.
#include "Ostrakit/zkFile.h"
#include "platform/messagebox.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/folders.h"
#include "sampleeditor/texts.h"

namespace stich {

bool EditorState::StartUp(const std::string& commandLine) {
  ClearSet();
  SetStdClass(1, false);
  ShownRegion = 0;
  const EditorFolders folders = PrepareFolders(programFolder_);
  m_SetsPath = folders.SetsPath;
  m_Path = folders.PicturePath;
  SearchSets(true);
  m_Saved = true;
  if (!commandLine.empty() && zkFile().CheckFile(commandLine, "")) {
    if (LoadFile(commandLine) == kExitCancelled) return false;
    cboSets_Change();
  } else {
    cboSets.ListIndex = -1;
    cboSets.Text.clear();
  }
  return true;
}

bool EditorState::QueryUnload() {
  if (m_Saved || PictureCount() == 0) return true;
  switch (plat::messageBox(kSaveChanges, kCaption, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION)) {
    case plat::IDYES:
      m_Saved = SaveSet(cboSets.Text);
      return m_Saved;
    case plat::IDNO:
      return true;
    default:
      return false;
  }
}

}  // namespace stich
