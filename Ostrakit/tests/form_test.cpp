// zkForm on real list widgets and text panes.
#include <gtest/gtest.h>

#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <QTextBlock>
#include <QTreeWidget>

#include "Ostrakit/zkForm.h"
#include "gui_support.h"
#include "test_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;

QStringList rows(QListWidget& l) {
  QStringList out;
  for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
  return out;
}

void fill(QListWidget& l, const QStringList& items, std::initializer_list<int> selected = {}) {
  l.clear();
  l.setSelectionMode(QAbstractItemView::MultiSelection);
  l.addItems(items);
  for (int i : selected) l.item(i)->setSelected(true);
}

TEST(ListBoxes, CopyMoveDeleteAndSelection) {
  ot::app();
  zkForm f;
  QListWidget a, b;
  fill(a, {"x", "y", "z"}, {0, 2});
  fill(b, {"z"});
  f.Box_Copy(&a, &b, true);  // only the missing rows, and every selection cleared
  EXPECT_EQ(rows(b), (QStringList{"z", "x", "y"}));
  EXPECT_FALSE(f.Box_Sel(&a));

  fill(a, {"0", "1", "2", "3", "4"}, {1, 3});
  fill(b, {});
  f.Box_Move(&a, &b, false);
  EXPECT_EQ(rows(a), (QStringList{"0", "2", "4"}));
  EXPECT_EQ(rows(b), (QStringList{"1", "3"}));

  fill(a, {"0", "1", "2"}, {0, 2});
  f.Box_Del(&a);
  EXPECT_EQ(rows(a), QStringList{"1"});
  f.Box_Del(&a);  // nothing selected: nothing removed
  EXPECT_EQ(rows(a), QStringList{"1"});

  fill(a, {"a", "b", "c"}, {0, 2});
  zkValue multi = f.GetSelectedListItem(&a);
  ASSERT_TRUE(multi.isArray());
  EXPECT_EQ(multi.array()->uBound(1), 2);
  EXPECT_TRUE(multi.array()->getAt(0).isEmpty());
  EXPECT_EQ(multi.array()->getAt(1).toDouble(), 1);
  EXPECT_EQ(multi.array()->getAt(2).toDouble(), 3);
  a.setSelectionMode(QAbstractItemView::SingleSelection);
  EXPECT_EQ(f.GetSelectedListItem(&a).toDouble(), 1);
}

// Moving within one list (or between two views of one model) takes the rows there were at the
// start: the moved rows go to the end.
TEST(ListBoxes, MoveWithinOneListReorders) {
  ot::app();
  zkForm f;
  QListWidget a;
  fill(a, {"0", "1", "2", "3", "4"}, {1, 3});
  f.Box_Move(&a, &a, false);
  EXPECT_EQ(rows(a), (QStringList{"0", "2", "4", "1", "3"}));
  fill(a, {"0", "1", "2"});
  f.Box_Move(&a, &a, true);
  EXPECT_EQ(rows(a), (QStringList{"0", "1", "2"}));

  QStringListModel model(QStringList{"a", "b", "c"});
  QListView first, second;
  first.setModel(&model);
  second.setModel(&model);
  first.setSelectionMode(QAbstractItemView::MultiSelection);
  first.selectionModel()->select(model.index(0), QItemSelectionModel::Select);
  f.Box_Move(&first, &second, false);
  EXPECT_EQ(model.stringList(), (QStringList{"b", "c", "a"}));
}

TEST(ListBoxes, SortMovesWholeRowsStablyByCharacterCode) {
  ot::app();
  QTreeWidget t;
  t.setColumnCount(2);
  for (auto [k, v] : {std::pair{"b", "1"}, {"B", "2"}, {"a", "3"}, {"b", "4"}})
    t.addTopLevelItem(new QTreeWidgetItem(QStringList{k, v}));
  zkForm().Box_Sort(&t, 0);
  QStringList order;
  for (int i = 0; i < t.topLevelItemCount(); ++i)
    order << t.topLevelItem(i)->text(0) + t.topLevelItem(i)->text(1);
  EXPECT_EQ(order, (QStringList{"B2", "a3", "b1", "b4"}));
  EXPECT_EQ(ot::errorOf([&] { zkForm().Box_Sort(&t, 2); }).number(), errSubscript);
}

TEST(Captions, NumberedAfterTheWindowsOpen) {
  struct Case {
    std::vector<std::string> open;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "Bild"},
      {{"Text"}, "Bild"},
      {{"Bild"}, "Bild (2)"},
      {{"Bild", "Bild (2)"}, "Bild (3)"},
      {{"Bild", "Bild (5)", "Bild (2)"}, "Bild (6)"},
      {{"Bild", "Bild (x)"}, "Bild"},
      // A number of more digits than the windows counted so far is read all the same.
      {{"Bild", "Bild (9)", "Bild (10)"}, "Bild (11)"},
      {{"Bild", "Bild (12)", "Bild (3)"}, "Bild (13)"},
      // The window of the plain caption was closed: the first one left is a numbered one, whose
      // number is not given out again.
      {{"Bild (2)"}, "Bild (3)"},
      {{"Bild (3)", "Bild (2)"}, "Bild (4)"},
      {{"Bild (x)"}, "Bild (2)"},
      {{"Bild.bmp"}, "Bild (2)"},
      // One more than the largest number has no 32-bit number: the caption stays.
      {{"Bild", "Bild (2147483647)"}, "Bild"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zkForm().zkCaption(c.open, "Bild"), c.expected) << ::testing::PrintToString(c.open);
}

TEST(TextPanes, AppendedProtocolTextIsColouredAlone) {
  ot::app();
  QTextEdit pane;
  zkForm f;
  f.AddText2Ctrl(&pane, "plain\n");
  f.AddText2Ctrl(&pane, "rot\n", true, 192);
  f.AddText2Ctrl(&pane, "again");
  EXPECT_EQ(pane.toPlainText(), "plain\nrot\nagain");
  auto colourAt = [&pane](int block) {
    QTextBlock b = pane.document()->findBlockByNumber(block);
    return b.begin().fragment().charFormat().foreground().color();
  };
  EXPECT_EQ(colourAt(1), QColor(192, 0, 0));
  EXPECT_NE(colourAt(0), QColor(192, 0, 0));
  EXPECT_NE(colourAt(2), QColor(192, 0, 0));

  f.AddTextRTF(&pane, "");
  EXPECT_EQ(pane.toPlainText(), "");
}

TEST(Forms, CentringLimitsTheOffsetAndHalftoneIsACheckerboard) {
  ot::app();
  QWidget w;
  w.resize(100, 50);
  double offset = 2;
  zkForm().CenterFormToScreen(&w, offset);
  EXPECT_EQ(offset, 1);
  QRect s = w.screen()->geometry();
  EXPECT_EQ(w.frameGeometry().bottom(), s.bottom());

  QImage pattern = zkForm().GetHalftoneBrush().texture().toImage();
  ASSERT_EQ(pattern.size(), QSize(8, 8));
  EXPECT_NE(pattern.pixel(0, 0), pattern.pixel(1, 0));
  EXPECT_EQ(pattern.pixel(0, 0), pattern.pixel(1, 1));
}

}  // namespace
