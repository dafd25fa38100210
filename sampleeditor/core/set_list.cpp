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
  // Puts the previous set's entry back without running this handler again.
  auto restoreEntry = [this] {
    m_Loading = true;
    cboSets.Select(m_CurSetIndex);
    if (m_CurSetIndex < 0) cboSets.Text = m_CurSet;
    m_Loading = false;
  };
  const std::string chosen = cboSets.Text;
  // The name the set in work goes by (also one the user typed, which the box completes to its
  // entry) switches to nothing: only another set replaces the work.
  if (plat::iequals(chosen, m_CurSet)) {
    cboSets_Change();
    return;
  }
  view().SetBusy(true);
  if (PictureCount() > 0 && !m_Saved) {
    const int answer = plat::messageBox(SaveChangesInQuestion(m_CurSet), kCaption, plat::MB_YESNO | plat::MB_ICONQUESTION);
    // Yes saves; No drops the changes; a question left without an answer (Escape, its close
    // button) switches to nothing, as a failed save does.
    if (answer != plat::IDNO && (answer != plat::IDYES || !SaveSet(m_CurSet))) {
      restoreEntry();
      view().SetBusy(false);
      return;
    }
  }
  // A cancelled load brings the set in work back from memory: read again from the sets folder it
  // was lost when it had no name or no file there (a new set, one opened from elsewhere), and
  // the cancelled set's pictures stayed under its name.
  SetSnapshot previous = snapshot();
  const int32_t loaded = LoadFile(m_SetsPath + chosen + kSetExtension);
  if (loaded == kExitCancelled) {
    restore(std::move(previous));
    restoreEntry();
  } else if (loaded == kNotRead) {
    restoreEntry();
  } else {
    cboSets_Change();
  }
  view().SetBusy(false);
}

EditorState::SetSnapshot EditorState::snapshot() const {
  return {classes_, m_StdClass, regions_, pictures_, m_Items, m_Double, m_SetFile, m_SetForm, m_Saved, ShownRegion};
}

void EditorState::restore(SetSnapshot set) {
  classes_ = std::move(set.classes);
  m_StdClass = set.stdClass;
  regions_ = std::move(set.regions);
  pictures_ = std::move(set.pictures);
  m_Items = std::move(set.items);
  m_Double = set.doubleSelection;
  m_SetFile = std::move(set.setFile);
  m_SetForm = set.setForm;
  m_Saved = set.saved;
  ShownRegion = set.shownRegion;
  missing_.clear();
  if (PictureCount() > 0) view().ShowPicture(1);
}

}  // namespace stich
