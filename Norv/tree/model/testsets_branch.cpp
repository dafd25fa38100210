// The test-set branch: the sample sets of the test-set folder, kept in line with the folder, the
// pictures of each set, and deleting a set.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/remote_messages.h"
#include "tree/project_tree.h"
#include "tree/texts.h"

namespace tree {

namespace {

constexpr const char* kSetExtension = ".zks";

}  // namespace

std::string ProjectTree::SetFile(const std::string& setName) const {
  const std::string path = m_TestSetsFolder + setName + kSetExtension;
  const std::string found = plat::findPathNoCase(path);
  return found.empty() ? path : found;
}

TreeNode* ProjectTree::testSetNode(const std::string& name) const {
  if (m_TestSetsNode == nullptr || m_TestSetsNode == m_RootNode.get()) return nullptr;
  for (const auto& child : m_TestSetsNode->Children)
    if (plat::iequals(child->Text, name)) return child.get();
  return nullptr;
}

void ProjectTree::resetTestSet(TreeNode* node) {
  SetExpanded(node, false);
  clearChildren(node);
  addPlaceholder(node, kImgPicture);
}

void ProjectTree::UpdateTestSets() {
  try {
    updateTestSets();
  } catch (const plat::AutomationError& e) {
    host_.ReportUnexpectedError(e.description(), e.number(), "nTree::UpdateTestSets");
  } catch (const std::exception& e) {
    host_.ReportUnexpectedError(e.what(), 0, "nTree::UpdateTestSets");
  }
}

void ProjectTree::updateTestSets() {
  TreeNode* sets = m_TestSetsNode;
  if (sets == nullptr || sets == m_RootNode.get()) return;
  const std::vector<std::string> found = files::FilesWithExtension(m_TestSetsFolder, kSetExtension);

  struct Known {
    std::string file;
    std::optional<FileTime> stamp;
  };
  std::vector<Known> known;
  if (sets->HasPlaceholder()) {
    removeNode(sets->FirstChild());
  } else {
    for (const auto& child : sets->Children) known.push_back({child->Text + kSetExtension, child->Stamp});
  }
  for (const Known& k : known) {
    const bool stays = std::any_of(found.begin(), found.end(),
                                   [&k](const std::string& f) { return plat::iequals(f, k.file); });
    if (!stays)
      if (TreeNode* gone = testSetNode(files::WithoutExtension(k.file, kSetExtension))) removeNode(gone);
  }

  for (const std::string& file : found) {
    const std::string name = files::WithoutExtension(file, kSetExtension);
    const std::optional<FileTime> stamp = files::ModificationTime(m_TestSetsFolder + file);
    const auto k = std::find_if(known.begin(), known.end(),
                                [&file](const Known& o) { return plat::iequals(o.file, file); });
    if (k == known.end()) {
      TreeNode* added = appendNode(sets, name, kImgTestSet);
      added->Stamp = stamp;
      resetTestSet(added);
    } else if (k->stamp != stamp) {
      if (TreeNode* changed = testSetNode(name)) {
        // The new time is kept, so that the set is read again only when it changes again.
        changed->Stamp = stamp;
        resetTestSet(changed);
      }
    }
  }
}

void ProjectTree::FillTestSet(TreeNode* node) {
  if (!node->HasPlaceholder()) return;
  removeNode(node->FirstChild());
  for (const std::string& location : files::SectionValues(SetFile(node->Text), "Items"))
    addNode(node, node->ChildCount(), files::FileName(location), kImgPicture, location);
}

std::string ProjectTree::NodeFilePath(const TreeNode* node) const {
  const std::string& p = node->Tag;
  if (p.size() >= 3 && p[1] == ':' && (p[2] == '\\' || p[2] == '/')) return p;
  if (!p.empty() && p[0] == '/') return p;
  return files::CombinePath(dataPath_, !p.empty() && p[0] == '\\' ? "." + p : p);
}

std::string ProjectTree::GetSelectedSet() const {
  return isTestSet(selected_) ? selected_->Text : std::string();
}

std::string ProjectTree::GetSelectedSetFullPath() const {
  return isTestSet(selected_) ? SetFile(selected_->Text) : std::string();
}

bool ProjectTree::Del_TestSet(const std::string& setName) {
  std::error_code failed;
  {
    const BusyPointer busy(host_);
    TreeNode* node = testSetNode(setName);
    if (node == nullptr) return false;
    // A file that is gone already only loses its node. One that cannot be deleted keeps it, and
    // the user is told: the set would come back with the next reading of the folder.
    std::filesystem::remove(SetFile(setName), failed);
    if (!failed) {
      removeNode(node);
      plat::SendMessageToWindows(kMessageWindowCaption, WM_TESTSETSCHANGED, 0, 0, kNoticeTimeoutMs);
      return true;
    }
  }
  plat::messageBox(GetResString(kTxtDeleteFailed) + failed.message(), GetResString(kTxtProgramName),
                   plat::MB_OK | plat::MB_ICONEXCLAMATION);
  return false;
}

}  // namespace tree
