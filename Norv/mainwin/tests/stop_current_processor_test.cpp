// "Stop current processor" (Ctrl+F12) in one pass of a continuous run of the example workspace,
// through the real kernel and processor libraries: the text output of that pass ends at the
// user's stop, with a warning that names the pass and stays in the pane's notes; the next pass
// writes the whole text again.
#include <QLabel>

#include "docs/text_window.h"
#include "norvalis/testing/watchdog.h"
#include "platform/messages.h"
#include "example_workbench.h"

namespace mainwin::test {
namespace {

constexpr const char* kTextBox = "Text Out,1";

// The program's pump, with the user's keys at chosen points: Ctrl+F12 while the text output of
// pass `stopIn` is written, F12 (Stop) once pass `endIn` has begun. It keeps each pass's text
// output as the next pass finds it.
class KeysDuringTheRun {
 public:
  KeysDuringTheRun(MainWindow& window, int stopIn, int endIn) : previous_(plat::setPumpHook(nullptr)) {
    InstallPumpHook();
    plat::PumpHook pump = plat::setPumpHook(nullptr);
    plat::setPumpHook([this, &window, stopIn, endIn, pump](unsigned option) {
      const int pass = window.RunPass();
      docs::frmDocTxtOut* text = lastDocWindow<docs::frmDocTxtOut>(window);
      // A pass begun: the text window still shows the output of the pass before.
      if (text != nullptr && pass > static_cast<int>(outputs.size()) + 1)
        outputs.push_back(text->txtOut()->toPlainText().toStdString());
      // Inside the text window's Start its text is empty until the output is written out.
      const bool writing = text != nullptr && window.CurrentProc() == kTextBox && text->txtOut()->document()->isEmpty();
      if (pass == stopIn && writing && !stopped) {
        if (option == plat::PM_NOREMOVE) return true;  // the user's key is waiting
        stopped = true;
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F12, Qt::ControlModifier);
      }
      if (pass >= endIn && option == plat::PM_REMOVE && !ended) {
        ended = true;
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F12);
      }
      // Should the keys not end it, the run ends a few passes later all the same.
      if (pass > endIn + 5) window.mnuWSStop_Click();
      return pump(option);
    });
  }
  ~KeysDuringTheRun() { plat::setPumpHook(previous_); }
  KeysDuringTheRun(const KeysDuringTheRun&) = delete;
  KeysDuringTheRun& operator=(const KeysDuringTheRun&) = delete;

  bool stopped = false, ended = false;
  std::vector<std::string> outputs;  // the text output of pass 1, 2, ...

 private:
  plat::PumpHook previous_;
};

TEST(StopCurrentProcessor, StopsTheProcessorInThePassWhereItWasChosenAndTheNextPassRunsItWhole) {
  const norvalis::testing::Watchdog watchdog(std::chrono::seconds(120));
  ExampleWorkbench workbench;
  ASSERT_TRUE(workbench.Start()) << workbench.FirstMessage();
  MainWindow& window = workbench.Main();
  window.resize(1000, 700);
  ASSERT_NE(window.WorkspaceWindow(), nullptr);
  ASSERT_TRUE(window.Item("mnuWSLifeGrab")->isEnabled());

  std::vector<std::string> outputs;
  {
    KeysDuringTheRun keys(window, 2, 4);
    window.Item("mnuWSLifeGrab")->trigger();
    EXPECT_TRUE(keys.stopped) << "Ctrl+F12 came while pass 2 wrote its text";
    EXPECT_TRUE(keys.ended);
    outputs = keys.outputs;
  }
  EXPECT_FALSE(window.KernelRunning());
  EXPECT_TRUE(workbench.messages.boxes.empty()) << workbench.messages.boxes[0].text;
  docs::frmDocTxtOut* text = lastDocWindow<docs::frmDocTxtOut>(window);
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(outputs.size(), 3u) << "passes 1 to 3 wrote their text, pass 4 was stopped before it";
  const std::string whole = outputs[0];
  ASSERT_NE(whole.find("Die Ausgabe der Elemente pro Objekt ist auf 12 beschränkt."), std::string::npos) << whole;
  EXPECT_LT(outputs[1].size(), whole.size()) << outputs[1];
  EXPECT_EQ(whole.rfind(outputs[1], 0), 0u) << "pass 2 wrote the beginning of the text: " << outputs[1];
  EXPECT_EQ(outputs[2], whole) << "pass 3 wrote the whole text again";
  EXPECT_EQ(text->txtOut()->toPlainText().toStdString(), whole);

  // The warning of pass 2 names its pass, and stays in the notes through the passes after it.
  const std::string stopped = "Abbruch durch Nutzer bei Objekt 1, Merkmal ";
  const std::string notes = window.ProtocolNotes().toolTip().toStdString();
  EXPECT_TRUE(window.ProtocolNotes().isVisible());
  EXPECT_NE(notes.find(stopped), std::string::npos) << notes;
  EXPECT_NE(notes.find(" im 2. Durchlauf"), std::string::npos) << notes;
  EXPECT_NE(notes.find(std::string("Prozessor: ") + kTextBox), std::string::npos) << notes;
  const std::string protocol = window.ProtocolPane().toPlainText().toStdString();
  EXPECT_EQ(protocol.find(stopped), std::string::npos) << "pass 4 stopped nothing: " << protocol;
  EXPECT_NE(protocol.find("Ausführung durch Benutzer abgebrochen"), std::string::npos) << protocol;
  window.DocumentArea().tileSubWindows();
  QApplication::processEvents();
  screenshot(window, "mainwin_stop_current_processor");

  workbench.messages.answerWith(plat::IDNO);
  window.CloseByProgram();
}

}  // namespace
}  // namespace mainwin::test
