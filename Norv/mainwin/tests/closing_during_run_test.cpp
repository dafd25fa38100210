// Closing the program in the middle of a continuous run of the example workspace, on the real
// kernel library and processor libraries, while its output windows fill: through the main
// window's close box and through the application quitting. The run ends first; the question about
// the unsaved workspace is still asked, and Cancel leaves a program that runs again.
#include <QMdiSubWindow>

#include "docs/picture_window.h"
#include "docs/text_window.h"
#include "platform/messages.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

// Stands at the end of the application's event filters and takes the quit event that every
// filter before it let pass: the program would end there.
class QuitSink : public QObject {
 public:
  QuitSink() { QCoreApplication::instance()->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    quitting = true;
    return true;
  }
  bool quitting = false;
};

// The program's own pump for the test's life. `due` is asked first at every pass: while it says
// yes, input waits (the close about to be asked), and the pass that takes input calls `act`.
class ProgramPump {
 public:
  ProgramPump(std::function<bool()> due, std::function<void()> act) : previous_(plat::setPumpHook(nullptr)) {
    InstallPumpHook();
    plat::setPumpHook([due = std::move(due), act = std::move(act), pump = plat::setPumpHook(nullptr)](unsigned option) {
      if (due()) {
        if (option == plat::PM_NOREMOVE) return true;
        act();
      }
      return pump(option);
    });
  }
  ~ProgramPump() { plat::setPumpHook(previous_); }

 private:
  plat::PumpHook previous_;
};

template <class Window>
Window* outputWindow(MainWindow& main) {
  for (docs::DocWindow* w : main.DocWindows())
    if (auto* found = qobject_cast<Window*>(w)) return found;
  return nullptr;
}

enum class While { TextFills, PictureShown };
enum class How { CloseBox, Quit };

TEST(ClosingDuringARun, TheRunEndsFirstTheUnsavedWorkspaceIsAskedForAndCancelKeepsAWorkingProgram) {
  application();
  texts::SetLanguage(texts::Language::German);
  const struct Case {
    While when;
    How how;
    const char* name;
  } cases[] = {
      {While::TextFills, How::CloseBox, "close box while the text output fills"},
      {While::TextFills, How::Quit, "quit while the text output fills"},
      {While::PictureShown, How::CloseBox, "close box while the picture is shown"},
      {While::PictureShown, How::Quit, "quit while the picture is shown"},
  };
  const std::string saveQuestion = "Soll die Datei 'Beispiel.zkp' gespeichert werden?";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsScope settings;
    TempDir data, runtime;
    // The program's message windows are published to other programs: in a folder of the test's own.
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path()};
    std::filesystem::copy(MAINWIN_EXAMPLES, data.path(), std::filesystem::copy_options::recursive);
    plat::testing::MessageBoxRecorder messages;
    QuitSink sink;
    RealWorkbench workbench(settings, data, {data / "Projects/Beispiel.zkp"});
    ASSERT_TRUE(workbench.Start());
    MainWindow& window = workbench.Main();
    window.WorkspaceWindow()->SetSaved(false);
    window.WorkspaceWindow()->zkBoard1_Changed();

    bool asked = false;
    const auto ask = [&] {
      asked = true;
      messages.answerWith(plat::IDOK);  // interrupt the run
      if (c.how == How::CloseBox) window.close();
      else QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
      messages.answerWith(plat::IDCANCEL);  // keep the unsaved workspace
    };
    int pumps = 0;
    const auto due = [&] {
      // A run that the close did not stop, or that never came to the moment, would go on for ever.
      if (++pumps == 200000) {
        ADD_FAILURE() << (asked ? "the run goes on after the close" : "the moment never came");
        window.Item("mnuWSStop")->trigger();
      }
      if (asked) return false;
      // From the second pass on the text window is shown; its Start empties the box, then checks
      // for a stop after each element (letting waiting input through) and writes the table last.
      if (c.when == While::TextFills) {
        auto* text = outputWindow<docs::frmDocTxtOut>(window);
        return text != nullptr && text->parentWidget()->isVisible() && text->txtOut()->document()->isEmpty();
      }
      auto* picture = outputWindow<docs::frmDocPic>(window);
      return picture != nullptr && picture->parentWidget()->isVisible();
    };
    ProgramPump pump(due, ask);

    window.Item("mnuWSLifeGrab")->trigger();  // runs until the close stops it
    ASSERT_TRUE(asked);
    if (c.how == How::CloseBox)
      EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Workspaceausführung unterbrechen?", saveQuestion}));
    else
      EXPECT_EQ(messages.texts(), std::vector<std::string>{saveQuestion});
    EXPECT_FALSE(sink.quitting);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.KernelRunning());
    EXPECT_FALSE(window.LoopMode());
    EXPECT_NE(window.Engine(), nullptr);
    EXPECT_NE(settings.Get("Messages", "hWndServer"), "0");
    ASSERT_NE(window.WorkspaceWindow(), nullptr);
    EXPECT_EQ(window.WorkspaceWindow()->Caption(), "Beispiel.zkp*");
    EXPECT_TRUE(window.Item("mnuWSScriptGo")->isEnabled());
    QApplication::processEvents();
    screenshot(window, std::string("mainwin_closing_cancelled_") + (c.how == How::Quit ? "quit" : "close"));

    // The program runs the workspace again as before.
    messages.boxes.clear();
    window.Item("mnuWSScriptGo")->trigger();
    EXPECT_NE(window.ProtocolPane().toPlainText().toStdString().find("keine Fehler"), std::string::npos);
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_NE(outputWindow<docs::frmDocPic>(window), nullptr);
    EXPECT_TRUE(outputWindow<docs::frmDocPic>(window)->isVisible());

    // Closing again without the run: the question once more, and No ends the program.
    messages.answerWith(plat::IDNO);
    if (c.how == How::CloseBox) window.close();
    else {
      QEvent quit(QEvent::Quit);
      QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    }
    EXPECT_EQ(messages.texts(), std::vector<std::string>{saveQuestion});
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(sink.quitting, c.how == How::Quit);
    EXPECT_EQ(settings.Get("Messages", "hWndServer"), "0");
  }
}

}  // namespace
}  // namespace mainwin::test
