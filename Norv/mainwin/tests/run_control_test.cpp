// Run control: Run, Compile, Stop, Loop mode and the run state of the menu and tool bar 1.
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "Steuflor/zkProgressBar.h"
#include "board/view/zkBoard.h"
#include "docs/workspace_window.h"
#include "norvalis/testing/volumes.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using RunControl = MainWindowTest;

TEST_F(RunControl, RunCompilesTheWorkspaceAndFillsTheProtocolPane) {
  EXPECT_FALSE(enabled("mnuWSScriptGo"));
  EXPECT_EQ(picture(kPosScriptGo), kPicNoWorkspace);
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  EXPECT_TRUE(enabled("mnuWSScriptGo"));
  EXPECT_TRUE(enabled("mnuWSLifeGrab"));
  EXPECT_EQ(picture(kPosScriptGo), kPicCompiles);

  bool runState = false;
  port.onCall = [&](const std::string& name) {
    runState = window->KernelRunning() && enabled("mnuWSStop") && buttonEnabled(kPosStop) &&
               !buttonEnabled(kPosScriptGo) && !buttonEnabled(kPosLifeGrab);
    if (name == "_Negate") port.protocol = "negiert";
    return true;
  };
  window->mnuWSScriptGo_Click();
  EXPECT_TRUE(runState);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"_ReadImage", "_Negate"}));
  EXPECT_EQ(protocolText(),
            "Workspace \"eins.zkp\"  gestartet\n\nNegation,1\nnegiert\n\nkeine Fehler, 0 Warnung(en)");
  EXPECT_FALSE(window->KernelRunning());
  EXPECT_FALSE(enabled("mnuWSStop"));
  EXPECT_FALSE(buttonEnabled(kPosStop));
  EXPECT_TRUE(buttonEnabled(kPosScriptGo));
  EXPECT_TRUE(buttonEnabled(kPosLifeGrab));
  EXPECT_FALSE(window->ProgressBar().isVisible());
  screenshot(*window, "mainwin_run_protocol");
}

TEST_F(RunControl, ABoardThatDoesNotCompileShowsItsErrorsAndRunsNothing) {
  window->OpenWorkspace(writeWorkspace(data, "offen.zkp", {kThresholdId}));
  EXPECT_EQ(picture(kPosScriptGo), kPicCompileErrors);
  window->mnuWSScriptGo_Click();
  EXPECT_TRUE(port.calls.empty());
  const std::string text = protocolText();
  EXPECT_EQ(text.find("Ablauf kann nicht gestartet werden!\n"), 0u) << text;
  EXPECT_NE(text.find("InputPin 1 nicht belegt"), std::string::npos);
  EXPECT_EQ(text.find("Kompilieren ..."), std::string::npos);
  EXPECT_FALSE(window->KernelRunning());
  EXPECT_TRUE(buttonEnabled(kPosScriptGo));
  EXPECT_FALSE(buttonEnabled(kPosLifeGrab));
}

TEST_F(RunControl, CompileShowsTheErrorLog) {
  window->OpenWorkspace(writeWorkspace(data, "offen.zkp", {kThresholdId}));
  window->Item("mnuWSCompile")->trigger();
  const std::string text = protocolText();
  EXPECT_EQ(text.find("\nFehlerprotokoll:\n"), 0u) << text;
  const size_t dateLine = text.find('\n', 18);
  EXPECT_NE(text.substr(18, dateLine - 18).find(", "), std::string::npos) << "date, time";
  EXPECT_NE(text.find("InputPin 1 nicht belegt", dateLine), std::string::npos) << text;
  EXPECT_EQ(picture(kPosScriptGo), kPicCompileErrors);
}

// The workspace names a kernel script file on a disk that is full: Run and Compile say once
// that it could not be written, the run goes on, and the script that stands there stays whole.
TEST_F(RunControl, AScriptFileThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
  norvalis::testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string script = disk / "eins.zkr";
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp", {kSourceId, kNegateId}, script));
  const std::string old = norvalis::testing::readFile(script);
  ASSERT_NE(old.find("[CALL: Negation,1]{"), std::string::npos) << "the compile after loading wrote it";
  disk.fill();

  const std::string warning =
      "Die Datei \"" + script + "\" kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie.";
  const auto count = [&warning](const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find(warning); at != std::string::npos; at = text.find(warning, at + 1)) ++n;
    return n;
  };
  window->mnuWSScriptGo_Click();
  EXPECT_EQ(port.calls, (std::vector<std::string>{"_ReadImage", "_Negate"}));
  std::string text = protocolText();
  EXPECT_EQ(text.find("Workspace \"eins.zkp\"  gestartet\n\n" + warning + "\n"), 0u) << text;
  EXPECT_EQ(count(text), 1u) << text;
  EXPECT_NE(text.find("keine Fehler, 0 Warnung(en)"), std::string::npos) << text;
  EXPECT_EQ(norvalis::testing::readFile(script), old);

  window->Item("mnuWSCompile")->trigger();
  text = protocolText();
  EXPECT_EQ(count(text), 1u) << text;
  EXPECT_EQ(norvalis::testing::readFile(script), old);
}

TEST_F(RunControl, RunWithoutAWorkspaceEntersAndLeavesTheRunState) {
  window->mnuWSScriptGo_Click();
  EXPECT_TRUE(port.calls.empty());
  EXPECT_EQ(protocolText(), "");
  EXPECT_FALSE(window->KernelRunning());
  EXPECT_FALSE(enabled("mnuWSStop"));
  EXPECT_TRUE(buttonEnabled(kPosScriptGo));
}

TEST_F(RunControl, WithoutAWorkspaceLoopModeIsOffAndClickingTheRunButtonsChangesNone) {
  const auto runButtons = [this] {
    std::vector<bool> on;
    for (int position : {kPosScriptGo, kPosLifeGrab, kPosStop, kPosStopCurProc}) on.push_back(buttonEnabled(position));
    return on;
  };
  const std::vector<bool> idle{true, false, false, false};
  EXPECT_EQ(runButtons(), idle);
  EXPECT_FALSE(enabled("mnuWSLifeGrab"));
  for (int position : {kPosLifeGrab, kPosScriptGo}) {
    QTest::mouseClick(window->ToolBar1().widgetForAction(window->ToolBar1Button(position)), Qt::LeftButton);
    EXPECT_EQ(runButtons(), idle) << "after a click on button " << position;
  }
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(RunControl, RunDuringARunNeitherClearsTheProtocolNorSaves) {
  settings.Set("saveANDstart", "True");
  const std::string path = writeWorkspace(data, "eins.zkp");
  window->OpenWorkspace(path);
  std::string during;
  std::filesystem::file_time_type before, after;
  port.onCall = [&](const std::string& name) {
    if (name != "_Negate") return true;
    window->WorkspaceWindow()->SetSaved(false);
    before = std::filesystem::last_write_time(path);
    window->mnuWSScriptGo_Click();  // F5 again while the first run goes on
    after = std::filesystem::last_write_time(path);
    during = protocolText();
    return true;
  };
  window->mnuWSScriptGo_Click();
  EXPECT_EQ(port.calls.size(), 2u);
  EXPECT_NE(during.find("Workspace \"eins.zkp\"  gestartet"), std::string::npos) << during;
  EXPECT_EQ(during.find("Speichern ..."), std::string::npos);
  EXPECT_EQ(after, before);
}

TEST_F(RunControl, AFailureInsideScriptGoLeavesTheRunState) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  // With Debug on the engine passes its run-time errors on: here one thrown inside a call.
  settings.Set("Debug", "True");
  port.onCall = [](const std::string&) -> bool { throw std::runtime_error("kaputt"); };
  window->mnuWSScriptGo_Click();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("in: <frmMain::ScriptGo:1>"), std::string::npos)
      << messages.boxes[0].text;
  EXPECT_FALSE(window->KernelRunning());
  EXPECT_FALSE(enabled("mnuWSStop"));
  EXPECT_FALSE(buttonEnabled(kPosStop));
  EXPECT_TRUE(buttonEnabled(kPosScriptGo));
}

TEST_F(RunControl, StopEndsLoopModeAfterTheRunningCommandButStopCurrentProcessorDoesNot) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  int passes = 0;
  std::vector<bool> stopCurProc;  // the flag at each pass's negation
  port.onCall = [&](const std::string& name) {
    if (name != "_Negate") return true;
    ++passes;
    if (passes == 2) window->mnuWSStopCurProc_Click();
    stopCurProc.push_back(window->StopCurProcRequested());
    if (passes == 3) window->mnuWSStop_Click();
    return true;
  };
  window->Item("mnuWSLifeGrab")->trigger();
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(port.messages, (std::vector<int32_t>{1035, 1026}));
  EXPECT_TRUE(window->StopRequested());
  EXPECT_EQ(stopCurProc, (std::vector<bool>{false, true, false})) << "the processor of its own pass only";
  EXPECT_FALSE(window->LoopMode());
  EXPECT_NE(protocolText().find("Ausführung durch Benutzer abgebrochen"), std::string::npos);
}


TEST_F(RunControl, StopAndStopCurrentProcessorWaitForARun) {
  EXPECT_FALSE(buttonEnabled(kPosStop));
  EXPECT_FALSE(buttonEnabled(kPosStopCurProc));
  EXPECT_FALSE(enabled("mnuWSStop"));
  EXPECT_FALSE(enabled("mnuWSStopCurProc"));
}

TEST_F(RunControl, ANewWorkspaceIsNamedByItsCaptionInTheProtocol) {
  // A workspace without a file: one taken from a file and then named anew.
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  window->WorkspaceWindow()->SetFileName("");
  window->WorkspaceWindow()->SetCaption("Project1");
  window->mnuWSScriptGo_Click();
  EXPECT_EQ(port.calls.size(), 2u);
  EXPECT_EQ(protocolText().rfind("Workspace \"Project1\"  gestartet", 0), 0u) << protocolText();
}

TEST_F(RunControl, AMinimisedDocumentWindowOutlivesTheRunAndStaysTheOneToActOn) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(QString::fromStdString(data / "bild.bmp"), "BMP"));
  window->OpenDocumentFile(data / "bild.bmp");
  ASSERT_EQ(window->DocWindows().size(), 1u);
  docs::DocWindow* picture = window->DocWindows()[0];
  window->DocumentArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(picture->parentWidget()));
  picture->SetWindowState(1);
  QApplication::processEvents();
  ASSERT_EQ(picture->WindowState(), 1);

  // With no active sub-window, the remembered minimised window is still the one to act on.
  window->DocumentArea().setActiveSubWindow(nullptr);
  if (window->DocumentArea().currentSubWindow() == nullptr) {
    EXPECT_EQ(window->GetActiveDocWindow(), picture);
  }

  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  window->mnuWSScriptGo_Click();
  EXPECT_EQ(port.calls.size(), 2u);
  QApplication::processEvents();
  const auto windows = window->DocWindows();
  EXPECT_NE(std::find(windows.begin(), windows.end(), picture), windows.end());
}

}  // namespace
}  // namespace mainwin::test
