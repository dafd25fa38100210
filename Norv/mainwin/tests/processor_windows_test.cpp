// The processor search (by caption, from Edit/"Prozessor suchen", a left click placing the
// processor on the workspace) and the processor information window.
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>

#include "board/view/zkBoard.h"
#include "docs/processor_info.h"
#include "docs/processor_search.h"
#include "params_support.h"
#include "tree/view/nTree.h"

namespace mainwin::test {
namespace {

using plat::qt::testing::whenOpen;

TEST(ProcessorSearchRules, StarsAnchorTheTextAtTheStartOrTheEnd) {
  struct Case {
    const char* text;
    const char* caption;
    bool match;
  } cases[] = {
      {"", "Schwelle", true},          {"*", "Schwelle", true},        {"sch*", "Schwelle", true},
      {"sch*", "Bild Schwelle", false}, {"*LLE", "Schwelle", true},    {"*sch", "Schwelle", false},
      {"wel", "Schwelle", true},       {"welx", "Schwelle", false},    {"*we*", "Schwe*", true},
      {"*we*", "Schwelle", false},     {"s*e", "s*e", true},           {"s*e", "Schwelle", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(docs::MatchesSearch(c.text, c.caption), c.match) << c.text << " / " << c.caption;
}

QStringList captions(const QTreeWidget& list) {
  QStringList out;
  for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(0);
  return out;
}

// Clicks the list's item with that caption with a mouse button.
void click(QTreeWidget& list, const QString& caption, Qt::MouseButton button) {
  const QList<QTreeWidgetItem*> found = list.findItems(caption, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  const QPoint at = list.visualItemRect(found[0]).center();
  QTest::mouseClick(list.viewport(), button, {}, at);
}

TEST_F(MainWindowTest, TheSearchFindsProcessorsByCaptionAndALeftClickPlacesOne) {
  QAction* search = window->Item("mnuEditSearch");
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->shortcut(), QKeySequence("Ctrl+F"));
  search->trigger();
  auto* dialog = window->findChild<docs::ProcessorSearchDialog*>("frmSearchProc");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->StatusText(), "Bereit");

  dialog->SearchBox().setText("*");
  QTest::keyClick(&dialog->SearchBox(), Qt::Key_Return);
  EXPECT_EQ(captions(dialog->List()), (QStringList{"Anzeige", "Negation", "Schwelle", "Bild lesen"}))
      << "each match goes to the top";
  EXPECT_EQ(dialog->StatusText(), "4 Prozessor(en) gefunden");
  EXPECT_EQ(dialog->List().topLevelItem(3)->text(1), "Test\\Quellen\\");

  dialog->SearchBox().setText("NEG");
  QTest::keyClick(&dialog->SearchBox(), Qt::Key_Return);
  EXPECT_EQ(captions(dialog->List()), (QStringList{"Negation"}));
  screenshot(*dialog, "params_processor_search");

  dialog->SearchBox().setText("xyz");
  dialog->findChild<QPushButton*>("btnSearch")->click();
  EXPECT_EQ(dialog->List().topLevelItemCount(), 0);
  EXPECT_EQ(dialog->StatusText(), "0 Prozessor(en) gefunden");

  dialog->SearchBox().setText("e*");
  QTest::keyClick(&dialog->SearchBox(), Qt::Key_Return);
  EXPECT_EQ(captions(dialog->List()), QStringList{}) << "no caption begins with e";
  dialog->SearchBox().setText("*e");
  QTest::keyClick(&dialog->SearchBox(), Qt::Key_Return);
  EXPECT_EQ(captions(dialog->List()), (QStringList{"Anzeige", "Schwelle"}));

  ASSERT_EQ(window->WorkspaceWindow(), nullptr);
  click(dialog->List(), "Schwelle", Qt::RightButton);
  EXPECT_EQ(window->WorkspaceWindow(), nullptr) << "a right click adds nothing";
  click(dialog->List(), "Schwelle", Qt::LeftButton);
  ASSERT_NE(window->WorkspaceWindow(), nullptr) << "a new workspace takes the processor";
  const board::Board& b = window->WorkspaceWindow()->zkBoard1().State();
  ASSERT_EQ(b.BoxCount(), 1);
  EXPECT_EQ(b.box(1).FunID, kThresholdId);

  QTest::keyClick(&dialog->SearchBox(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  search->trigger();
  EXPECT_EQ(window->findChildren<docs::ProcessorSearchDialog*>().size(), 1) << "one instance serves all calls";
  EXPECT_EQ(captions(dialog->List()), (QStringList{"Anzeige", "Schwelle"})) << "the last search stays";
}

TEST_F(MainWindowTest, BoxesAddedFromTheSearchStandSideBySide) {
  window->Item("mnuEditSearch")->trigger();
  auto* dialog = window->findChild<docs::ProcessorSearchDialog*>("frmSearchProc");
  ASSERT_NE(dialog, nullptr);
  dialog->SearchBox().setText("*");
  QTest::keyClick(&dialog->SearchBox(), Qt::Key_Return);
  const QStringList names{"Bild lesen", "Negation", "Schwelle", "Anzeige", "Negation", "Schwelle", "Anzeige",
                          "Negation", "Schwelle", "Anzeige"};
  for (const QString& name : names) click(dialog->List(), name, Qt::LeftButton);
  ASSERT_NE(window->WorkspaceWindow(), nullptr);
  board::view::zkBoard& view = window->WorkspaceWindow()->zkBoard1();
  const board::Board& b = view.State();
  ASSERT_EQ(b.BoxCount(), names.size());
  const int visibleRight = view.picView()->width();
  for (int32_t k = 1; k <= b.BoxCount(); ++k) {
    const board::pbRect& f = b.box(k).Frame;
    EXPECT_LE(f.X2, visibleRight) << "box " << k << " stands inside the visible width";
    for (int32_t j = 1; j < k; ++j) {
      const board::pbRect& g = b.box(j).Frame;
      EXPECT_TRUE(f.X1 > g.X2 || g.X1 > f.X2 || f.Y1 > g.Y2 || g.Y1 > f.Y2) << "boxes " << j << " and " << k;
    }
    if (k > 1) {
      const board::pbRect& last = b.box(k - 1).Frame;
      EXPECT_TRUE((f.Y1 == last.Y1 && f.X1 > last.X2) || (f.Y1 > last.Y2 && f.X1 == b.box(1).Frame.X1))
          << "box " << k << " stands right of the last or starts the next row";
    }
  }
  EXPECT_GT(b.box(b.BoxCount()).Frame.Y1, b.box(1).Frame.Y2) << "the boxes fill more than one row";
  screenshot(*window, "mainwin_search_boxes_side_by_side");
}

TEST_F(MainWindowTest, TheProjectTreesSearchButtonShowsTheSearch) {
  Q_EMIT window->zkTree().ToolBarButton("btnSearch");
  auto* dialog = window->findChild<docs::ProcessorSearchDialog*>("frmSearchProc");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(MainWindowTest, TheSearchKeepsItsPlaceAndColumnsInTheLayoutStore) {
  {
    docs::ProcessorSearchDialog dialog(procdb::testing::smallTestingCatalogue(), {});
    dialog.List().setColumnWidth(0, 123);
    dialog.List().header()->sectionClicked(1);
    EXPECT_EQ(dialog.List().sortColumn(), 1);
  }
  EXPECT_EQ(settings.Get("SearchProc", "ListView1SortKey"), "1");
  docs::ProcessorSearchDialog again(procdb::testing::smallTestingCatalogue(), {});
  EXPECT_EQ(again.List().columnWidth(0), 123);
  EXPECT_EQ(again.List().sortColumn(), 1);
}

TEST_F(MainWindowTest, TheInformationWindowShowsWhereTheProcessorComesFrom) {
  auto catalogue = procdb::testing::smallTestingCatalogue();
  std::shared_ptr<procdb::zkProcessor> p = catalogue->Item(std::string_view(kSourceId));
  docs::ProcessorInfoWindow info(window.get());
  info.SetProcessor(p);
  EXPECT_EQ(info.windowTitle(), "Prozessorinformation");
  const std::pair<const char*, std::string> shown[] = {
      {"txtName", "Bild lesen"},       {"txtGUID", kSourceId},
      {"txtDLLName", "TestProcs.so"},  {"txtFktName", p->Funktion()->FKTname},
      {"txtDlgDLLName", "TestProcs.so"}, {"txtDlgFktName", "rfile"},
      {"txtToolBox", "Test\\Quellen\\"}};
  for (const auto& [box, value] : shown) {
    ASSERT_NE(info.Box(box), nullptr) << box;
    EXPECT_EQ(info.Box(box)->text().toStdString(), value) << box;
    EXPECT_TRUE(info.Box(box)->isReadOnly());
  }
  info.show();
  screenshot(info, "params_processor_info");
  info.move(77, 66);
  info.reject();
  EXPECT_EQ(settings.Get("Prozessorinformation", "Left"), std::to_string(77 * 15));
}

// The board's information request reaches the window through the workspace window's host.
TEST_F(MainWindowTest, ABoxAsksForItsProcessorInformation) {
  window->mnuFileNew_Click();
  board::view::zkBoard& board = window->WorkspaceWindow()->zkBoard1();
  board.Proz_Add(kNegateId);
  whenOpen([](QDialog* d) {
    auto* info = qobject_cast<docs::ProcessorInfoWindow*>(d);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Box("txtName")->text(), "Negation");
    d->reject();
  });
  QString fun = kNegateId;
  Q_EMIT board.ShowInfo(fun, board.State().box(1).Param);
  EXPECT_TRUE(messages.boxes.empty());
}

// A box whose identifier the catalogue does not hold asks for information: no window opens, and
// the common error report names the unset object (error 91) and the window's procedure.
TEST_F(MainWindowTest, AnIdentifierTheCatalogueDoesNotHoldIsReportedAsError91) {
  window->mnuFileNew_Click();
  board::view::zkBoard& board = window->WorkspaceWindow()->zkBoard1();
  board.Proz_Add(kNegateId);
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      d->reject();
    }
  });
  QString unknown = "0BADF00D-0000-0000-0000-000000000000";
  Q_EMIT board.ShowInfo(unknown, board.State().box(1).Param);
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            "Unerwarteter Fehler.\r\n\r\nObjektvariable nicht festgelegt, (91)\r\nin: <frmProcInfo::Processor>\r\n\r\n"
            "Bitte informieren Sie den Hersteller!");
}

}  // namespace
}  // namespace mainwin::test
