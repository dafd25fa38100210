// Deleting what the selected node stands for, after the user agreed.
#include "files.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/remote_messages.h"
#include "tree/project_tree.h"
#include "tree/texts.h"

namespace tree {

void ProjectTree::Del_Node() {
  TreeNode* s = selected_;
  const TreeNode* branch = BranchNode(s);
  if (branch == nullptr || branch == m_RootNode.get()) return;
  const auto ask = [](const std::string& question) {
    return plat::messageBox(question, GetResString(kTxtProgramName),
                            plat::MB_OKCANCEL | plat::MB_ICONQUESTION) == plat::IDOK;
  };
  // The answer acts on what the question named, whatever is selected by then. That is found again
  // after the answer: while the question is up nodes may go or be read anew (a test-set notice, a
  // project folder that changed), and what is gone is not deleted.
  if (branch == m_ProjectsNode) {
    const std::string path = s->Tag;
    if (ask(Text(IsFolderNode(s) ? kTxtAskDeleteFolder : kTxtAskDeleteProject, {s->Text})))
      Del_Project(projectNode(path));
  } else if (branch == m_TestSetsNode && isTestSet(s)) {
    const std::string name = s->Text;
    if (!ask(Text(kTxtAskDeleteTestSet, {name}))) return;
    if (Del_TestSet(name)) host_.SendMessageString(WM_TESTSETSCHANGED, name);
  } else if (branch == m_TestSetsNode) {
    // A picture stands for its entry in the set, never for a set of the same name.
    const std::string set = s->Parent->Text;
    const std::string location = s->Tag;
    const int32_t occurrence = occurrenceOf(s);
    if (ask(Text(kTxtAskRemovePicture, {s->Text, set})))
      if (TreeNode* picture = pictureNode(set, location, occurrence)) removePicture(picture);
  }
}

int32_t ProjectTree::occurrenceOf(const TreeNode* picture) const {
  const TreeNode* set = picture->Parent;
  int32_t occurrence = 1;
  for (int32_t i = 0; i < picture->Row(); ++i)
    if (set->Child(i)->Tag == picture->Tag) ++occurrence;
  return occurrence;
}

TreeNode* ProjectTree::projectNode(const std::string& path) const {
  // A workspace or folder shows only in a folder that has been read.
  for (const auto& [folder, node] : ReadProjectFolders())
    for (const auto& c : node->Children)
      if (c->Tag == path && !c->IsPlaceholder()) return c.get();
  return nullptr;
}

TreeNode* ProjectTree::pictureNode(const std::string& setName, const std::string& location,
                                   int32_t occurrence) const {
  const TreeNode* set = testSetNode(setName);
  if (set == nullptr || set->HasPlaceholder()) return nullptr;
  for (const auto& c : set->Children)
    if (c->Tag == location && --occurrence == 0) return c.get();
  return nullptr;
}

void ProjectTree::removePicture(TreeNode* picture) {
  TreeNode* set = picture->Parent;
  const int32_t occurrence = occurrenceOf(picture);
  const std::string file = SetFile(set->Text);
  std::string failure;
  {
    const BusyPointer busy(host_);
    try {
      host_.RemovePicture(file, picture->Tag, occurrence);
    } catch (const plat::AutomationError& e) {
      failure = e.description();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    plat::messageBox(GetResString(kTxtDeleteFailed) + failure, GetResString(kTxtProgramName),
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return;
  }
  removeNode(picture);
  // This tree shows the set as it is now; the other running workbenches read it again.
  set->Stamp = files::ModificationTime(file);
  plat::SendMessageToWindows(kMessageWindowCaption, WM_TESTSETSCHANGED, 0, 0, kNoticeTimeoutMs);
}

}  // namespace tree
