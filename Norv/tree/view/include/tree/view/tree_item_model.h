#pragma once
// TreeItemModel: the project tree's nodes as a Qt item model for a QTreeView. One column; each
// index's internal pointer is its tree::TreeNode. The model follows the tree row by row through
// TreeListener; what the tree does to the view itself (expanding or collapsing a node, selecting
// one) comes out as the two signals, which the control applies to its view.
#include <QAbstractItemModel>

#include "tree/project_tree.h"

namespace tree::view {

class TreeItemModel : public QAbstractItemModel, public TreeListener {
  Q_OBJECT
 public:
  // Attaches itself to the tree as its listener; the tree must outlive the model.
  explicit TreeItemModel(ProjectTree& tree, QObject* parent = nullptr);
  ~TreeItemModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // Qt::DisplayRole the node's text, Qt::DecorationRole its picture, Qt::BackgroundRole the pale
  // highlight of the node marked as resting under the pointer.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The node of an index (null for the invalid index) and the index of a node.
  TreeNode* NodeAt(const QModelIndex& index) const;
  QModelIndex IndexOf(const TreeNode* node) const;

  // Marks the node the pointer rests on (the invalid index: none); the mark goes with its node.
  void SetHoverMark(const QModelIndex& index);
  QModelIndex HoverMark() const { return hoverMark_; }

 Q_SIGNALS:
  // The tree expanded or collapsed the node (to `expanded`).
  void expandRequested(const QModelIndex& index, bool expanded);
  // The tree selected the node (invalid: none).
  void selectRequested(const QModelIndex& index);

 private:
  void BeginInsert(TreeNode* parent, int32_t row) override;
  void EndInsert() override;
  void BeginRemove(TreeNode* parent, int32_t first, int32_t last) override;
  void EndRemove() override;
  void NodeChanged(TreeNode* node) override;
  void ExpandedChanged(TreeNode* node) override;
  void SelectionChanged(TreeNode* node) override;

  ProjectTree& tree_;
  QPersistentModelIndex hoverMark_;
};

}  // namespace tree::view
