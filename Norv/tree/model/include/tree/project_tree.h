#pragma once
// ProjectTree: the project tree's items and rules, without widgets. One root node (the program's
// name) holds three branches:
//   "Projekte"    the folders and workspace files (".zkp") of the data folder's "Projects"
//                 folder, read one folder at a time when a node is expanded;
//   "Stichproben" the sample sets (".zks") of the data folder's "TestSets" folder, each with the
//                 pictures its "Items" section names; brought in line with the folder on every
//                 expansion and on every test-set notice (OnNotice);
//   "Prozessoren" every processor of the catalogue under its tool boxes, tool boxes first, each
//                 group in alphabetical order without regard to case.
// The tree also decides what a click, a menu entry and the delete command mean (NodeClick,
// ContextMenuEntries, MenuOpen, Del_Node); the Qt control (tree/view/nTree.h) shows the nodes
// through its item model, drives these members and raises its events from the actions.
//
//   tree::ProjectTree t(host);
//   t.SetCatalogue(db.Processors, db.ToolBoxes);
//   t.Tree_ini(dataPath);          // once; the processors branch is filled one level deep
//
// Changes reach the view through TreeListener, always bracketed (Begin/End) so that an item
// model can follow row by row. Files are read and deleted here, through the platform layer;
// what only the program can do (the wait pointer, the program's message string, error reports,
// removing a picture from a set file) goes through TreeHost.
//
// Errors: members that read folders or files leave their errors to the caller as exceptions
// (plat::AutomationError, std::filesystem errors); the expand handling drops them, as the user
// can do nothing but try again. UpdateTestSets reports its own errors through the host.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dynlib.h"
#include "platform/messages.h"
#include "tree/node.h"

namespace procdb {
class zkProcessors;
class zkToolBoxes;
}  // namespace procdb

namespace tree {

// Sent after a sample set was deleted, and by the sample-set editor after it saved a set
// (WM_TESTSETSAVED), to every running workbench's message window; both make the tree read its
// test sets again.
inline constexpr UINT WM_TESTSETSCHANGED = 1086;
inline constexpr UINT WM_TESTSETSAVED = 1087;
// Caption of every running workbench's hidden message window, which takes the notices.
inline constexpr const char* kMessageWindowCaption =
    "Norvalis Messages F77BD810-5557-11d3-9B5B-16E619000000";
// How long a notice waits for each window that is to take it.
inline constexpr unsigned kNoticeTimeoutMs = 5000;
// Application and key of the setting that chooses the data folder.
inline constexpr const char* kApplication = "Norvalis2";

// Follows the tree's changes. Rows count from 0 among the parent's children.
class TreeListener {
 public:
  virtual ~TreeListener() = default;
  // One node is inserted at `row` under `parent` between the two calls.
  virtual void BeginInsert(TreeNode* parent, int32_t row) = 0;
  virtual void EndInsert() = 0;
  // The children first..last of `parent` (with everything below them) go between the two calls.
  virtual void BeginRemove(TreeNode* parent, int32_t first, int32_t last) = 0;
  virtual void EndRemove() = 0;
  // A node's image or text changed.
  virtual void NodeChanged(TreeNode* node) = 0;
  // A node was expanded or collapsed by the tree itself (after its filling).
  virtual void ExpandedChanged(TreeNode* node) = 0;
  // The tree selected a node (null: none).
  virtual void SelectionChanged(TreeNode* node) = 0;
};

// What the tree asks of the program that holds it.
class TreeHost {
 public:
  virtual ~TreeHost() = default;
  // The wait pointer while files are deleted.
  virtual void SetBusy(bool busy) { (void)busy; }
  // A workspace file (its path) or a project folder (its path ending in "/") was deleted from the
  // projects branch: the program forgets it where it keeps it (the recent-files list).
  virtual void ProjectDeleted(const std::string& path) { (void)path; }
  // The program's message string: stores `text` where every running workbench can read it and
  // sends `msg` to their message windows. Asked after a sample set was deleted.
  virtual void SendMessageString(UINT msg, const std::string& text) = 0;
  // Shows the program's common error report for a failure in `where` ("nTree::UpdateTestSets").
  virtual void ReportUnexpectedError(const std::string& description, int32_t number,
                                     const std::string& where) = 0;
  // Removes one picture from the sample-set file: the `occurrence`-th (from 1) entry of the
  // "Items" section whose location equals `location`, with its description and its class in
  // every region; the entries after it move up. Raises an exception with the reason when the
  // file cannot be read or written.
  virtual void RemovePicture(const std::string& setFile, const std::string& location,
                             int32_t occurrence) = 0;
};

// The host's wait pointer for one scope.
class BusyPointer {
 public:
  explicit BusyPointer(TreeHost& host) : host_(host) { host_.SetBusy(true); }
  ~BusyPointer() { host_.SetBusy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  TreeHost& host_;
};

// An event for the tree's owner, as a click or a menu entry asks for it.
struct TreeAction {
  enum Kind {
    None,
    ShowItem,       // Text: the picture file, TestSet: the set's name, Shift: the shift state
    ProzAdd,        // Text: the processor's function identifier
    LoadProject,    // Text: the workspace file's full path
    ShowWorkspace,  // Text: empty
    EditTestSet,    // Text: the set file's full path
  };
  Kind kind = None;
  std::string Text;
  std::string TestSet;
  int16_t Shift = 0;
};

// Entries of the context menu, as bits of ContextMenuEntries (1 << entry).
enum MenuEntry : int32_t { kMenuOpen = 1, kMenuEdit = 2, kMenuDelete = 3, kMenuAdd = 4, kMenuInfo = 5 };

// One row of the processor list: identifier, caption and tool-box path without its closing
// backslash.
struct ProcessorRow {
  std::string FunID;
  std::string Caption;
  std::string ToolBox;
};

class ProjectTree {
 public:
  // The host must outlive the tree. programFolder takes the two folders when the data folder
  // does not exist.
  explicit ProjectTree(TreeHost& host, std::string programFolder = plat::programFolder());
  ~ProjectTree();
  ProjectTree(const ProjectTree&) = delete;
  ProjectTree& operator=(const ProjectTree&) = delete;

  // The catalogue and its tool-box tree; read, never changed. Set before Tree_ini.
  void SetCatalogue(std::shared_ptr<procdb::zkProcessors> processors,
                    std::shared_ptr<procdb::zkToolBoxes> toolBoxes);
  const std::shared_ptr<procdb::zkProcessors>& Processors() const { return processors_; }
  // Not owned; null for none.
  void SetListener(TreeListener* listener) { listener_ = listener; }

  // Builds the tree under the data folder (without closing separator): the folders "Projects"
  // and "TestSets" are created when missing (under the program folder when the data folder
  // itself is missing; the setting that names it is kept); the root, the three
  // branches with placeholders where there is something to read, and the processors branch
  // expanded one level. A folder that cannot be created raises error 75 before any node is made.
  void Tree_ini(const std::string& dataPath);

  // The root node's text; empty while there is no root.
  std::string ProjectTitle() const;
  void ProjectTitle(const std::string& title);

  TreeNode* Root() const { return m_RootNode.get(); }
  TreeNode* ProjectsNode() const { return m_ProjectsNode; }
  TreeNode* TestSetsNode() const { return m_TestSetsNode; }
  TreeNode* ProcessorsNode() const { return m_ProcessorsNode; }
  // The two folders with their closing "/"; the data folder the tree was built for.
  const std::string& ProjectsFolder() const { return m_ProjectsFolder; }
  const std::string& TestSetsFolder() const { return m_TestSetsFolder; }
  const std::string& DataPath() const { return dataPath_; }

  // The selected node (null: none). Select tells the listener.
  TreeNode* Selected() const { return selected_; }
  void Select(TreeNode* node);
  // The view reports the user's selection; nothing is told back.
  void SelectionFromView(TreeNode* node) { selected_ = node; }

  // Expands or collapses a node. Expanding switches a closed folder or tool-box picture to the
  // open one and fills the node on demand (the "Projekte" node is read anew every time, the
  // "Stichproben" node brought in line with its folder, other nodes read while they hold their
  // placeholder); a failure while filling is dropped. Collapsing switches the picture back.
  void SetExpanded(TreeNode* node, bool expanded);

  // --- the processors branch ---
  // Replaces the placeholder of a processors-branch node by its sub tool boxes and processors.
  // Does nothing when the node holds no placeholder. An unknown tool-box path raises error 9.
  void FillToolBox(TreeNode* node);
  // Adds a child at its sorted place: folders (tool boxes) before other nodes, each group in
  // alphabetical order without regard to case; a text equal to an existing one goes before it.
  TreeNode* AddSortedNode(TreeNode* parent, const std::string& text, bool folder);
  // One row per processor of the catalogue, in catalogue order.
  std::vector<ProcessorRow> ProcessorListRows() const;

  // --- the projects and test-set branches ---
  // Reads a projects-branch node's folder anew: sub-folders (without dot-folders) first, then
  // the workspace files, each in alphabetical order without regard to case.
  void LoadProjectFolder(TreeNode* node);
  // Brings a projects-branch node that has been read in line with its folder, as after a save
  // into it: entries that appeared are added in their places, vanished ones removed; the others
  // keep their nodes, children and state. A node still holding its placeholder is left alone.
  void RefreshProjectFolder(TreeNode* node);
  // The projects-branch nodes that have been read, with their folders (closing "/"): what a view
  // watches so that it can refresh them.
  std::vector<std::pair<std::string, TreeNode*>> ReadProjectFolders() const;
  // Brings the test-set branch in line with the test-set folder: new sets are added (collapsed,
  // with a placeholder), vanished ones removed, changed ones collapsed and emptied so that their
  // pictures are read again; unchanged sets stay as they are. Reports its errors to the host.
  void UpdateTestSets();
  // Replaces a test set's placeholder by its pictures ("Items" values in line order).
  void FillTestSet(TreeNode* node);
  // The full path of a picture node's file: a location with a drive letter or a full path of
  // this system as stored, any other below the data folder.
  std::string NodeFilePath(const TreeNode* node) const;
  // The selected test set's name and its file's full path; empty when no test set is selected.
  std::string GetSelectedSet() const;
  std::string GetSelectedSetFullPath() const;
  // The set file of the set node (or of the set that holds a picture node).
  std::string SetFile(const std::string& setName) const;

  // --- deleting ---
  // Asks and deletes what the selected node stands for: a workspace file, a project folder, a
  // sample set, or a picture's entry in its set. Other nodes: nothing is asked. OK deletes what
  // the question named, also when the selection moved while it was up; what went meanwhile is
  // not deleted.
  void Del_Node();
  // Removes the set's node and file and sends WM_TESTSETSCHANGED to every running workbench;
  // nothing when no set of that name (without regard to case) is in the branch. A file that
  // cannot be deleted is reported ("Fehler beim Löschen: ...") and the node stays. True when the
  // set is gone.
  bool Del_TestSet(const std::string& setName);
  // Deletes the node's workspace file or folder (with its content) and removes the node; a
  // failure is reported ("Fehler beim Löschen: ...") and the node stays.
  void Del_Project(TreeNode* node);

  // The test-set notices of the program's message window: WM_TESTSETSCHANGED and
  // WM_TESTSETSAVED run UpdateTestSets and give true; other messages give false.
  bool OnNotice(UINT msg);

  // --- interaction ---
  // The branch node above a node (the root for a branch node); null for the root and for null.
  TreeNode* BranchNode(const TreeNode* node) const;
  // A node click: the root asks for the workspace window; a workspace file, a picture or a
  // processor gives its event; any other node with children is toggled (and nothing raised).
  TreeAction NodeClick(TreeNode* node, int16_t shift);
  // Which context-menu entries a node shows (bit 1 << MenuEntry); 0: no menu.
  uint32_t ContextMenuEntries(const TreeNode* node) const;
  // Entry "&Öffnen" on a node: the workspace file to load, or the picture (its location as
  // stored) with shift 0.
  TreeAction MenuOpen(const TreeNode* node) const;
  // Entry "&Bearbeiten" on a test-set node.
  TreeAction MenuEdit(const TreeNode* node) const;

 private:
  TreeNode* addNode(TreeNode* parent, int32_t row, std::string text, int32_t image,
                    std::string tag = {});
  // Adds at the end, or at the sorted place when the parent keeps its children sorted.
  TreeNode* appendNode(TreeNode* parent, std::string text, int32_t image, std::string tag = {});
  TreeNode* addPlaceholder(TreeNode* parent, int32_t image);
  void removeNode(TreeNode* node);
  void clearChildren(TreeNode* node);
  void setImage(TreeNode* node, int32_t image);
  // Collapses a test set, drops its pictures and gives it a placeholder.
  void resetTestSet(TreeNode* node);
  void updateTestSets();
  TreeNode* testSetNode(const std::string& name) const;
  bool isTestSet(const TreeNode* node) const;
  void fillOnExpand(TreeNode* node);
  void removePicture(TreeNode* picture);
  // The picture's place among the entries of its set that name the same location, from 1.
  int32_t occurrenceOf(const TreeNode* picture) const;
  // The node of the projects branch whose tag is the path, and the `occurrence`-th picture of
  // the set with the location, as the tree holds them now; null when there is none.
  TreeNode* projectNode(const std::string& path) const;
  TreeNode* pictureNode(const std::string& setName, const std::string& location, int32_t occurrence) const;

  TreeHost& host_;
  std::string programFolder_;
  TreeListener* listener_ = nullptr;
  std::shared_ptr<procdb::zkProcessors> processors_;
  std::shared_ptr<procdb::zkToolBoxes> toolBoxes_;

  std::unique_ptr<TreeNode> m_RootNode;
  TreeNode* m_ProjectsNode = nullptr;
  TreeNode* m_TestSetsNode = nullptr;
  TreeNode* m_ProcessorsNode = nullptr;
  std::string m_ProjectsFolder;
  std::string m_TestSetsFolder;
  std::string dataPath_;
  TreeNode* selected_ = nullptr;
};

}  // namespace tree
