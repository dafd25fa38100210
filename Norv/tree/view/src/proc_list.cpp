#include "proc_list.h"

#include <QHeaderView>

#include "platform/paths.h"
#include "tree/node.h"
#include "tree/texts.h"
#include "tree/view/images.h"

namespace tree::view {

ProcListView::ProcListView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("ListView1");
  setColumnCount(2);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  QTreeWidgetItem* header = headerItem();
  header->setText(0, QString::fromStdString(GetResString(kTxtListColumnProcessor)));
  header->setText(1, QString::fromStdString(GetResString(kTxtListColumnToolBox)));
  header->setIcon(0, TreeImage(kImgProcessor));
  header->setIcon(1, TreeImage(kImgToolBoxOpen));
  this->header()->setSectionsClickable(true);
  setColumnWidth(0, 160);
}

bool ProcListItem::operator<(const QTreeWidgetItem& other) const {
  const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
  return plat::collate(text(column).toStdString(), other.text(column).toStdString()) < 0;
}

QString ProcListView::Key(const QTreeWidgetItem* item) {
  return item == nullptr ? QString() : item->data(0, Qt::UserRole).toString();
}

double ProcListView::ColumnWidth(int32_t column) const {
  return column >= 1 && column <= columnCount() ? columnWidth(column - 1) : 0;
}

void ProcListView::ColumnWidth(int32_t column, double width) {
  if (column >= 1 && column <= columnCount()) setColumnWidth(column - 1, static_cast<int>(width));
}

void ProcListView::SortKey(int32_t key) {
  if (key < 0 || key >= columnCount()) return;
  sortKey_ = key;
  sortItems(key, Qt::AscendingOrder);
}

}  // namespace tree::view
