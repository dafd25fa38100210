#pragma once
// mListView: the editor's two helpers over its list views.
#include <cstdint>

class QTreeWidget;

namespace mListView {

// The position (from 1) of the first selected row in list order; 0 when none is selected.
int32_t GetSelectedIndex(const QTreeWidget* list);
// Clears the selection of every row.
void DeselectAll(QTreeWidget* list);

}  // namespace mListView
