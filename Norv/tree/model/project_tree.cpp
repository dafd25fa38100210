// The tree's nodes and their changes, building the tree, expanding and collapsing, and what a
// click or a menu entry means.
#include "tree/project_tree.h"

#include <filesystem>
#include <system_error>

#include "files.h"
#include "platform/automation_error.h"
#include "procdb/catalogue.h"
#include "procdb/toolboxes.h"
#include "tree/texts.h"

namespace tree {

int32_t TreeNode::Row() const {
  if (Parent == nullptr) return 0;
  for (int32_t i = 0; i < Parent->ChildCount(); ++i)
    if (Parent->Child(i) == this) return i;
  return 0;
}

std::string TreeNode::FullPath() const {
  return Parent == nullptr ? Text : Parent->FullPath() + "\\" + Text;
}

bool IsFolderNode(const TreeNode* node) {
  return node != nullptr && !node->Tag.empty() && (node->Tag.back() == '\\' || node->Tag.back() == '/');
}

ProjectTree::ProjectTree(TreeHost& host, std::string programFolder)
    : host_(host), programFolder_(std::move(programFolder)) {}

ProjectTree::~ProjectTree() = default;

void ProjectTree::SetCatalogue(std::shared_ptr<procdb::zkProcessors> processors,
                               std::shared_ptr<procdb::zkToolBoxes> toolBoxes) {
  processors_ = std::move(processors);
  toolBoxes_ = std::move(toolBoxes);
}

// --- nodes ---------------------------------------------------------------------------------------

TreeNode* ProjectTree::addNode(TreeNode* parent, int32_t row, std::string text, int32_t image,
                               std::string tag) {
  auto node = std::make_unique<TreeNode>();
  node->Text = std::move(text);
  node->Image = image;
  node->Tag = std::move(tag);
  node->Parent = parent;
  TreeNode* added = node.get();
  if (listener_) listener_->BeginInsert(parent, row);
  parent->Children.insert(parent->Children.begin() + row, std::move(node));
  if (listener_) listener_->EndInsert();
  return added;
}

TreeNode* ProjectTree::appendNode(TreeNode* parent, std::string text, int32_t image, std::string tag) {
  int32_t row = parent->ChildCount();
  if (parent->Sorted) {
    row = 0;
    while (row < parent->ChildCount() && plat::collate(parent->Child(row)->Text, text) <= 0) ++row;
  }
  return addNode(parent, row, std::move(text), image, std::move(tag));
}

TreeNode* ProjectTree::addPlaceholder(TreeNode* parent, int32_t image) {
  return addNode(parent, 0, kPlaceholderText, image);
}

void ProjectTree::removeNode(TreeNode* node) {
  TreeNode* parent = node->Parent;
  for (const TreeNode* n = selected_; n != nullptr; n = n->Parent)
    if (n == node) {
      selected_ = nullptr;
      break;
    }
  const int32_t row = node->Row();
  if (listener_) listener_->BeginRemove(parent, row, row);
  parent->Children.erase(parent->Children.begin() + row);
  if (listener_) listener_->EndRemove();
}

void ProjectTree::clearChildren(TreeNode* node) {
  if (node->Children.empty()) return;
  for (const TreeNode* n = selected_; n != nullptr; n = n->Parent)
    if (n->Parent == node) {
      selected_ = nullptr;
      break;
    }
  if (listener_) listener_->BeginRemove(node, 0, node->ChildCount() - 1);
  node->Children.clear();
  if (listener_) listener_->EndRemove();
}

void ProjectTree::setImage(TreeNode* node, int32_t image) {
  if (node->Image == image) return;
  node->Image = image;
  if (listener_) listener_->NodeChanged(node);
}

void ProjectTree::Select(TreeNode* node) {
  selected_ = node;
  if (listener_) listener_->SelectionChanged(node);
}

std::string ProjectTree::ProjectTitle() const { return m_RootNode ? m_RootNode->Text : std::string(); }

void ProjectTree::ProjectTitle(const std::string& title) {
  if (!m_RootNode) return;
  m_RootNode->Text = title;
  if (listener_) listener_->NodeChanged(m_RootNode.get());
}

// --- building ------------------------------------------------------------------------------------

void ProjectTree::Tree_ini(const std::string& dataPath) {
  std::string data = dataPath;
  m_ProjectsFolder = data + "/Projects/";
  m_TestSetsFolder = data + "/TestSets/";
  if (!files::FolderExists(m_ProjectsFolder) || !files::FolderExists(m_TestSetsFolder)) {
    // A data folder that is not there now serves as the program folder for this tree; the
    // setting that names it is kept, for a later start to find it again.
    if (!files::FolderExists(data)) {
      data = programFolder_;
      m_ProjectsFolder = data + "/Projects/";
      m_TestSetsFolder = data + "/TestSets/";
    }
    for (const std::string* folder : {&m_ProjectsFolder, &m_TestSetsFolder}) {
      if (files::FolderExists(*folder)) continue;
      std::error_code ec;
      std::filesystem::create_directory(*folder, ec);
      if (ec) throw plat::AutomationError(75, "nTree", *folder + ": " + ec.message());
    }
  }
  dataPath_ = data;

  if (m_RootNode) {
    if (listener_) listener_->BeginRemove(nullptr, 0, 0);
    m_RootNode.reset();
    if (listener_) listener_->EndRemove();
  }
  selected_ = m_ProjectsNode = m_TestSetsNode = m_ProcessorsNode = nullptr;

  if (listener_) listener_->BeginInsert(nullptr, 0);
  m_RootNode = std::make_unique<TreeNode>();
  m_RootNode->Text = GetResString(kTxtProgramName);
  m_RootNode->Image = kImgRoot;
  if (listener_) listener_->EndInsert();
  TreeNode* root = m_RootNode.get();

  if (files::FolderExists(m_ProjectsFolder)) {
    m_ProjectsNode = appendNode(root, GetResString(kTxtProjects), kImgFolderClosed, m_ProjectsFolder);
    if (!files::PathIsEmpty(m_ProjectsFolder)) addPlaceholder(m_ProjectsNode, kImgFolderClosed);
  } else {
    m_ProjectsNode = root;
  }
  if (files::FolderExists(m_TestSetsFolder)) {
    m_TestSetsNode = appendNode(root, GetResString(kTxtTestSets), kImgFolderClosed);
    m_TestSetsNode->Sorted = true;
    if (!files::PathIsEmpty(m_TestSetsFolder)) addPlaceholder(m_TestSetsNode, kImgFolderClosed);
  } else {
    m_TestSetsNode = root;
  }
  m_ProcessorsNode = appendNode(root, GetResString(kTxtProcessors), kImgProcessor, "\\");
  m_ProcessorsNode->Sorted = true;
  addPlaceholder(m_ProcessorsNode, kImgToolBoxClosed);
  SetExpanded(root, true);
  SetExpanded(m_ProcessorsNode, true);
}

// --- expanding and collapsing ------------------------------------------------------------------

void ProjectTree::SetExpanded(TreeNode* node, bool expanded) {
  if (node == nullptr || node->Expanded == expanded) return;
  node->Expanded = expanded;
  if (expanded) {
    if (node->Image == kImgToolBoxClosed) setImage(node, kImgToolBoxOpen);
    if (node->Image == kImgFolderClosed) setImage(node, kImgFolderOpen);
    try {
      fillOnExpand(node);
    } catch (...) {
      // A folder or set that cannot be read just shows what was read; expanding again retries.
    }
  } else {
    if (node->Image == kImgToolBoxOpen) setImage(node, kImgToolBoxClosed);
    if (node->Image == kImgFolderOpen) setImage(node, kImgFolderClosed);
  }
  if (listener_) listener_->ExpandedChanged(node);
}

void ProjectTree::fillOnExpand(TreeNode* node) {
  if (node == m_ProjectsNode && node != m_RootNode.get()) return LoadProjectFolder(node);
  if (node == m_TestSetsNode && node != m_RootNode.get()) return UpdateTestSets();
  if (node == m_ProcessorsNode) return FillToolBox(node);
  const TreeNode* branch = BranchNode(node);
  if (branch == nullptr || branch == m_RootNode.get()) return;
  if (branch == m_ProjectsNode) {
    if (node->HasPlaceholder()) LoadProjectFolder(node);
  } else if (branch == m_TestSetsNode) {
    FillTestSet(node);
  } else if (branch == m_ProcessorsNode) {
    FillToolBox(node);
  }
}

bool ProjectTree::OnNotice(UINT msg) {
  if (msg != WM_TESTSETSCHANGED && msg != WM_TESTSETSAVED) return false;
  UpdateTestSets();
  return true;
}

// --- interaction ---------------------------------------------------------------------------------

TreeNode* ProjectTree::BranchNode(const TreeNode* node) const {
  if (node == nullptr || node->Parent == nullptr) return nullptr;
  const TreeNode* n = node;
  if (n->Parent->Parent == nullptr) return n->Parent;
  while (n->Parent->Parent != nullptr) n = n->Parent;
  return const_cast<TreeNode*>(n);
}

bool ProjectTree::isTestSet(const TreeNode* node) const {
  return node != nullptr && m_TestSetsNode != m_RootNode.get() && node->Parent == m_TestSetsNode;
}

TreeAction ProjectTree::NodeClick(TreeNode* node, int16_t shift) {
  if (node == nullptr) return {};
  if (node == m_RootNode.get()) return {TreeAction::ShowWorkspace, {}, {}, 0};
  const TreeNode* branch = BranchNode(node);
  if (node->Children.empty()) {
    if (branch == m_ProjectsNode && !IsFolderNode(node))
      return {TreeAction::LoadProject, node->Tag, {}, 0};
    // Only a picture shows something; an empty set is no picture.
    if (branch == m_TestSetsNode && !isTestSet(node))
      return {TreeAction::ShowItem, NodeFilePath(node), node->Parent->Text, shift};
    if (branch == m_ProcessorsNode) return {TreeAction::ProzAdd, node->Tag, {}, 0};
    return {};
  }
  SetExpanded(node, !node->Expanded);
  return {};
}

uint32_t ProjectTree::ContextMenuEntries(const TreeNode* node) const {
  const TreeNode* branch = BranchNode(node);
  const auto bits = [](std::initializer_list<int32_t> entries) {
    uint32_t mask = 0;
    for (int32_t e : entries) mask |= 1u << e;
    return mask;
  };
  if (branch == nullptr || branch == m_RootNode.get()) return 0;
  if (branch == m_ProjectsNode)
    return IsFolderNode(node) ? bits({kMenuDelete}) : bits({kMenuOpen, kMenuDelete});
  if (branch == m_TestSetsNode)
    return isTestSet(node) ? bits({kMenuEdit, kMenuDelete}) : bits({kMenuOpen});
  if (branch == m_ProcessorsNode) return IsFolderNode(node) ? 0 : bits({kMenuAdd, kMenuInfo});
  return 0;
}

TreeAction ProjectTree::MenuOpen(const TreeNode* node) const {
  const TreeNode* branch = BranchNode(node);
  if (branch == nullptr || branch == m_RootNode.get()) return {};
  if (branch == m_ProjectsNode) return {TreeAction::LoadProject, node->Tag, {}, 0};
  if (branch == m_TestSetsNode) return {TreeAction::ShowItem, node->Tag, node->Parent->Text, 0};
  return {};
}

TreeAction ProjectTree::MenuEdit(const TreeNode* node) const {
  if (node == nullptr) return {};
  return {TreeAction::EditTestSet, m_TestSetsFolder + node->Text + ".zks", {}, 0};
}

}  // namespace tree
