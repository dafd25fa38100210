#pragma once
// One node of the project tree and the pictures the nodes show.
//
// Nodes have no keys: a node is found through the tree's members (root and branch nodes),
// through its parent and position, or by its text. What a node stands for follows from the
// branch that holds it and from its tag:
//   - file and folder nodes of the "Projekte" branch carry their full path as tag; a folder's
//     path ends with "/";
//   - tool-box nodes of the "Prozessoren" branch carry their tool-box path with a backslash
//     before and after every level ("\Test\Filter\"), processor nodes their function identifier;
//   - test-set nodes carry the set file's modification time (Stamp) instead of a text tag;
//     picture nodes the picture's location as the set file stores it.
// A node whose tag ends with a separator is a folder node (IsFolderNode).
// The placeholder child ":" marks a node whose children are read when it is first expanded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tree {

// Indexes into the tree's picture list. 3 and 6 are not used.
enum NodeImage : int32_t {
  kImgNone = 0,
  kImgProcessor = 1,       // processors branch and processor nodes; list column "Prozessor"
  kImgWorkspace = 2,       // workspace files
  kImgSampleEditor = 4,    // tool-bar button "btnStich"
  kImgTestSet = 5,
  kImgPicture = 7,         // pictures of a set; the placeholder under a set
  kImgSearch = 8,          // tool-bar button "btnSearch"
  kImgList = 9,            // tool-bar button "btnList"
  kImgTree = 10,           // tool-bar button "btnTree"
  kImgDelete = 11,         // tool-bar button "btnDelete"
  kImgFolderClosed = 12,   // projects and test-set branches, project folders
  kImgFolderOpen = 13,
  kImgRoot = 14,
  kImgToolBoxOpen = 15,    // also the list column "ToolBox"
  kImgToolBoxClosed = 16,
  kImgCount = 17,
};

inline constexpr const char* kPlaceholderText = ":";

using FileTime = std::filesystem::file_time_type;

struct TreeNode {
  std::string Text;
  std::string Tag;                // the text tag; empty for none
  std::optional<FileTime> Stamp;  // test-set nodes: the set file's modification time
  int32_t Image = kImgNone;
  bool Expanded = false;
  bool Sorted = false;            // children are kept in alphabetical order when added at the end
  TreeNode* Parent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> Children;

  int32_t ChildCount() const { return static_cast<int32_t>(Children.size()); }
  TreeNode* Child(int32_t i) const { return Children[static_cast<size_t>(i)].get(); }
  TreeNode* FirstChild() const { return Children.empty() ? nullptr : Children.front().get(); }
  // The position among the parent's children, from 0 (0 for the root).
  int32_t Row() const;
  bool IsPlaceholder() const { return Text == kPlaceholderText; }
  // True when the first child is the placeholder.
  bool HasPlaceholder() const { return FirstChild() != nullptr && FirstChild()->IsPlaceholder(); }
  // The texts from the root down to this node, joined by "\".
  std::string FullPath() const;
};

// True when the node's tag ends with "/" or "\" (a project folder or a tool box).
bool IsFolderNode(const TreeNode* node);

}  // namespace tree
