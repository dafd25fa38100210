// Layout, settings and shutdown: the closing questions during a run, what closing stores, the
// default settings and the caption bars' View items.
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <unistd.h>

#include "Ostrakit/zkScreen.h"
#include "Steuflor/zkBar.h"
#include "docs/workspace_window.h"
#include "featureview/watch_bar.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using Shutdown = MainWindowTest;

TEST_F(Shutdown, ClosingWithoutARunStoresTheLayoutAndClearsTheServerHandle) {
  int companions = 0;
  window->UnloadCompanions = [&] { ++companions; };
  EXPECT_NE(settings.Get("Messages", "hWndServer"), "0");
  window->Item("mnuViewStatusBar")->trigger();  // hide the status bar
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(companions, 1);
  EXPECT_EQ(settings.Get("Main", "Statbar"), "False");
  EXPECT_EQ(settings.Get("Main", "ConnectorColorByDatatype"), "True");
  EXPECT_EQ(settings.Get("Main", "Band1_Child"), "ToolBar1");
  EXPECT_EQ(settings.Get("Main", "Band1_NewRow"), "False");
  EXPECT_EQ(settings.Get("Main", "zkBar1_WS"), "0");
  EXPECT_NE(settings.Get("Main", "zkBar2_Width"), "<none>");
  EXPECT_NE(settings.Get("Main", "Width"), "<none>");
  EXPECT_EQ(settings.Get("Messages", "hWndServer"), "0");
  EXPECT_EQ(port.resets, 1);
}

// With two workbenches running, "hWndServer" holds the window of the one started last; the other
// closing first leaves it there. Window handles count in each program alone, so the later one's
// may well have the same number.
TEST_F(Shutdown, ClosingLeavesTheServerHandleOfAWorkbenchStartedLater) {
  const std::string other = std::to_string(::getpid() + 1);
  for (const bool sameNumber : {false, true}) {
    SCOPED_TRACE(sameNumber ? "the same handle number" : "another handle number");
    if (!window) startWindow();
    const std::string own = settings.Get("Messages", "hWndServer");
    ASSERT_NE(own, "0");
    const std::string handle = sameNumber ? own : std::to_string(std::stoul(own) + 5);
    // What the later workbench writes once its main window is there.
    plat::SaveSetting("Norvalis2", "Messages", "hWndServer", handle);
    plat::SaveSetting("Norvalis2", "Messages", "hWndServerProcess", other);
    window->close();
    EXPECT_EQ(settings.Get("Messages", "hWndServer"), handle);
    EXPECT_EQ(settings.Get("Messages", "hWndServerProcess"), other);
    window.reset();
  }
}

// A second and a third workbench on the same settings take the entry while they run; closing
// gives it back to the latest one started before that still runs, in any order of closing, and
// the last one to close clears it.
TEST_F(Shutdown, ClosingHandsTheServerHandleBackToAWorkbenchThatStillRuns) {
  const auto another = [&] {
    MainWindowContext context;
    context.ProgramFolder = program.path();
    context.ProcessorFolder = program.path();
    context.Catalogue = procdb::testing::smallTestingCatalogue();
    context.EnginePort = &port;
    auto w = std::make_unique<MainWindow>(std::move(context));
    w->CreateEngine();
    w->LoadSettings();
    w->show();
    QApplication::processEvents();
    return w;
  };
  const auto server = [&] { return settings.Get("Messages", "hWndServer"); };
  const std::string first = server();
  ASSERT_NE(first, "0");
  for (const bool laterClosesFirst : {true, false}) {
    SCOPED_TRACE(laterClosesFirst ? "the third closes first" : "the second closes first");
    std::unique_ptr<MainWindow> second = another();
    const std::string secondHandle = server();
    std::unique_ptr<MainWindow> third = another();
    const std::string thirdHandle = server();
    ASSERT_NE(secondHandle, first);
    ASSERT_NE(thirdHandle, secondHandle);
    if (laterClosesFirst) {
      third->CloseByProgram();
      EXPECT_EQ(server(), secondHandle);
      second->CloseByProgram();
    } else {
      second->CloseByProgram();
      EXPECT_EQ(server(), thirdHandle);
      third->CloseByProgram();
    }
    EXPECT_EQ(server(), first);
    EXPECT_EQ(settings.Get("Messages", "hWndServerProcess"), std::to_string(::getpid()));
  }
  window->close();
  EXPECT_EQ(server(), "0");
}

TEST_F(Shutdown, ClosingWhileMinimisedStoresNoLayoutButClearsTheServerHandle) {
  window->showMinimized();
  QApplication::processEvents();
  if (!window->isMinimized()) GTEST_SKIP() << "the offscreen platform does not minimise";
  window->close();
  EXPECT_EQ(settings.Get("Main", "Statbar"), "<none>");
  EXPECT_EQ(settings.Get("Messages", "hWndServer"), "0");
}

TEST_F(Shutdown, ClosingDuringARunAsksAndCancelKeepsTheRunGoing) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  bool closed = true;
  port.onCall = [&](const std::string& name) {
    if (name != "_Negate") return true;
    messages.answerWith(plat::IDCANCEL);
    closed = window->close();
    return true;
  };
  window->mnuWSScriptGo_Click();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Workspaceausführung unterbrechen?");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OKCANCEL | plat::MB_ICONQUESTION);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->StopRequested());
  EXPECT_NE(protocolText().find("keine Fehler"), std::string::npos);
  EXPECT_EQ(port.calls.size(), 2u);
  EXPECT_EQ(window->DocWindows().size(), 1u);
}

TEST_F(Shutdown, ClosingDuringARunWithOkStopsItClosesTheDocumentsAndKeepsTheWindow) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  bool closed = true;
  port.onCall = [&](const std::string&) {
    messages.answerWith(plat::IDOK);
    closed = window->close();
    return true;
  };
  window->Item("mnuWSLifeGrab")->trigger();  // loop mode: only the stop ends it
  EXPECT_FALSE(closed);
  EXPECT_EQ(port.calls.size(), 1u);
  EXPECT_TRUE(window->StopRequested());
  EXPECT_FALSE(window->LoopMode());
  EXPECT_FALSE(window->KernelRunning());
  QApplication::processEvents();
  EXPECT_TRUE(window->DocWindows().empty());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(settings.Get("Main", "Statbar"), "True");
  EXPECT_EQ(window->Engine(), nullptr);

  messages.boxes.clear();
  window->close();  // no run now: the window closes without a question
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(Shutdown, FileExitDuringARunEndsWithoutAQuestion) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  port.onCall = [&](const std::string&) {
    window->Item("mnuFileEnd")->trigger();
    return true;
  };
  window->Item("mnuWSLifeGrab")->trigger();
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(port.calls.size(), 1u);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(Shutdown, AnUnsavedWorkspaceCanRefuseTheClose) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  window->WorkspaceWindow()->SetSaved(false);
  window->WorkspaceWindow()->zkBoard1_Changed();
  messages.answerWith(plat::IDCANCEL);
  EXPECT_FALSE(window->close());
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Soll die Datei 'eins.zkp' gespeichert werden?");
  EXPECT_TRUE(window->isVisible());
  EXPECT_NE(settings.Get("Messages", "hWndServer"), "0");
}

TEST_F(Shutdown, DefaultSettingsDeleteEverySettingAndRestoreTheDefaults) {
  settings.SetMain("Statbar", "Falsch");
  settings.Set("AutoOpen", "Wahr");
  window->LoadSettings();
  EXPECT_FALSE(window->statusBar()->isVisible());  // a German "Falsch" reads as false

  messages.answerWith(plat::IDCANCEL);
  window->mnuViewDefault_Click();
  EXPECT_EQ(settings.Get("Settings", "AutoOpen"), "Wahr");

  messages.answerWith(plat::IDOK);
  window->mnuViewDefault_Click();
  EXPECT_EQ(messages.boxes.back().text, "Wollen Sie wirklich die Standardeinstellungen setzen?");
  EXPECT_EQ(settings.Get("Settings", "AutoOpen"), "<none>");
  EXPECT_TRUE(window->statusBar()->isVisible());
  EXPECT_TRUE(window->ConnectorColorByDatatype());
  EXPECT_NE(settings.Get("Messages", "hWndServer"), "<none>");
}

TEST_F(Shutdown, AResizeKeepsTheMinimumWidthAndTheProtocolBarWithinTheWindow) {
  const double tx = ostrakit::TwipsPerPixelX(), ty = ostrakit::TwipsPerPixelY();
  const auto px = [](double twips, double perPixel) { return static_cast<int>(std::lround(twips / perPixel)); };
  const auto resizeTo = [this](int width, int height) {
    window->resize(width, height);
    QApplication::processEvents();
  };
  // The bars give the window a minimum width of their own, above 3000 twips on this screen;
  // without it the window's own rule shows.
  const QSize minimum = window->minimumSize();
  window->setMinimumSize(1, 1);
  resizeTo(px(2000, tx), 520);
  EXPECT_EQ(window->width(), px(3000, tx)) << "3000 twips at least";
  window->setMinimumSize(minimum);
  resizeTo(800, 600);
  EXPECT_EQ(window->width(), 800);

  // A protocol bar dragged taller than the window allows is cut back at the next resize, at most
  // to the window's height less the tool bar and two status-bar heights, one when the status bar
  // is hidden; it stays inside the window.
  zkBar& bar = window->ProtocolBar();
  const int status = window->statusBar()->height();
  for (const bool statusShown : {true, false}) {
    if (!statusShown) window->Item("mnuViewStatusBar")->trigger();
    ASSERT_EQ(window->statusBar()->isVisible(), statusShown);
    bar.ExtHeight(700 * ty);
    QApplication::processEvents();
    resizeTo(800, 560);
    const int allowed = window->height() - window->ToolBar1().height() - status * (statusShown ? 2 : 1);
    EXPECT_LE(bar.height(), allowed) << (statusShown ? "status bar shown" : "status bar hidden");
    const QRect inWindow(bar.mapTo(window.get(), QPoint(0, 0)), bar.size());
    EXPECT_TRUE(window->rect().contains(inWindow));
    resizeTo(800, 600);
  }

  // A bar in the normal state lower than its LimitLeft is raised back to it.
  bar.LimitLeft(1500);
  bar.ExtHeight(300);
  QApplication::processEvents();
  ASSERT_EQ(bar.WindowState(), 0);
  ASSERT_LT(bar.height(), px(1500, ty));
  resizeTo(820, 600);
  EXPECT_EQ(bar.height(), px(1500, ty));
  screenshot(*window, "mainwin_resized_protocol_bar");
}

TEST_F(Shutdown, CaptionBarsKeepTheirViewItemsInStep) {
  window->ProtocolBar().WindowState(3);  // closed with its own button
  EXPECT_FALSE(window->Item("mnuViewProtocol")->isChecked());
  window->Item("mnuViewProtocol")->trigger();
  EXPECT_EQ(window->ProtocolBar().WindowState(), 0);
  EXPECT_TRUE(window->Item("mnuViewProtocol")->isChecked());
  window->Item("mnuViewExpl")->trigger();
  EXPECT_EQ(window->TreeBar().WindowState(), 3);
  EXPECT_FALSE(window->Item("mnuViewExpl")->isChecked());

  window->ProtocolBar().DblClick();
  EXPECT_EQ(window->ProtocolBar().WindowState(), 1);
  window->ProtocolBar().DblClick();
  EXPECT_EQ(window->ProtocolBar().WindowState(), 0);
  window->TreeBar().DblClick();  // a closed bar stays closed
  EXPECT_EQ(window->TreeBar().WindowState(), 3);
}


TEST_F(Shutdown, ToolBarTwoAndThePointSizeAreStoredAsNumbersAndBothFormsRead) {
  window->ToolBar2Button("btnTipText")->trigger();  // pressed by default: now up
  window->NWatchBar1().PointSize(40);
  window->close();
  EXPECT_EQ(settings.Get("Main", "wwTipText"), "0");
  EXPECT_EQ(settings.Get("Main", "wwSelector"), "1");
  EXPECT_EQ(settings.Get("Main", "wwPointTransparent"), "0");
  EXPECT_EQ(settings.Get("Main", "wwPointSize"), "40");

  const struct {
    const char* stored;
    bool pressed;
  } cases[] = {{"0", false}, {"1", true}, {"False", false}, {"Wahr", true}, {"Falsch", false}, {"", true}};
  for (const auto& c : cases) {
    settings.SetMain("wwTipText", c.stored);
    settings.SetMain("wwPointSize", "70");
    window->LoadSettings();
    EXPECT_EQ(window->ToolBar2Button("btnTipText")->isChecked(), c.pressed) << c.stored;
    EXPECT_EQ(window->NWatchBar1().PointSize(), 70);
  }
}

// The top bars in the order shown, row by row, each with whether it starts a row.
std::vector<std::pair<std::string, bool>> bands(MainWindow& window) {
  std::vector<QToolBar*> bars;
  for (QToolBar* bar : window.findChildren<QToolBar*>())
    if (window.toolBarArea(bar) == Qt::TopToolBarArea && !bar->isHidden()) bars.push_back(bar);
  std::sort(bars.begin(), bars.end(), [](QToolBar* a, QToolBar* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  std::vector<std::pair<std::string, bool>> out;
  for (size_t i = 0; i < bars.size(); ++i)
    out.emplace_back(bars[i]->objectName().toStdString(), i > 0 && bars[i]->y() != bars[i - 1]->y());
  return out;
}

TEST_F(Shutdown, TheBandsComeBackInTheirStoredOrderAndDefaultSettingsRestoreIt) {
  settings.SetMain("Band1_Child", "NWatchBar1");
  settings.SetMain("Band2_Child", "ToolBar2");
  settings.SetMain("Band2_NewRow", "True");
  settings.SetMain("Band3_Child", "ToolBar1");
  settings.SetMain("Band3_NewRow", "False");
  window->LoadSettings();
  QApplication::processEvents();
  using Bands = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(bands(*window), (Bands{{"NWatchBar1", false}, {"ToolBar2", true}, {"ToolBar1", false}}));

  window->close();  // stores them as shown
  EXPECT_EQ(settings.Get("Main", "Band1_Child"), "NWatchBar1");
  EXPECT_EQ(settings.Get("Main", "Band2_Child"), "ToolBar2");
  EXPECT_EQ(settings.Get("Main", "Band3_Child"), "ToolBar1");
  window->show();
  messages.answerWith(plat::IDOK);
  window->mnuViewDefault_Click();
  QApplication::processEvents();
  EXPECT_EQ(bands(*window), (Bands{{"ToolBar1", false}, {"ToolBar2", false}, {"NWatchBar1", true}}));
}

TEST_F(Shutdown, TheBandWidthsComeBackAsStoredAndAreStoredAgain) {
  const auto twips = [](int pixels) { return std::to_string(std::lround(pixels * ostrakit::TwipsPerPixelX())); };
  window->resize(1000, 700);
  QApplication::processEvents();
  const int natural = window->ToolBar1().sizeHint().width();
  const struct {
    std::string stored;
    int width;
  } cases[] = {
      {twips(natural + 90), natural + 90},  // wider than its buttons need
      {twips(natural - 60), natural - 60},  // narrower: the rest behind its extension button
      {"breit", natural},                   // no width: the bar's own
      {"", natural},
  };
  for (const auto& c : cases) {
    settings.SetMain("Band1_Child", "ToolBar1");
    settings.SetMain("Band1_Width", c.stored);
    window->LoadSettings();
    QApplication::processEvents();
    EXPECT_EQ(window->ToolBar1().width(), c.width) << c.stored;
    EXPECT_EQ(window->ToolBar2().y(), window->ToolBar1().y()) << "band 2 stays in the row";
    EXPECT_EQ(window->ToolBar2().x(), window->ToolBar1().x() + c.width) << c.stored;
  }
  screenshot(*window, "mainwin_band_width_default");

  settings.SetMain("Band1_Width", twips(natural + 90));
  window->LoadSettings();
  QApplication::processEvents();
  screenshot(*window, "mainwin_band_width_wide");
  window->close();
  EXPECT_EQ(settings.Get("Main", "Band1_Child"), "ToolBar1");
  EXPECT_EQ(settings.Get("Main", "Band1_Width"), twips(natural + 90));
}

}  // namespace
}  // namespace mainwin::test
