// A run key held down (F5 Run, Ctrl+F5 Run and delete windows) starts one run: the key events come
// to the real main window as the window system hands them over, with their times, through Qt's
// platform interface. A held key repeats as presses marked as repeats (Qt's own repeat), or, from
// an X server, as a release and a press with the same time for each repeat, which Qt's X11 plugin
// marks only when it finds the press already queued as it takes the release: a program that waits
// for input gets many of them unmarked. One press after the release starts the next run.
#include <qpa/qwindowsysteminterface.h>

#include "norvalis/testing/watchdog.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using RunKeys = MainWindowTest;

// One key event as the window system hands it over: kind, time (ms) and its repeat mark.
struct KeyEvent {
  QEvent::Type type;
  ulong time;
  bool repeat;
};

enum class Repeats { MarkedPresses, MarkedPairs, UnmarkedPairs };

// A press at 10,000 ms, 20 repeats 33 ms apart from the key's repeat delay on, and the release.
std::vector<KeyEvent> heldKey(Repeats how) {
  std::vector<KeyEvent> keys{{QEvent::KeyPress, 10000, false}};
  for (ulong k = 1; k <= 20; ++k) {
    const ulong at = 10000 + 500 + 33 * k;
    if (how == Repeats::MarkedPresses) {
      keys.push_back({QEvent::KeyPress, at, true});
    } else {
      const bool marked = how == Repeats::MarkedPairs;
      keys.push_back({QEvent::KeyRelease, at, marked});
      keys.push_back({QEvent::KeyPress, at, marked});
    }
  }
  keys.push_back({QEvent::KeyRelease, 10000 + 500 + 33 * 20 + 70, false});
  return keys;
}

TEST_F(RunKeys, ARunKeyHeldDownStartsOneRunAndAPressAfterItsReleaseTheNext) {
  const norvalis::testing::Watchdog watchdog(std::chrono::seconds(60));
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  QApplication::setActiveWindow(window.get());
  QWindow* target = window->windowHandle();
  ASSERT_NE(target, nullptr);
  const auto send = [target](const KeyEvent& e, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(target, e.time, e.type, key,
                                                                                         modifiers, {}, e.repeat);
    QApplication::processEvents();
  };

  const struct Case {
    const char* name;
    Repeats how;
  } cases[] = {
      {"repeats marked as presses (Qt's own repeat)", Repeats::MarkedPresses},
      {"an X server's repeat pairs, marked", Repeats::MarkedPairs},
      {"an X server's repeat pairs, unmarked", Repeats::UnmarkedPairs},
  };
  ulong later = 0;  // each hold comes after the one before
  for (const Case& c : cases) {
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
      SCOPED_TRACE(std::string(c.name) + (modifiers == Qt::NoModifier ? ", F5" : ", Ctrl+F5"));
      std::vector<KeyEvent> keys = heldKey(c.how);
      for (KeyEvent& e : keys) e.time += later;
      later = keys.back().time;
      if (modifiers != Qt::NoModifier) send({QEvent::KeyPress, keys.front().time - 100, false}, Qt::Key_Control, {});

      // The first repeats come while the run the press started goes on, the others after it.
      int runs = 0;
      size_t next = 1;
      port.onCall = [&](const std::string& name) {
        if (name != "_ReadImage" || ++runs > 1) return true;
        for (; next < 11; ++next) send(keys[next], Qt::Key_F5, modifiers);
        return true;
      };
      send(keys[0], Qt::Key_F5, modifiers);
      for (; next < keys.size(); ++next) send(keys[next], Qt::Key_F5, modifiers);
      EXPECT_EQ(runs, 1) << "the held key started one run";

      // A press after the release starts the next run.
      send({QEvent::KeyPress, later + 400, false}, Qt::Key_F5, modifiers);
      send({QEvent::KeyRelease, later + 480, false}, Qt::Key_F5, modifiers);
      EXPECT_EQ(runs, 2) << "a new press starts a run";
      later += 1000;
      if (modifiers != Qt::NoModifier) send({QEvent::KeyRelease, later, false}, Qt::Key_Control, {});
      EXPECT_FALSE(window->KernelRunning());
      EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    }
  }
}

}  // namespace
}  // namespace mainwin::test
