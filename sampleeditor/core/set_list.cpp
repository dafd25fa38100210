// The list of sets in the sets folder, the set-name box and switching between sets.
#include "Ostrakit/zkFile.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/set_file.h"
#include "sampleeditor/texts.h"

namespace stich {

void EditorState::SearchSets(bool fFillComboBox) {
  m_SetNames.assign(1, std::string());
  if (m_SetsPath.empty()) return;  // before the start has chosen the folders
  zkFile walker;
  walker.ItemFound = [&](const std::string&, const std::string& sFileName, bool&) {
    m_SetNames.push_back(walker.GetFile(sFileName, true));
  };
  std::string folder = m_SetsPath;
  try {
    walker.WalkDirTree(folder, std::string("*") + kSetExtension, dwWalkCurDirOnly, 0);
  } catch (const plat::AutomationError& e) {
    // An unreadable sets folder lists what was found; the editor goes on without the rest.
    plat::messageBox(FolderReadErrorMessage(m_SetsPath, e.description()), kCaption,
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
  }
  if (!fFillComboBox) return;
  for (size_t i = 1; i < m_SetNames.size(); ++i) cboSets.AddItem(m_SetNames[i]);
}

void EditorState::cboSets_Change() {
  m_CurSet = cboSets.Text;
  m_CurSetIndex = cboSets.ListIndex;
}

void EditorState::cboSets_Click(int32_t index) {
  cboSets.Select(index);
  if (m_Loading) return;
  view().SetBusy(true);
  // Puts the previous set's entry back without running this handler again.
  auto restoreEntry = [this] {
    m_Loading = true;
    cboSets.Select(m_CurSetIndex);
    if (m_CurSetIndex < 0) cboSets.Text = m_CurSet;
    m_Loading = false;
  };
  const std::string chosen = cboSets.Text;
  if (!plat::iequals(chosen, m_CurSet) && PictureCount() > 0 && !m_Saved &&
      plat::messageBox(SaveChangesInQuestion(m_CurSet), kCaption,
                       plat::MB_YESNO | plat::MB_ICONQUESTION) == plat::IDYES &&
      !SaveSet(m_CurSet)) {
    restoreEntry();
    view().SetBusy(false);
    return;
  }
  if (LoadFile(m_SetsPath + chosen + kSetExtension) == kExitCancelled) {
    m_Loading = true;
    LoadFile(m_SetsPath + m_CurSet + kSetExtension);
    m_Loading = false;
    restoreEntry();
  } else {
    cboSets_Change();
  }
  view().SetBusy(false);
}

}  // namespace stich
