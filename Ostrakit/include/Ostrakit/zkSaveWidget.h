#pragma once
// zkSave's window parts for Qt widgets: a form over any widget (position and size in twips, the
// window state, the frame) and a list view over a QTreeWidget (column widths, sort column).
// Positions are the frame's (QWidget::pos and move), so what is read is what is restored.
#include <QTreeWidget>
#include <QWidget>

#include "Ostrakit/zkSave.h"

namespace ostrakit {

class OSTRAKIT_API WidgetForm : public zkSaveForm {
 public:
  // sizable: the frame can be resized (its size is stored); minMax: it has the minimise and
  // maximise buttons (its state is stored too).
  WidgetForm(QWidget& w, bool sizable, bool minMax = false) : w_(w), sizable_(sizable), minMax_(minMax) {}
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
  std::optional<bool> MinButton() const override { return minMax_; }
  std::optional<bool> MaxButton() const override { return minMax_; }
  double ScreenWidth() const override;
  double ScreenHeight() const override;

 private:
  QWidget& w_;
  bool sizable_;
  bool minMax_;
};

// A list of columns; its name is the widget's object name. Sort key: the sort column, 0-based.
class OSTRAKIT_API TreeWidgetListView : public zkSaveListView {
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

}  // namespace ostrakit
