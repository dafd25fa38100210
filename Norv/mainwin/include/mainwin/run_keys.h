#pragma once
// The run keys held down: F5 (Run) and Ctrl+F5 (Run and delete windows) start one run per press,
// never one per key repeat.
//
// The commands' own switch (QAction::setAutoRepeat(false)) passes over only the repeats that the
// window system marks as such. An X server repeats a held key as a release and a press with the
// same time; Qt's X11 plugin marks the pair only when the press is already in its queue as it
// handles the release. A program that waits for input takes the release alone, and the pair
// comes as a plain release and a plain press: each started a run while no run was going. So the
// press of a run key counts as a repeat when it is marked as one, when it carries the time of the
// release just before it (both with a time, which the window system gives), or when no release
// came since the press taken last (the key is still down). Such a press never reaches the
// commands: its shortcut request is answered as taken here and its key event is dropped. A
// release marked as a repeat leaves the key down.
//
// The filter watches the key events of the whole program, so that a release that reaches another
// window (a message box of the run) is seen; it drops only repeats aimed at the main window. The
// key counts as released when the program loses the keyboard (another program's window is
// activated), since its release then goes elsewhere.
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace mainwin {

class RunKeyRepeats : public QObject {
 public:
  // Watches the program's events for `window`, the main window (installed on the application).
  explicit RunKeyRepeats(QWidget& window);
  ~RunKeyRepeats() override;
  RunKeyRepeats(const RunKeyRepeats&) = delete;
  RunKeyRepeats& operator=(const RunKeyRepeats&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether a press (its shortcut request or its key event) is a repeat; a press that is not one
  // is taken as the key going down.
  bool judgePress(const QKeyEvent& press);
  bool aimedAtWindow(QObject* watched) const;
  // Whether `event` at `watched` is the event judged last on its way on (from the window to its
  // widget, from a widget to its parent), rather than a new one.
  bool sameDelivery(QObject* watched, const QEvent* event) const;

  QWidget& window_;
  bool held_ = false;             // a press was taken and no release came since
  unsigned long releasedAt_ = 0;  // the time of the last release (0: none, or no time given)
  // The event judged last, while its delivery goes on (the same event passes several receivers),
  // and what it was judged.
  const QEvent* current_ = nullptr;
  QPointer<QObject> currentReceiver_;
  bool currentRepeat_ = false;
  // A shortcut request judged, whose key event may follow (when the request was answered as
  // taken, or no shortcut took it): the key event is the same press.
  bool pressPending_ = false;
  bool pendingRepeat_ = false;
};

}  // namespace mainwin
