// The control's tool bar and context menu: how they are built and what their entries do.
#include <QActionGroup>
#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QTreeView>

#include "platform/paths.h"
#include "proc_list.h"
#include "tree/texts.h"
#include "tree/view/images.h"
#include "tree/view/nTree.h"
#include "tree/view/tree_item_model.h"

namespace tree::view {

namespace {

struct ButtonSpec {
  const char* key;
  int32_t tip;
  int32_t image;
};

// In this order on the bar; the view buttons are its third and fourth buttons, counting the
// separators.
constexpr ButtonSpec kButtons[] = {
    {"btnSearch", kTxtSearch, kImgSearch}, {nullptr, 0, 0},
    {"btnTree", kTxtTreeView, kImgTree},   {"btnList", kTxtListView, kImgList},
    {nullptr, 0, 0},                       {"btnDelete", kTxtDelete, kImgDelete},
    {"btnStich", kTxtSampleEditor, kImgSampleEditor},
};

struct MenuEntry {
  int32_t caption;
  const char* tag;
};

// Entries 1 to 5 of the context menu.
constexpr MenuEntry kEntries[] = {
    {kTxtMenuOpen, "Open"}, {kTxtMenuEdit, "Edit"}, {kTxtDelete, "Delete"},
    {kTxtMenuAdd, "Add"},   {kTxtMenuInfo, "Info"},
};

}  // namespace

void nTree::BuildToolBar() {
  auto* views = new QActionGroup(this);
  views->setExclusive(true);
  for (const ButtonSpec& b : kButtons) {
    if (b.key == nullptr) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* a = toolBar_->addAction(TreeImage(b.image), QString());
    a->setObjectName(b.key);
    a->setData(QString(b.key));
    // A tip names the command without the menu text's accelerator mark.
    a->setToolTip(QString::fromStdString(GetResString(b.tip)).remove('&'));
    a->setEnabled(true);
    a->setVisible(true);
    if (b.image == kImgTree || b.image == kImgList) {
      a->setCheckable(true);
      views->addAction(a);
    }
    const QString key = b.key;
    connect(a, &QAction::triggered, this,
            [this, key] { trapped("ToolBar1_ButtonClick", [&] { ToolBar1_ButtonClick(key); }); });
  }
}

QAction* nTree::ToolButton(const QString& key) const {
  for (QAction* a : toolBar_->actions())
    if (a->objectName().compare(key, Qt::CaseInsensitive) == 0) return a;
  return nullptr;
}

void nTree::ToolBar1_ButtonClick(const QString& key) {
  const auto is = [&key](const char* k) { return key.compare(k, Qt::CaseInsensitive) == 0; };
  if (is("btnSearch"))
    Q_EMIT ToolBarButton("btnSearch");
  else if (is("btnTree"))
    setView(0);
  else if (is("btnList"))
    setView(1);
  else if (is("btnDelete"))
    tree_.Del_Node();
  else if (is("btnStich"))
    Q_EMIT ToolBarButton("btnStich");
}

void nTree::BuildContextMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName("mnuTree");
  menu_->setTitle("TreeMenü");
  menuEntries_[0] = menu_->addAction("Menü");
  menuSeparator_ = menu_->addSeparator();
  menuSeparator_->setVisible(false);
  for (int i = 1; i <= 5; ++i) {
    const MenuEntry& entry = kEntries[i - 1];
    QAction* a = menu_->addAction(QString::fromStdString(GetResString(entry.caption)));
    a->setData(QString(entry.tag));
    connect(a, &QAction::triggered, this, [this, i] { trapped("mnuM_Click", [&] { mnuM_Click(i); }); });
    menuEntries_[static_cast<size_t>(i)] = a;
  }
  menuEntries_[0]->setVisible(false);
}

void nTree::ShowContextMenu(const QModelIndex& index) {
  const uint32_t entries = tree_.ContextMenuEntries(itemModel_->NodeAt(index));
  if (entries != 0) showMenu(entries);
}

void nTree::showMenu(uint32_t entries) {
  for (int i = 1; i <= 5; ++i) mnuM(i)->setVisible((entries & (1u << i)) != 0);
  menu_->exec(QCursor::pos());
  // The menu took the release of the right press that showed it: that press is over, and Enter
  // acts again as a node click.
  m_DownButton = 0;
}

QString nTree::selectedFunId() const {
  if (m_View == 1) {
    const QTreeWidgetItem* item = listView_->currentItem();
    return item == nullptr ? QString() : ProcListView::Key(item);
  }
  const TreeNode* node = tree_.Selected();
  return node == nullptr ? QString() : QString::fromStdString(node->Tag);
}

void nTree::mnuM_Click(int index) {
  switch (index) {
    case kMenuOpen: raise(tree_.MenuOpen(tree_.Selected())); break;
    case kMenuEdit: raise(tree_.MenuEdit(tree_.Selected())); break;
    case kMenuDelete: tree_.Del_Node(); break;
    case kMenuAdd:
      if (const QString id = selectedFunId(); !id.isEmpty()) Q_EMIT ProzAdd(id);
      break;
    case kMenuInfo:
      if (const QString id = selectedFunId(); !id.isEmpty()) ShowInfo(id);
      break;
    default: break;
  }
}

}  // namespace tree::view
