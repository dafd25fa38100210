// The control's parts, its layout and properties, and what it does for the tree as its host.
#include "tree/view/nTree.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QResizeEvent>
#include <QSet>
#include <QToolBar>
#include <QTreeView>
#include <cmath>

#include "engine/unexpected_error.h"
#include "platform/automation_error.h"
#include "proc_list.h"
#include "procdb/catalogue.h"
#include "tree/view/tree_item_model.h"

namespace tree::view {

nTree::nTree(QWidget* parent, std::string programFolder)
    : QWidget(parent), tree_(*this, std::move(programFolder)) {
  setObjectName("nTree");
  itemModel_ = new TreeItemModel(tree_, this);

  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setIconSize(QSize(16, 16));

  treeView_ = new QTreeView(this);
  treeView_->setObjectName("Tree1");
  treeView_->setModel(itemModel_);
  treeView_->setHeaderHidden(true);
  treeView_->setExpandsOnDoubleClick(false);
  treeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  treeView_->setSelectionMode(QAbstractItemView::SingleSelection);
  treeView_->setDragEnabled(false);
  treeView_->setMouseTracking(true);
  treeView_->setAnimated(false);
  treeView_->setUniformRowHeights(true);

  listView_ = new ProcListView(this);
  listView_->hide();

  projectWatcher_ = new QFileSystemWatcher(this);
  connect(projectWatcher_, &QFileSystemWatcher::directoryChanged, this,
          [this](const QString& folder) { projectFolderChanged(folder); });
  connect(treeView_, &QTreeView::expanded, this, [this](const QModelIndex& i) {
    tree_.SetExpanded(itemModel_->NodeAt(i), true);
    watchProjectFolders();
  });
  connect(treeView_, &QTreeView::collapsed, this,
          [this](const QModelIndex& i) { tree_.SetExpanded(itemModel_->NodeAt(i), false); });
  connect(treeView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { tree_.SelectionFromView(itemModel_->NodeAt(i)); });
  connect(itemModel_, &TreeItemModel::expandRequested, this,
          [this](const QModelIndex& i, bool on) { treeView_->setExpanded(i, on); });
  connect(itemModel_, &TreeItemModel::selectRequested, this,
          [this](const QModelIndex& i) { treeView_->setCurrentIndex(i); });
  connect(listView_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    trapped("ListView1_ColumnClick", [&] { listView_->SortKey(column); });
  });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const bool wasIn = old != nullptr && (old == this || isAncestorOf(old));
    const bool isIn = now != nullptr && (now == this || isAncestorOf(now));
    if (wasIn != isIn) Q_EMIT ActivatedChanged(isIn);
  });

  tmrArrowKey.setInterval(150);
  tmrArrowKey.setSingleShot(true);
  connect(&tmrArrowKey, &QTimer::timeout, this, [this] { m_ClickLock = false; });
  tmrHoverSelect.setInterval(700);
  tmrHoverSelect.setSingleShot(true);
  connect(&tmrHoverSelect, &QTimer::timeout, this, [this] { tmrHoverSelect_Timer(); });

  for (QObject* watched : {static_cast<QObject*>(treeView_), static_cast<QObject*>(treeView_->viewport()),
                           static_cast<QObject*>(listView_), static_cast<QObject*>(listView_->viewport())})
    watched->installEventFilter(this);

  BuildToolBar();
  BuildContextMenu();
  setView(0);
}

nTree::~nTree() {
  // Focus moves while the child widgets are torn down; the watcher must not reach this half-gone
  // control then.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  while (busyDepth_ > 0) SetBusy(false);
}

QTreeWidget* nTree::ListView1() const { return listView_; }

void nTree::setProcessorDatabase(std::shared_ptr<procdb::zkProcessors> processors,
                                 std::shared_ptr<procdb::zkToolBoxes> toolBoxes) {
  tree_.SetCatalogue(std::move(processors), std::move(toolBoxes));
}

void nTree::Tree_ini(const std::string& DataPath) {
  tree_.Tree_ini(DataPath);
  watchProjectFolders();
}

void nTree::watchProjectFolders() {
  QStringList folders;
  for (const auto& [folder, node] : tree_.ReadProjectFolders())
    folders.push_back(QString::fromStdString(folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder));
  const QStringList watched = projectWatcher_->directories();
  if (QSet<QString>(watched.begin(), watched.end()) == QSet<QString>(folders.begin(), folders.end())) return;
  if (!watched.isEmpty()) projectWatcher_->removePaths(watched);
  if (!folders.isEmpty()) projectWatcher_->addPaths(folders);
}

void nTree::projectFolderChanged(const QString& folder) {
  trapped("ProjectFolderChanged", [&] {
    const std::string changed = folder.toStdString() + "/";
    for (const auto& [path, node] : tree_.ReadProjectFolders())
      if (path == changed) {
        tree_.RefreshProjectFolder(node);
        break;
      }
    watchProjectFolders();
  });
}

QString nTree::ProjectTitle() const { return QString::fromStdString(tree_.ProjectTitle()); }
void nTree::setProjectTitle(const QString& title) { tree_.ProjectTitle(title.toStdString()); }

void nTree::setView(int32_t v) {
  if (v != 0 && v != 1) return;
  m_View = v;
  ToolButton("btnTree")->setChecked(v == 0);
  ToolButton("btnList")->setChecked(v == 1);
  if (v == 1 && listView_->topLevelItemCount() == 0) fillList();
  listView_->setVisible(v == 1);
  treeView_->setVisible(v == 0);
}

void nTree::fillList() {
  for (const ProcessorRow& row : tree_.ProcessorListRows()) {
    auto* item = new ProcListItem(listView_);
    item->setText(0, QString::fromStdString(row.Caption));
    item->setText(1, QString::fromStdString(row.ToolBox));
    item->setData(0, Qt::UserRole, QString::fromStdString(row.FunID));
  }
}

zkSaveListView& nTree::ProcList() { return *listView_; }

int32_t nTree::GetColumnWidth(int32_t Index) const {
  return static_cast<int32_t>(std::lround(listView_->ColumnWidth(Index)));
}

int32_t nTree::SetColumnWidth(int32_t Index, int32_t lWidth) {
  listView_->ColumnWidth(Index, lWidth);
  return GetColumnWidth(Index);
}

int16_t nTree::GetColumnCount() const { return static_cast<int16_t>(listView_->ColumnCount()); }

void nTree::ShowInfo(const QString& FunID) {
  const auto& processors = tree_.Processors();
  Q_EMIT ProcessorInfoRequested(processors ? processors->Item(std::string_view(FunID.toStdString()))
                                         : nullptr);
}

void nTree::Refresh() {
  UserControl_Resize();
  treeView_->viewport()->update();
}

void nTree::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UserControl_Resize();
}

void nTree::UserControl_Resize() {
  const int bar = toolBar_->sizeHint().height();
  toolBar_->setGeometry(0, 0, width(), bar);
  const QRect below(0, bar + 2, width(), std::max(0, height() - bar - 2));
  treeView_->setGeometry(below);
  listView_->setGeometry(below);
}

void nTree::Del_Node() { tree_.Del_Node(); }
void nTree::Del_TestSet(const QString& sTestSet) { tree_.Del_TestSet(sTestSet.toStdString()); }
void nTree::UpdateTestSets() { tree_.UpdateTestSets(); }
QString nTree::GetSelectedSet() const { return QString::fromStdString(tree_.GetSelectedSet()); }
QString nTree::GetSelectedSetFullPath() const {
  return QString::fromStdString(tree_.GetSelectedSetFullPath());
}
bool nTree::OnNotice(UINT msg) { return tree_.OnNotice(msg); }

// --- the tree's host ---------------------------------------------------------------------------

void nTree::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    --busyDepth_;
  }
}

void nTree::SendMessageString(UINT msg, const std::string& text) {
  Q_EMIT SendMessageStringRequested(msg, QString::fromStdString(text));
}

void nTree::ReportUnexpectedError(const std::string& description, int32_t number,
                                  const std::string& where) {
  engine::ShowUnexpectedError(description, number, where);
}

void nTree::trapped(const char* where, const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    const engine::ErrorInfo e = engine::CurrentError();
    engine::ShowUnexpectedError(e.description, e.number, std::string("nTree::") + where);
  }
}

void nTree::raise(const TreeAction& action) {
  const QString text = QString::fromStdString(action.Text);
  switch (action.kind) {
    case TreeAction::ShowItem: Q_EMIT ShowItem(text, QString::fromStdString(action.TestSet), action.Shift); break;
    case TreeAction::ProzAdd: Q_EMIT ProzAdd(text); break;
    case TreeAction::LoadProject: Q_EMIT LoadProject(text); break;
    case TreeAction::ShowWorkspace: Q_EMIT ShowWorkspace(text); break;
    case TreeAction::EditTestSet: Q_EMIT EditTestSet(text); break;
    case TreeAction::None: break;
  }
}

}  // namespace tree::view
