// The projects branch: project folders and workspace files, read one folder at a time, and
// deleting them.
#include <filesystem>
#include <system_error>

#include "files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tree/project_tree.h"
#include "tree/texts.h"

namespace fs = std::filesystem;

namespace tree {

namespace {

bool readOnly(const std::string& path) {
  const uint32_t a = plat::GetFileAttributes(path);
  return a != plat::INVALID_FILE_ATTRIBUTES && (a & plat::FILE_ATTRIBUTE_READONLY) != 0;
}

struct DeleteFailed {
  std::string description;
};

// Deletes a folder with everything in it, but, as a delete without forcing does, nothing at all
// when anything in it is read-only.
void deleteFolder(const std::string& folder) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (readOnly(it->path().string()))
      throw DeleteFailed{it->path().string() + ": " + std::make_error_code(std::errc::permission_denied).message()};
  if (!ec) fs::remove_all(folder, ec);
  if (ec) throw DeleteFailed{ec.message()};
}

}  // namespace

void ProjectTree::LoadProjectFolder(TreeNode* node) {
  const std::string folder = IsFolderNode(node) ? node->Tag : node->Tag + "/";
  // A folder that cannot be listed showed as an empty one, with no word.
  if (files::FolderReadRefusal(folder) != 0)
    plat::messageBox(Text(kTxtFolderNotRead, {node->Text}), GetResString(kTxtProgramName),
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
  const std::vector<std::string> workspaces = files::FilesWithExtension(folder, ".zkp");
  const std::vector<std::string> subFolders = files::SubFolders(folder);
  clearChildren(node);
  for (const std::string& name : subFolders) {
    TreeNode* added = addNode(node, node->ChildCount(), name, kImgFolderClosed, folder + name + "/");
    if (!files::PathIsEmpty(added->Tag)) addPlaceholder(added, kImgFolderClosed);
  }
  for (const std::string& name : workspaces)
    addNode(node, node->ChildCount(), name, kImgWorkspace, folder + name);
}

void ProjectTree::RefreshProjectFolder(TreeNode* node) {
  if (node == nullptr || node->HasPlaceholder()) return;
  const std::string folder = IsFolderNode(node) ? node->Tag : node->Tag + "/";
  struct Entry {
    std::string name;
    bool isFolder;
  };
  std::vector<Entry> wanted;
  for (std::string& name : files::SubFolders(folder)) wanted.push_back({std::move(name), true});
  for (std::string& name : files::FilesWithExtension(folder, ".zkp")) wanted.push_back({std::move(name), false});
  const auto matches = [](const TreeNode* child, const Entry& e) {
    return child->Text == e.name && IsFolderNode(child) == e.isFolder;
  };
  const auto stillWanted = [&](const TreeNode* child) {
    for (const Entry& e : wanted)
      if (matches(child, e)) return true;
    return false;
  };
  // Both lists are in the same order: walk them together.
  int32_t row = 0;
  for (const Entry& e : wanted) {
    while (row < node->ChildCount() && !matches(node->Child(row), e) && !stillWanted(node->Child(row)))
      removeNode(node->Child(row));
    if (row < node->ChildCount() && matches(node->Child(row), e)) {
      ++row;
      continue;
    }
    if (e.isFolder) {
      TreeNode* added = addNode(node, row, e.name, kImgFolderClosed, folder + e.name + "/");
      if (!files::PathIsEmpty(added->Tag)) addPlaceholder(added, kImgFolderClosed);
    } else {
      addNode(node, row, e.name, kImgWorkspace, folder + e.name);
    }
    ++row;
  }
  while (row < node->ChildCount()) removeNode(node->Child(row));
}

std::vector<std::pair<std::string, TreeNode*>> ProjectTree::ReadProjectFolders() const {
  std::vector<std::pair<std::string, TreeNode*>> out;
  if (m_ProjectsNode == nullptr || m_ProjectsNode == m_RootNode.get()) return out;
  std::vector<TreeNode*> pending{m_ProjectsNode};
  while (!pending.empty()) {
    TreeNode* node = pending.back();
    pending.pop_back();
    if (node->HasPlaceholder()) continue;
    out.emplace_back(IsFolderNode(node) ? node->Tag : node->Tag + "/", node);
    for (int32_t k = 0; k < node->ChildCount(); ++k)
      if (IsFolderNode(node->Child(k))) pending.push_back(node->Child(k));
  }
  return out;
}

void ProjectTree::Del_Project(TreeNode* node) {
  if (node == nullptr) return;
  std::string failure;
  {
    const BusyPointer busy(host_);
    try {
      std::string path = node->Tag;
      if (files::FileExists(path)) {
        if (readOnly(path)) throw DeleteFailed{GetResString(kTxtFileReadOnly)};
        std::error_code ec;
        if (!fs::remove(path, ec)) throw DeleteFailed{ec.message()};
        removeNode(node);
        host_.ProjectDeleted(path);
      } else if (files::FolderExists(path)) {
        // The node keeps its tag: should the deletion fail, it still stands for a folder.
        if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
        if (readOnly(path)) throw DeleteFailed{GetResString(kTxtFolderReadOnly)};
        deleteFolder(path);
        removeNode(node);
        host_.ProjectDeleted(path + "/");
      }
    } catch (const DeleteFailed& e) {
      failure = e.description;
    }
  }
  if (!failure.empty())
    plat::messageBox(GetResString(kTxtDeleteFailed) + failure, GetResString(kTxtProgramName),
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

}  // namespace tree
