#pragma once
// nTree: the project tree control, a plain Qt widget that the main window docks in its
// "Projektexplorer" bar. It shows the data folder's projects and sample sets and the catalogue's
// processors in one tree (ProjectTree through TreeItemModel), or all processors in a flat list
// (View 1); a tool bar switches the views and offers search, delete and the sample-set editor; a
// context menu opens, edits, deletes, adds and describes what a node stands for; processors are
// dragged out of either view as plain text holding their function identifier (the board's drop
// target places them). A node the pointer rests on for a while is marked with a pale highlight; it
// is not selected, so what the user chose by a click or a key stays what the commands act on.
//
// What the control asks of its owner goes out as signals; the owner connects them:
//   ShowItem(File, TestSet, Shift)  show the picture File (full path from a click, the location as
//                                   the set stores it from the menu) of set TestSet; Shift is the
//                                   click's shift state (1 Shift, 2 Ctrl, 4 Alt), 0 from the menu
//   ProzAdd(Fun)                    add processor Fun to the open workspace's board
//   LoadProject(sProject)           open the workspace file
//   ToolBarButton(sButton)          "btnSearch": the processor search; "btnStich": the sample-set
//                                   editor for GetSelectedSetFullPath()
//   ShowWorkspace(sWorkSpace)       bring the workspace window forward (the text is empty)
//   EditTestSet(sTestSet)           edit the set file in the sample-set editor
//   ProcessorInfoRequested(p)       show the processor information window modally, owned by the
//                                   main window, for p (null when the catalogue does not hold the
//                                   identifier)
//   ActivatedChanged(active)        the focus entered (true) or left the control: the docking
//                                   bar's Activated
//   SendMessageStringRequested(msg, text)
//                                   the program's SendMessageString (after a set was deleted)
// All signals are raised on the program's thread, synchronously.
//
// What the owner calls: setProcessorDatabase, then Tree_ini(data folder) once at start-up; View
// and ProcList from and to its layout store; UpdateTestSets when WM_TESTSETSCHANGED (1086) or
// WM_TESTSETSAVED (1087) reaches its message window (OnNotice does the test); Del_Node from its
// delete command; Refresh after saving a workspace.
//
// Unexpected errors of the control's handlers are shown through the program's common error
// report (engine::ShowUnexpectedError), naming "nTree::<handler>".
#include <QFileSystemWatcher>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Ostrakit/zkSave.h"
#include "platform/dynlib.h"
#include "tree/project_tree.h"

class QAction;
class QDrag;
class QMenu;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace procdb {
class zkProcessor;
class zkProcessors;
class zkToolBoxes;
}  // namespace procdb

namespace tree::view {

class TreeItemModel;
class ProcListView;

class nTree : public QWidget, private TreeHost {
  Q_OBJECT
 public:
  // programFolder takes the projects and test-set folders when the data folder is missing.
  explicit nTree(QWidget* parent = nullptr, std::string programFolder = plat::programFolder());
  ~nTree() override;

  // The catalogue and its tool boxes; set before Tree_ini.
  void setProcessorDatabase(std::shared_ptr<procdb::zkProcessors> processors,
                            std::shared_ptr<procdb::zkToolBoxes> toolBoxes);
  // Builds the tree for the data folder (without closing separator); errors (a folder that cannot
  // be created) go to the caller.
  void Tree_ini(const std::string& DataPath);

  QString ProjectTitle() const;
  void setProjectTitle(const QString& title);
  // 0 the tree, 1 the processor list (filled the first time it is shown); other values change
  // nothing.
  int32_t View() const { return m_View; }
  void setView(int32_t v);
  // The processor list, for the owner's layout store (columns "ListView1" + number, sort key).
  zkSaveListView& ProcList();
  // Column widths of the list in pixels, columns from 1.
  int32_t GetColumnWidth(int32_t Index) const;
  int32_t SetColumnWidth(int32_t Index, int32_t lWidth);
  int16_t GetColumnCount() const;
  // Asks the owner to show the processor information for the identifier.
  void ShowInfo(const QString& FunID);
  // Lays the control out again and repaints the tree.
  void Refresh();
  void UserControl_Resize();
  WId hwnd() { return winId(); }

  // The members of the projects and test-set branches.
  void Del_Node();
  void Del_TestSet(const QString& sTestSet);
  void UpdateTestSets();
  QString GetSelectedSet() const;
  QString GetSelectedSetFullPath() const;
  // WM_TESTSETSCHANGED and WM_TESTSETSAVED read the test sets again (true); other messages false.
  bool OnNotice(UINT msg);

  // The items and rules, and the parts of the control (for the owner's layout and for tests).
  ProjectTree& Model() { return tree_; }
  TreeItemModel& ItemModel() { return *itemModel_; }
  QToolBar* ToolBar1() const { return toolBar_; }
  QTreeView* Tree1() const { return treeView_; }
  QTreeWidget* ListView1() const;
  QMenu* mnuTree() const { return menu_; }
  // The entry `index` (0..5) of the context menu and the tool-bar action with the key.
  QAction* mnuM(int index) const { return menuEntries_[static_cast<size_t>(index)]; }
  QAction* ToolButton(const QString& key) const;

  // Runs a drag that the control started, allowing the given effects (copy only), and returns
  // the effect; the default runs the system's drag (QDrag::exec). Tests put their own drop in
  // its place.
  using DragRunner = std::function<Qt::DropAction(QDrag&, Qt::DropActions)>;
  void setDragRunner(DragRunner runner) { dragRunner_ = std::move(runner); }

 Q_SIGNALS:
  void ShowItem(const QString& File, const QString& TestSet, int16_t Shift);
  void ProzAdd(const QString& Fun);
  void LoadProject(const QString& sProject);
  void ToolBarButton(const QString& sButton);
  void ShowWorkspace(const QString& sWorkSpace);
  void EditTestSet(const QString& sTestSet);
  void ProcessorInfoRequested(std::shared_ptr<procdb::zkProcessor> processor);
  void ActivatedChanged(bool active);
  void SendMessageStringRequested(uint msg, const QString& text);
  // A workspace file or a project folder (its path ending in "/") was deleted.
  void ProjectFileDeleted(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // TreeHost
  void SetBusy(bool busy) override;
  void ProjectDeleted(const std::string& path) override { Q_EMIT ProjectFileDeleted(QString::fromStdString(path)); }
  void SendMessageString(UINT msg, const std::string& text) override;
  void ReportUnexpectedError(const std::string& description, int32_t number,
                             const std::string& where) override;
  void RemovePicture(const std::string& setFile, const std::string& location,
                     int32_t occurrence) override;

  void BuildToolBar();
  void BuildContextMenu();
  // Runs a handler and shows an unexpected error as the common report for "nTree::<where>".
  void trapped(const char* where, const std::function<void()>& handler);
  void raise(const TreeAction& action);

  // Tree view and list view input.
  bool treeMouse(QEvent* event);
  bool treeKey(QEvent* event);
  bool listMouse(QEvent* event);
  bool listKey(QEvent* event);
  void NodeClick(const QModelIndex& index);
  void EndDrag();
  // The pointer rested on the hover node long enough: it is marked. endHover forgets the hover
  // node, stops the timer and takes the mark away (the pointer left the tree or its nodes).
  void tmrHoverSelect_Timer();
  void endHover();
  bool beyondDragDistance(QPoint at) const;
  // Starts a drag of the text (a function identifier) from the view; EndDrag when it is over.
  void startDrag(QWidget* source, const QString& text);

  // Context menu and tool bar.
  void ShowContextMenu(const QModelIndex& index);
  void showMenu(uint32_t entries);
  void mnuM_Click(int index);
  void ToolBar1_ButtonClick(const QString& key);
  QString selectedFunId() const;
  void fillList();
  // The folders of the projects branch that have been read are watched: a workspace saved into
  // one, from this program or another, appears at once, and one deleted goes.
  void watchProjectFolders();
  void projectFolderChanged(const QString& folder);

  ProjectTree tree_;
  QFileSystemWatcher* projectWatcher_ = nullptr;
  TreeItemModel* itemModel_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QTreeView* treeView_ = nullptr;
  ProcListView* listView_ = nullptr;
  QMenu* menu_ = nullptr;
  std::array<QAction*, 6> menuEntries_{};
  QAction* menuSeparator_ = nullptr;
  QTimer tmrArrowKey;
  QTimer tmrHoverSelect;
  DragRunner dragRunner_;

  int32_t m_View = 0;
  QPersistentModelIndex m_DragNode;
  QPersistentModelIndex m_HoverNode;
  QPersistentModelIndex pressedNode_;  // the node a left press went down on, until a drag starts
  QString pressedListKey_;             // the list item a left press went down on ("" empty space)
  bool m_DragArmed = false;
  int16_t m_LastShift = 0;
  int16_t m_DownButton = 0;
  float m_DownX = 0;
  float m_DownY = 0;
  bool m_ClickLock = false;
  int busyDepth_ = 0;
};

}  // namespace tree::view
