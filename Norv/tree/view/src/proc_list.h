#pragma once
// ListView1: the flat list of every processor in two columns, "Prozessor" and "ToolBox"; item
// key and tag (Qt::UserRole of column 0) are the function identifier. Its columns and sort key
// are what the owner keeps in its layout store.
#include <QTreeWidget>

#include "Ostrakit/zkSave.h"

namespace tree::view {

// A row of the list: its columns sort in the order of names for people, without regard to case.
class ProcListItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override;
};

class ProcListView : public QTreeWidget, public zkSaveListView {
 public:
  explicit ProcListView(QWidget* parent);

  // The function identifier of an item.
  static QString Key(const QTreeWidgetItem* item);

  // zkSaveListView: widths in pixels; the sort key is the sort column from 0.
  std::string Name() const override { return "ListView1"; }
  int32_t ColumnCount() const override { return columnCount(); }
  double ColumnWidth(int32_t column) const override;
  void ColumnWidth(int32_t column, double width) override;
  int32_t SortKey() const override { return sortKey_; }
  // Makes the column the sort column and sorts the items by it, ascending.
  void SortKey(int32_t key) override;

 private:
  int32_t sortKey_ = 0;
};

}  // namespace tree::view
