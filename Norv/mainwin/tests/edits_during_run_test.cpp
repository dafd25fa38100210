// A run goes on beside the board: edits and compiles while a continuous run goes on leave the
// run's commands as they were and run at the next start, and a run request while a run is being
// set up or is running is refused, the run state staying until that run ends.
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <set>

#include "board/boxes.h"
#include "board/view/zkBoard.h"
#include "docs/workspace_window.h"
#include "engine/script.h"
#include "mainwin/own_texts.h"
#include "norvalis/testing/watchdog.h"
#include "platform/messages.h"
#include "platform/qt/pump_hook.h"
#include "platform/qt/testing/drag_drop.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using Calls = std::vector<std::string>;

// The program's own message pump (as the workbench installs it) and a clock that moves 100 ms
// at every reading, so that no drag move on the board is held back.
class EditsDuringRun : public MainWindowTest {
 protected:
  EditsDuringRun()
      : previousPump_(plat::setPumpHook(plat::qt::qtPumpHook())),
        previousClock_(plat::setClockSource([this] { return now_ += 100; })) {}
  ~EditsDuringRun() override {
    plat::setClockSource(previousClock_);
    plat::setPumpHook(std::move(previousPump_));
  }

  // "Bild lesen" feeding "Negation", both boxes on grid points so that a drop can hit a corner.
  std::string writeGridWorkspace(const std::string& name) {
    return writeWorkspace(data, name, {kSourceId, kNegateId}, {}, [](board::Board& b) {
      for (int32_t k = 1; k <= 2; ++k) {
        b.box(k).Frame.X1 = k == 1 ? 60 : 270;
        b.box(k).Frame.Y1 = 60;
        board::brdProz::LayoutBox(b, b.box(k));
      }
      board::brdConn::Route(b, 1, false);
    });
  }

  board::view::zkBoard& control() { return window->WorkspaceWindow()->zkBoard1(); }
  board::Board& state() { return control().State(); }
  QWidget* surface() { return control().picView(); }
  QPoint view(int32_t x, int32_t y) { return {x + state().ScrollH, y + state().ScrollV}; }
  template <class R>
  QPoint middle(const R& r) {
    return view((r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2);
  }

  // A processor dragged from the project tree onto the corner of box k: it replaces the box.
  void dropOnto(const char* funId, int32_t k) {
    const QPoint at = view(state().box(k).Frame.X1, state().box(k).Frame.Y1) + QPoint(3, 3);
    QMimeData data;
    data.setText(funId);
    EXPECT_TRUE(plat::qt::testing::dragTo(surface(), data, at, true)) << "the board takes " << funId;
  }
  void press(QPoint at) { QTest::mousePress(surface(), Qt::LeftButton, {}, at); }
  void release(QPoint at) { QTest::mouseRelease(surface(), Qt::LeftButton, {}, at); }
  void moveTo(QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, surface()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(surface(), &e);
  }
  // Box k taken by its caption and put down one grid step further right.
  void moveBox(int32_t k) {
    const QPoint from = middle(state().box(k).Caption.R);
    press(from);
    moveTo(from + QPoint(15, 0));
    moveTo(from + QPoint(30, 0));
    release(from + QPoint(30, 0));
  }
  void closeBox(int32_t k) {
    press(middle(state().box(k).CloseButton));
    release(middle(state().box(k).CloseButton));
  }
  void pressKey(Qt::Key key) {
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), key);
  }

  // The exports the board's compiled command list calls, in its order.
  Calls exportsOfTheBoard() {
    Calls out;
    for (const auto& c : *control().Script()->Commands())
      if (c->Command == engine::kCallProcessor) out.push_back(c->ProcessorInfo->Funktion()->FKTname);
    return out;
  }
  static size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // Stop chosen from the menu at pass `at`; should the menu entry be off by then, the run is
  // ended a pass later all the same, so that a test of it fails rather than runs on.
  void stopAt(int pass, int at) {
    if (pass == at) window->Item("mnuWSStop")->trigger();
    if (pass > at) window->mnuWSStop_Click();
  }
  bool runStateShown() {
    return enabled("mnuWSStop") && enabled("mnuWSStopCurProc") && buttonEnabled(kPosStop) &&
           buttonEnabled(kPosStopCurProc) && !buttonEnabled(kPosScriptGo) && !buttonEnabled(kPosLifeGrab);
  }

 private:
  plat::PumpHook previousPump_;
  uint32_t now_ = 1000;
  plat::ClockSource previousClock_;
};

// Each case has two gestures, taken from the event queue while the run lets messages through: in
// pass 2 and in pass 3 of a continuous run that is stopped in pass 5. A move changes no command
// (the board is not compiled for it); the deletion after it does. Each pass with a compile says
// the note once, since the pass before it cleared the pane.
TEST_F(EditsDuringRun, ABoardChangedDuringAContinuousRunRunsAtTheNextStart) {
  const std::string note = OwnText(kTxtChangeRunsAtNextStart);
  const struct Case {
    const char* name;
    std::function<void(int)> gesture;  // the first (1) or the second (2) time
    std::set<size_t> notedIn;          // the passes (from 0) whose protocol says the note
    std::vector<const char*> boxes;    // the functions of the boxes afterwards
  } cases[] = {
      {"a box dropped twice", [this](int time) { dropOnto(time == 1 ? kThresholdId : kViewId, 2); }, {1, 2},
       {kSourceId, kViewId}},
      {"a box moved, then deleted", [this](int time) { time == 1 ? moveBox(2) : closeBox(2); }, {2}, {kSourceId}},
      {"both boxes deleted", [this](int time) { closeBox(time == 1 ? 2 : 1); }, {1, 2}, {}},
      {"F7 twice", [this](int) { pressKey(Qt::Key_F7); }, {1, 2}, {kSourceId, kNegateId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->OpenWorkspace(writeGridWorkspace(std::string("lauf-") + std::to_string(&c - cases) + ".zkp"));
    ASSERT_NE(window->WorkspaceWindow(), nullptr);
    port.calls.clear();
    std::vector<std::string> panes;  // the pane as each pass's negation is called
    bool runState = true;
    int passes = 0;
    port.onCall = [&](const std::string& name) {
      if (name == "_ReadImage") {
        ++passes;
        if (passes == 2 || passes == 3)
          QTimer::singleShot(0, window.get(), [&c, time = passes - 1] { c.gesture(time); });
      } else {
        panes.push_back(protocolText());
        if (&c == cases && panes.size() == 2) screenshot(*window, "mainwin_drop_during_run");
        runState = runState && runStateShown();
        stopAt(passes, 5);
      }
      return true;
    };
    window->Item("mnuWSLifeGrab")->trigger();

    Calls fivePasses;
    for (int pass = 0; pass < 5; ++pass) fivePasses.insert(fivePasses.end(), {"_ReadImage", "_Negate"});
    EXPECT_EQ(port.calls, fivePasses);
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    EXPECT_TRUE(runState);
    ASSERT_EQ(panes.size(), 5u);
    for (size_t pass = 0; pass < panes.size(); ++pass)
      EXPECT_EQ(count(panes[pass], note), c.notedIn.count(pass)) << "pass " << pass << ": " << panes[pass];
    EXPECT_FALSE(window->KernelRunning());
    EXPECT_FALSE(enabled("mnuWSStop"));
    std::vector<std::string> boxes;
    for (const board::pbProcessor& box : state().Boxes) boxes.push_back(box.FunID);
    EXPECT_EQ(boxes, std::vector<std::string>(c.boxes.begin(), c.boxes.end()));

    // The next start runs the board as it was compiled last.
    port.onCall = {};
    port.calls.clear();
    const Calls compiled = exportsOfTheBoard();
    window->mnuWSScriptGo_Click();
    EXPECT_EQ(port.calls, compiled);
    EXPECT_EQ(count(protocolText(), note), 0u) << protocolText();
    window->WorkspaceWindow()->SetSaved(true);
  }
}

// What the run has to say for its whole length stays in the pane's line of notes while every pass
// replaces the pane's text, a hundred passes on: the note that the edits run at the next start
// (an edit in pass 2, said again at the end of the pane by the edit in pass 50), F7's compile
// result, and the engine's note that the compile could not write the kernel script text. The
// pass's own protocol is as before.
TEST_F(EditsDuringRun, ANoteOfTheRunStaysInSightThroughAHundredPasses) {
  const norvalis::testing::Watchdog watchdog(std::chrono::seconds(120));
  const std::string change = OwnText(kTxtChangeRunsAtNextStart);
  const struct Case {
    const char* name;
    std::string scriptFile;            // the kernel script text the compile writes
    std::function<void(int)> gesture;  // in pass 2 (1) and in pass 50 (2); none when empty
    std::vector<std::string> notes;    // what the notes say at pass 100, in this order
  } cases[] = {
      {"a box deleted, then the other", {}, [this](int time) { closeBox(time == 1 ? 2 : 1); }, {change}},
      {"F7", {}, [this](int) { pressKey(Qt::Key_F7); }, {"Fehlerprotokoll:", change}},
      {"a kernel script text that cannot be written", "/proc/norvalis/lauf.zkr", {}, {"lauf.zkr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("notiz-") + std::to_string(&c - cases) + ".zkp";
    window->OpenWorkspace(writeWorkspace(data, name, {kSourceId, kNegateId}, c.scriptFile));
    ASSERT_NE(window->WorkspaceWindow(), nullptr);
    const QLabel& notes = window->ProtocolNotes();
    const QTextEdit& pane = window->ProtocolPane();
    int passes = 0;
    std::string saidAgain, paneAt100, notesAt100;
    bool inSight = false;
    port.onCall = [&](const std::string& fn) {
      if (fn == "_ReadImage") {
        if (++passes == 2 || passes == 50)
          if (c.gesture) QTimer::singleShot(0, window.get(), [&c, time = passes == 2 ? 1 : 2] { c.gesture(time); });
        return true;
      }
      if (passes == 50) saidAgain = protocolText();
      if (passes == 100) {
        paneAt100 = protocolText();
        notesAt100 = notes.toolTip().toStdString();
        // Shown whole, inside the pane, above its text.
        inSight = notes.isVisible() && notes.height() > 0 && notes.heightForWidth(notes.width()) <= notes.height() &&
                  pane.rect().contains(notes.geometry()) && pane.viewport()->geometry().top() >= notes.geometry().bottom();
        if (&c - cases < 2) screenshot(*window, std::string("mainwin_run_notes_") + (&c == cases ? "edit" : "f7"));
      }
      stopAt(passes, 100);
      return true;
    };
    window->Item("mnuWSLifeGrab")->trigger();
    EXPECT_EQ(passes, 100);
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    EXPECT_TRUE(inSight);
    size_t at = 0;
    for (const std::string& note : c.notes) {
      at = notesAt100.find(note, at);
      EXPECT_NE(at, std::string::npos) << note << " in the notes: " << notesAt100;
    }
    EXPECT_EQ(count(notesAt100, change), c.gesture ? 1u : 0u) << notesAt100;
    EXPECT_EQ(paneAt100, "Workspace \"" + name + "\"  gestartet\n\n") << "the pass's own protocol";
    if (c.gesture) {
      const std::string end = change + "\n";
      EXPECT_TRUE(saidAgain.size() >= end.size() && saidAgain.compare(saidAgain.size() - end.size(), end.size(), end) == 0)
          << "said again at the end of the pane: " << saidAgain;
    }
    // They stay after the run, until the next run begins with notes of its own.
    EXPECT_TRUE(notes.isVisible());
    port.onCall = {};
    window->mnuWSScriptGo_Click();
    EXPECT_EQ(notes.isVisible(), !c.scriptFile.empty()) << notes.toolTip().toStdString();
    window->WorkspaceWindow()->SetSaved(true);
  }
}

// A run request taken from the queue while the run is being set up (between entering the run
// state and starting the engine) or while it runs: refused, and the run keeps its run state.
TEST_F(EditsDuringRun, ARunRequestDuringTheSetUpOrTheRunIsRefused) {
  window->OpenWorkspace(writeGridWorkspace("eins.zkp"));
  // Each request is queued as it comes: a key or a click from the window system, a client's
  // message through the program's message queue.
  const auto key = [this] { QTimer::singleShot(0, window.get(), [this] { pressKey(Qt::Key_F5); }); };
  const auto toolBar = [this] {
    QTimer::singleShot(0, window.get(), [this] {
      QTest::mouseClick(window->ToolBar1().widgetForAction(window->ToolBar1Button(kPosScriptGo)), Qt::LeftButton);
    });
  };
  const auto message = [this] { plat::PostMessage(window->hWnd(), 1025, 0, 0); };
  const struct Case {
    const char* name;
    bool duringTheRun;  // else queued before the run starts, taken during its set-up
    std::function<void()> queue;
  } cases[] = {
      {"F5 in the set-up", false, key},
      {"the tool bar in the set-up", false, toolBar},
      {"the client's run message in the set-up", false, message},
      {"F5 in the run", true, key},
      {"the client's run message in the run", true, message},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.calls.clear();
    int passes = 0;
    bool runState = true;
    port.onCall = [&](const std::string& name) {
      if (name == "_ReadImage" && ++passes == 1 && c.duringTheRun) c.queue();
      if (name == "_Negate") {
        runState = runState && runStateShown();
        stopAt(passes, 3);
      }
      return true;
    };
    if (!c.duringTheRun) c.queue();
    window->Item("mnuWSLifeGrab")->trigger();
    Calls threePasses;
    for (int pass = 0; pass < 3; ++pass) threePasses.insert(threePasses.end(), {"_ReadImage", "_Negate"});
    EXPECT_EQ(port.calls, threePasses);
    EXPECT_TRUE(runState) << "Stop, Stop current processor and F12 stay until the run ends";
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(window->KernelRunning());
    EXPECT_FALSE(enabled("mnuWSStop"));
    EXPECT_TRUE(buttonEnabled(kPosScriptGo));
  }
}

// A client's run (prepared with 1055, started with 1056) is marked before its first reply lets
// messages through, and a close asked during it is carried out once it has ended.
TEST_F(EditsDuringRun, AClientsRunRefusesAQueuedF5AndACloseDuringItFollowsIt) {
  window->OpenWorkspace(writeGridWorkspace("eins.zkp"));
  plat::SendMessage(window->hWnd(), 1055, 0, 0);
  bool runState = true;
  port.onCall = [&](const std::string&) {
    runState = runState && runStateShown();
    return true;
  };
  QTimer::singleShot(0, window.get(), [this] { pressKey(Qt::Key_F5); });
  plat::SendMessage(window->hWnd(), 1056, 0, 0);
  EXPECT_EQ(port.calls, (Calls{"_ReadImage", "_Negate"}));
  EXPECT_TRUE(runState);
  EXPECT_FALSE(window->KernelRunning());
  EXPECT_FALSE(enabled("mnuWSStop"));

  // The close box during the client's run, its question answered OK: the run ends, then the
  // closing steps close the workspace.
  plat::SendMessage(window->hWnd(), 1055, 0, 0);
  messages.answerWith(plat::IDOK);
  port.onCall = [&](const std::string& name) {
    if (name == "_ReadImage") window->close();
    return true;
  };
  plat::SendMessage(window->hWnd(), 1056, 0, 0);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, texts::GetResString(4001));
  EXPECT_EQ(window->WorkspaceWindow(), nullptr);
}

// A run key held down (Run, Run and delete windows): the first press starts the run, the key
// repeats that follow start none.
TEST_F(EditsDuringRun, ARunKeyHeldDownStartsOneRun) {
  window->OpenWorkspace(writeGridWorkspace("eins.zkp"));
  QApplication::setActiveWindow(window.get());
  int runs = 0;
  port.onCall = [&](const std::string& name) {
    if (name == "_ReadImage") ++runs;
    return true;
  };
  for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    SCOPED_TRACE(modifiers == Qt::NoModifier ? "F5" : "Ctrl+F5");
    runs = 0;
    QTest::simulateEvent(window.get(), true, Qt::Key_F5, modifiers, {}, false);
    for (int repeat = 0; repeat < 3; ++repeat) QTest::simulateEvent(window.get(), true, Qt::Key_F5, modifiers, {}, true);
    QTest::simulateEvent(window.get(), false, Qt::Key_F5, modifiers, {}, false);
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
  }
}

}  // namespace
}  // namespace mainwin::test
