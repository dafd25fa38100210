// zkSave's window parts over real Qt widgets: what is stored is what comes back.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "Ostrakit/zkSaveWidget.h"
#include "gui_support.h"
#include "platform/settings.h"

using namespace ostrakit::testing;

namespace {

zkSave store(const std::string& app, zkSaveForm* form) {
  plat::DeleteSetting(app, "Layout");
  zkSave s;
  s.Application = app;
  s.Section = "Layout";
  s.Form = form;
  return s;
}

TEST(SaveWidget, FormPlaceSizeAndStateComeBack) {
  app();
  QWidget w;
  w.setGeometry(120, 90, 330, 210);
  w.show();
  ostrakit::WidgetForm form(w, true, true);
  zkSave s = store("OstrakitTestSaveWidget", &form);
  s.WritePosition();
  const QRect stored(w.pos(), w.size());

  w.move(10, 10);
  w.resize(200, 100);
  w.setWindowState(Qt::WindowMaximized);
  s.ReadPosition();
  w.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(QRect(w.pos(), w.size()), stored);

  // A fixed frame without buttons keeps its size and state out of the store.
  ostrakit::WidgetForm fixed(w, false);
  EXPECT_EQ(fixed.BorderStyle(), 3);
  EXPECT_EQ(fixed.MaxButton(), false);
  plat::DeleteSetting("OstrakitTestSaveWidget", "Layout");
}

TEST(SaveWidget, TreeColumnsAndSortColumnComeBack) {
  app();
  QTreeWidget list;
  list.setObjectName("lvItems");
  list.setColumnCount(3);
  list.setSortingEnabled(true);
  list.setColumnWidth(0, 80);
  list.setColumnWidth(1, 140);
  list.sortByColumn(2, Qt::AscendingOrder);
  ostrakit::TreeWidgetListView lv(list);
  zkSave s = store("OstrakitTestSaveWidgetList", nullptr);
  s.WriteListView(lv);

  list.setColumnWidth(0, 30);
  list.setColumnWidth(1, 30);
  list.sortByColumn(0, Qt::AscendingOrder);
  s.ReadListView(lv);
  EXPECT_EQ(list.columnWidth(0), 80);
  EXPECT_EQ(list.columnWidth(1), 140);
  EXPECT_EQ(list.sortColumn(), 2);
  plat::DeleteSetting("OstrakitTestSaveWidgetList", "Layout");
}

}  // namespace
