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
  // The node may go while the question is up (a test-set notice reads its set again): the answer
  // counts only while the node is still the selected one.
  const auto ask = [this, s](const std::string& question) {
    return plat::messageBox(question, GetResString(kTxtProgramName),
                            plat::MB_OKCANCEL | plat::MB_ICONQUESTION) == plat::IDOK &&
           selected_ == s;
  };
  if (branch == m_ProjectsNode) {
    if (ask(Text(IsFolderNode(s) ? kTxtAskDeleteFolder : kTxtAskDeleteProject, {s->Text})))
      Del_Project(s);
  } else if (branch == m_TestSetsNode && isTestSet(s)) {
    const std::string name = s->Text;
    if (!ask(Text(kTxtAskDeleteTestSet, {name}))) return;
    if (Del_TestSet(name)) host_.SendMessageString(WM_TESTSETSCHANGED, name);
  } else if (branch == m_TestSetsNode) {
    // A picture stands for its entry in the set, never for a set of the same name.
    if (ask(Text(kTxtAskRemovePicture, {s->Text, s->Parent->Text}))) removePicture(s);
  }
}

void ProjectTree::removePicture(TreeNode* picture) {
  TreeNode* set = picture->Parent;
  int32_t occurrence = 1;
  for (int32_t i = 0; i < picture->Row(); ++i)
    if (set->Child(i)->Tag == picture->Tag) ++occurrence;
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
