#pragma once
// The layout store's view of a dialog and of a list (zkSave's zkSaveForm and zkSaveListView) for
// Qt widgets: position and size in twips, the window state, column widths and the sort column.
#include <QTreeWidget>
#include <QWidget>

#include "Ostrakit/zkSave.h"

namespace docs {

class WidgetForm : public zkSaveForm {
 public:
  // sizable: the frame can be resized (its size is stored).
  WidgetForm(QWidget& w, bool sizable) : w_(w), sizable_(sizable) {}
  double Left() const override;
  void Left(double v) override;
  double Top() const override;
  void Top(double v) override;
  double Width() const override;
  void Width(double v) override;
  double Height() const override;
  void Height(double v) override;
  int32_t WindowState() const override;
  void WindowState(int32_t v) override;
  std::optional<int32_t> BorderStyle() const override { return sizable_ ? 2 : 3; }
  std::optional<bool> MinButton() const override { return false; }
  std::optional<bool> MaxButton() const override { return false; }
  double ScreenWidth() const override;
  double ScreenHeight() const override;

 private:
  QWidget& w_;
  bool sizable_;
};

// A list of columns; its name is the widget's object name. Sort key: the sort column, 0-based.
class TreeWidgetListView : public zkSaveListView {
 public:
  explicit TreeWidgetListView(QTreeWidget& list) : list_(list) {}
  std::string Name() const override { return list_.objectName().toStdString(); }
  int32_t ColumnCount() const override { return list_.columnCount(); }
  double ColumnWidth(int32_t column) const override;
  void ColumnWidth(int32_t column, double width) override;
  int32_t SortKey() const override { return list_.sortColumn() < 0 ? 0 : list_.sortColumn(); }
  void SortKey(int32_t key) override;

 private:
  QTreeWidget& list_;
};

}  // namespace docs
