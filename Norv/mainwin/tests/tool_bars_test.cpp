// Tool bars 1 and 2, the View/ZizuziZedidar submenu, the copies between tool bar 2 and a scatter
// view, and the scatter-view bar.
#include <QMdiSubWindow>
#include <QToolBar>

#include "docs/picture_window.h"
#include "doc_fakes.h"
#include "mainwin/watch_bar.h"
#include "test_support.h"
#include "tree/view/nTree.h"

namespace mainwin::test {
namespace {

using ToolBars = MainWindowTest;

TEST_F(ToolBars, ToolBarOneHoldsTwentyPositionsWithTheirKeysAndPictures) {
  const std::vector<std::pair<const char*, int>> expected = {
      {"New", 1},   {"Open", 2},   {"Save", 3},   {"SaveAS", 4}, {"", 0},        {"Print", 14}, {"", 0},
      {"Cut", 5},   {"Copy", 6},   {"Paste", 7},  {"", 0},       {"Undo", 15},   {"", 0},       {"Delete", 8},
      {"SetEdit", 25}, {"", 0},    {"ScriptGo", 23}, {"LifeGrab", 43}, {"Stop", 24}, {"StopCurProc", 50}};
  ASSERT_EQ(window->ToolBar1().actions().size(), 20);
  for (int pos = 1; pos <= 20; ++pos) {
    QAction* a = window->ToolBar1Button(pos);
    const auto& [key, pic] = expected[static_cast<size_t>(pos - 1)];
    EXPECT_EQ(a->isSeparator(), *key == '\0') << pos;
    EXPECT_EQ(a->objectName().toStdString(), key) << pos;
    EXPECT_EQ(MainWindow::Picture(a), pic) << pos;
    EXPECT_TRUE(a->isVisible()) << pos;
  }
  screenshot(*window, "mainwin_tool_bars");
}

TEST_F(ToolBars, ToolBarOneEditButtonsReachTheCurrentDocumentWindowWhateverTheLetterCase) {
  auto* doc = new RecordingDocWindow(docs::DocKind::TxtOut, *window);
  window->AddDocWindow(doc)->show();
  window->SetActiveDocWindow(doc);
  window->zkTree().setFocus();
  for (const char* key : {"cut", "COPY", "Paste", "undo", "nothing"}) window->ToolBar1_ButtonClick(key);
  using E = docs::EditCommand;
  EXPECT_EQ(doc->edits, (std::vector<E>{E::Cut, E::Copy, E::Paste, E::Undo}));
}

TEST_F(ToolBars, SaveCutAndPrintWaitForADocumentOrTheProtocolPane) {
  // Menu items and tool bar 1 buttons: Save, Save As, Print, Cut.
  const auto offered = [this] {
    std::vector<bool> on;
    for (const char* item : {"mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuEditCut"}) on.push_back(enabled(item));
    for (int position : {kPosSave, kPosSaveAs, kPosPrint, kPosCut}) on.push_back(buttonEnabled(position));
    return on;
  };
  const std::vector<bool> none(8, false), all(8, true);
  const std::vector<bool> pane{false, false, true, true, false, false, true, true};
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->zkTree().setFocus();
  QApplication::processEvents();
  EXPECT_EQ(offered(), none) << "no document";

  QTest::mouseClick(window->ProtocolPane().viewport(), Qt::LeftButton);
  EXPECT_EQ(offered(), pane) << "the protocol pane has the focus";
  window->zkTree().setFocus();
  QApplication::processEvents();
  EXPECT_EQ(offered(), none);

  QTest::mouseClick(window->ToolBar1().widgetForAction(window->ToolBar1Button(1)), Qt::LeftButton);  // New
  QApplication::processEvents();
  ASSERT_NE(window->WorkspaceWindow(), nullptr);
  EXPECT_EQ(offered(), all) << "a workspace is open";
  screenshot(*window, "mainwin_commands_with_document");

  window->WorkspaceWindow()->parentWidget()->close();  // its close box
  QApplication::processEvents();
  window->zkTree().setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(window->DocWindows().empty());
  EXPECT_EQ(offered(), none) << "the last document closed";
  screenshot(*window, "mainwin_commands_without_document");
}

TEST_F(ToolBars, TheFaceOfADropDownButtonStepsToItsNextEntryAndWrapsAround) {
  QAction* grid = window->ToolBar2Button("btnGrid");
  window->ToolBar2_ButtonMenuClick(window->ToolBar2Entry("btnGrid", 6));
  EXPECT_EQ(grid->property("Tag").toInt(), 6);
  EXPECT_EQ(MainWindow::Picture(grid), 49);
  window->ToolBar2_ButtonClick(grid);
  EXPECT_EQ(grid->property("Tag").toInt(), 1);
  EXPECT_EQ(MainWindow::Picture(grid), 48);
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(window->Item("mnuViewWWGridsub" + std::to_string(n))->isChecked(), n == 1) << n;
}

TEST_F(ToolBars, AChoiceReachesTheCurrentScatterViewWithOneRedrawAndMarksItsMenuItem) {
  auto* watch = new FakeWatchWindow(*window);
  window->AddDocWindow(watch)->show();
  window->SetActiveDocWindow(watch);
  window->ToolBar2_ButtonMenuClick(window->ToolBar2Entry("btnPointNN", 3));  // "Polyline"
  EXPECT_EQ(watch->view.nnStyle, 2);
  EXPECT_EQ(MainWindow::Picture(window->ToolBar2Button("btnPointNN")), 51);
  EXPECT_TRUE(window->Item("mnuViewWWNNsub3")->isChecked());
  EXPECT_FALSE(window->Item("mnuViewWWNNsub1")->isChecked());
  EXPECT_EQ(watch->view.redraws, 1);

  // The menu item acts as the entry: class areas are Voronoi class borders filled by class.
  window->mnuViewWWGridsub_Click(5);
  EXPECT_EQ((std::array{watch->view.voronoi, watch->view.delaunay, watch->view.areas}), (std::array{2, 0, 1}));
  EXPECT_TRUE(window->Item("mnuViewWWGridsub5")->isChecked());
  EXPECT_EQ(window->ToolBar2Button("btnGrid")->property("Tag").toInt(), 5);
}

TEST_F(ToolBars, WhileTheSelectorIsReleasedEveryCopyPutsTheAxesBackOnTheTwoDCoordinates) {
  auto* watch = new FakeWatchWindow(*window);
  window->AddDocWindow(watch)->show();
  window->SetActiveDocWindow(watch);
  QAction* tip = window->ToolBar2Button("btnTipText");
  tip->trigger();  // pressed by default: now released
  EXPECT_FALSE(watch->view.tipText);
  EXPECT_EQ(watch->view.axisX, 3) << "the selector is pressed: the axes stay";
  EXPECT_TRUE(watch->view.selector);

  window->mnuViewWWSelector_Click();
  EXPECT_FALSE(window->ToolBar2Button("btnSelector")->isChecked());
  EXPECT_FALSE(window->Item("mnuViewWWSelector")->isChecked());
  EXPECT_FALSE(window->NWatchBar1().Selector());
  EXPECT_EQ(watch->view.axisX, -1);
  EXPECT_EQ(watch->view.axisY, -1);
  EXPECT_FALSE(watch->view.selector);
  EXPECT_EQ(watch->view.redraws, 2) << "one final redraw per copy; the axes were set with the redraw off";
}

TEST_F(ToolBars, WithAnotherWindowCurrentOnlyTheBarsAndTheMenuChange) {
  auto* text = new RecordingDocWindow(docs::DocKind::TxtOut, *window);
  window->AddDocWindow(text)->show();
  for (docs::DocWindow* current : {static_cast<docs::DocWindow*>(nullptr), static_cast<docs::DocWindow*>(text)}) {
    window->SetActiveDocWindow(current);
    QAction* transparent = window->ToolBar2Button("btnPointTransparent");
    const bool before = transparent->isChecked();
    transparent->trigger();
    EXPECT_NE(transparent->isChecked(), before);
    EXPECT_EQ(window->Item("mnuViewWWPointTransparent")->isChecked(), transparent->isChecked());
    EXPECT_EQ(MainWindow::Picture(transparent), transparent->isChecked() ? 58 : 57);
  }
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ToolBars, AnActivatedScatterViewHandsItsSettingsToToolBarTwo) {
  FakeWatchView view;
  view.tipText = false;
  view.selector = false;
  view.pointText = false;
  view.nnStyle = 1;
  view.pointStyle = 3;
  view.voronoi = 1;
  view.areas = 1;
  window->NW2TB(view);
  EXPECT_FALSE(window->ToolBar2Button("btnTipText")->isChecked());
  EXPECT_FALSE(window->Item("mnuViewWWSelector")->isChecked());
  EXPECT_FALSE(window->NWatchBar1().Selector());
  EXPECT_EQ(window->ToolBar2Button("btnPointNN")->property("Tag").toInt(), 2);
  EXPECT_EQ(MainWindow::Picture(window->ToolBar2Button("btnPointStyle")), 40);
  EXPECT_TRUE(window->Item("mnuViewWWPointStylesub4")->isChecked());
  EXPECT_EQ(window->ToolBar2Button("btnGrid")->property("Tag").toInt(), 4);

  // A combination the grid table does not hold leaves the grid choice as it was.
  view.delaunay = 1;
  window->NW2TB(view);
  EXPECT_EQ(window->ToolBar2Button("btnGrid")->property("Tag").toInt(), 4);
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ToolBars, TheZoomBoxShowsWhatTheCurrentWindowKept) {
  auto* watch = new FakeWatchWindow(*window);
  window->AddDocWindow(watch)->show();
  window->SetActiveDocWindow(watch);
  int32_t zoom = 20000;
  window->NWatchBar1_ChangeZoom(zoom);
  EXPECT_EQ(zoom, 10000);

  auto* picture = new docs::frmDocPic(*window);
  window->AddDocWindow(picture)->show();
  window->SetActiveDocWindow(picture);
  zoom = 20000;
  window->NWatchBar1_ChangeZoom(zoom);
  EXPECT_EQ(zoom, 1000);

  // Axes and sizes go only to a scatter view; elsewhere nothing changes and nothing is reported.
  int32_t axis = 2;
  window->NWatchBar1_ChangeX(axis);
  window->SetActiveDocWindow(watch);
  window->SetActiveDocWatch(watch);  // as its activation does
  window->NWatchBar1_ChangeX(axis);
  window->NWatchBar1_ChangeSize(axis);
  EXPECT_EQ(watch->view.axisX, 2);
  EXPECT_EQ(watch->view.size, 2);
  window->SetActiveDocWindow(nullptr);
  zoom = 300;
  window->NWatchBar1_ChangeZoom(zoom);
  EXPECT_EQ(zoom, 300);
  EXPECT_TRUE(messages.boxes.empty());
}

// A stored choice that names no entry of its button is not taken: the button keeps its choice,
// and its face steps on from it.
TEST_F(ToolBars, AStoredChoiceThatNamesNoEntryLeavesTheButtonAsItWas) {
  QAction* grid = window->ToolBar2Button("btnGrid");
  for (const char* stored : {"-1", "0", "7", "2147483647", "-2147483648", "99999999999", "abc"}) {
    window->ToolBar2_ButtonMenuClick(window->ToolBar2Entry("btnGrid", 1));
    settings.SetMain("wwVoronoi", stored);
    window->LoadSettings();
    EXPECT_EQ(grid->property("Tag").toInt(), 1) << stored;
    EXPECT_EQ(MainWindow::Picture(grid), 48) << stored;
    EXPECT_TRUE(window->Item("mnuViewWWGridsub1")->isChecked()) << stored;
    window->ToolBar2_ButtonClick(grid);
    EXPECT_EQ(grid->property("Tag").toInt(), 2) << stored;
  }
  settings.SetMain("wwVoronoi", "6");
  window->LoadSettings();
  EXPECT_EQ(grid->property("Tag").toInt(), 6);
  EXPECT_EQ(MainWindow::Picture(grid), 49);
}

TEST_F(ToolBars, ToolBarTwoIsStoredAtCloseAndRestoredAtStart) {
  window->ToolBar2Button("btnTipText")->trigger();
  window->mnuViewWWNNsub_Click(2);
  window->mnuViewWWGridsub_Click(6);
  window->CloseByProgram();
  window.reset();
  EXPECT_EQ(settings.Get("Main", "wwTipText"), "0");
  EXPECT_EQ(settings.Get("Main", "wwPointNN"), "2");
  EXPECT_EQ(settings.Get("Main", "wwVoronoi"), "6");
  EXPECT_EQ(settings.Get("Main", "wwPointStyle"), "2");

  MainWindowContext context;
  context.ProgramFolder = program.path();
  context.Catalogue = procdb::testing::smallTestingCatalogue();
  context.EnginePort = &port;
  window = std::make_unique<MainWindow>(std::move(context));
  window->LoadSettings();
  EXPECT_FALSE(window->ToolBar2Button("btnTipText")->isChecked());
  EXPECT_FALSE(window->Item("mnuViewWWTipText")->isChecked());
  EXPECT_TRUE(window->Item("mnuViewWWNNsub2")->isChecked());
  EXPECT_EQ(MainWindow::Picture(window->ToolBar2Button("btnGrid")), 49);
}

}  // namespace
}  // namespace mainwin::test
