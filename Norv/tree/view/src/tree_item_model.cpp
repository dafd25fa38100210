#include "tree/view/tree_item_model.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include "tree/view/images.h"

namespace tree::view {

TreeItemModel::TreeItemModel(ProjectTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {
  tree_.SetListener(this);
}

TreeItemModel::~TreeItemModel() { tree_.SetListener(nullptr); }

TreeNode* TreeItemModel::NodeAt(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TreeItemModel::IndexOf(const TreeNode* node) const {
  if (node == nullptr) return {};
  return createIndex(node->Row(), 0, const_cast<TreeNode*>(node));
}

QModelIndex TreeItemModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  if (!parent.isValid()) return row == 0 && tree_.Root() ? createIndex(0, 0, tree_.Root()) : QModelIndex();
  const TreeNode* p = NodeAt(parent);
  if (row >= p->ChildCount()) return {};
  return createIndex(row, 0, p->Child(row));
}

QModelIndex TreeItemModel::parent(const QModelIndex& child) const {
  const TreeNode* node = NodeAt(child);
  return node == nullptr ? QModelIndex() : IndexOf(node->Parent);
}

int TreeItemModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return tree_.Root() ? 1 : 0;
  return NodeAt(parent)->ChildCount();
}

int TreeItemModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TreeItemModel::data(const QModelIndex& index, int role) const {
  const TreeNode* node = NodeAt(index);
  if (node == nullptr) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(node->Text);
  if (role == Qt::DecorationRole && node->Image != kImgNone) return TreeImage(node->Image);
  if (role == Qt::BackgroundRole && hoverMark_.isValid() && index == hoverMark_) {
    QColor pale = QGuiApplication::palette().color(QPalette::Highlight);
    pale.setAlpha(70);
    return QBrush(pale);
  }
  return {};
}

void TreeItemModel::SetHoverMark(const QModelIndex& index) {
  if (index == hoverMark_) return;
  const QModelIndex before = hoverMark_;
  hoverMark_ = index;
  if (before.isValid()) Q_EMIT dataChanged(before, before, {Qt::BackgroundRole});
  if (index.isValid()) Q_EMIT dataChanged(index, index, {Qt::BackgroundRole});
}

Qt::ItemFlags TreeItemModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TreeItemModel::BeginInsert(TreeNode* parent, int32_t row) { beginInsertRows(IndexOf(parent), row, row); }
void TreeItemModel::EndInsert() { endInsertRows(); }
void TreeItemModel::BeginRemove(TreeNode* parent, int32_t first, int32_t last) {
  beginRemoveRows(IndexOf(parent), first, last);
}
void TreeItemModel::EndRemove() { endRemoveRows(); }

void TreeItemModel::NodeChanged(TreeNode* node) {
  const QModelIndex i = IndexOf(node);
  Q_EMIT dataChanged(i, i);
}

void TreeItemModel::ExpandedChanged(TreeNode* node) { Q_EMIT expandRequested(IndexOf(node), node->Expanded); }
void TreeItemModel::SelectionChanged(TreeNode* node) { Q_EMIT selectRequested(IndexOf(node)); }

}  // namespace tree::view
