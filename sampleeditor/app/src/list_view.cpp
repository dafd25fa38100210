#include <QTreeWidget>

#include "sampleeditor/app/mListView.h"

namespace mListView {

int32_t GetSelectedIndex(const QTreeWidget* list) {
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->isSelected()) return i + 1;
  return 0;
}

void DeselectAll(QTreeWidget* list) { list->clearSelection(); }

}  // namespace mListView
