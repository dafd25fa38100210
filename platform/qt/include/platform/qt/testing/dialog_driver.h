#pragma once
// Drives a dialog export's modal dialog from a test: the application object the dialog needs,
// an action run on the dialog once it is open, and its controls found by their control ids.
//
//   whenOpen([](QDialog* d) { control<QLineEdit>(d, 1014)->setText("7"); press(d, 1); });
//   auto r = lib.dialog("DlgStdFormat", {par(0.0), par(0.0)});
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/c_numbers.h"

namespace plat::qt::testing {

namespace detail {

// Closes every modal window, the innermost first, so that the exec() a test waits on returns.
inline void closeModalWindows() {
  for (int i = 0; i < 16 && QApplication::activeModalWidget() != nullptr; ++i) {
    QWidget* top = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
    else top->close();
  }
}

}  // namespace detail

// How long a modal window may stay open in a test program before the running test fails; and how
// long a dialog a test has begun to act on (whenOpen) may stay open.
inline constexpr int kModalWatchdogMs = 30000;
inline constexpr int kDialogWatchdogMs = 10000;

// Watches every modal window of the test program: one that stays open kModalWatchdogMs fails the
// running test and every modal window is closed, so that a test waiting on a dialog nobody closes
// (a refused OK, a question the test did not expect) fails within seconds instead of hanging.
class ModalWatchdog : public QObject {
 public:
  explicit ModalWatchdog(QApplication& app, int limitMs = kModalWatchdogMs) : QObject(&app), limitMs_(limitMs) {
    app.installEventFilter(this);
    clock_.start();
    timer_.callOnTimeout([this] { check(); });
    timer_.start(std::min(500, limitMs));
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* w = qobject_cast<QWidget*>(object); w != nullptr && w->isWindow() && w->isModal())
        shown_.push_back({w, clock_.elapsed()});
    return false;
  }

 private:
  struct Shown {
    QPointer<QWidget> window;
    qint64 since;
  };
  void check() {
    std::vector<Shown> open;
    bool overdue = false;
    for (const Shown& s : shown_) {
      if (s.window.isNull() || !s.window->isVisible()) continue;
      if (clock_.elapsed() - s.since < limitMs_) {
        open.push_back(s);
        continue;
      }
      ADD_FAILURE() << "the modal window \"" << s.window->windowTitle().toStdString() << "\" was still open after "
                    << limitMs_ / 1000.0 << " s";
      overdue = true;
    }
    shown_ = std::move(open);
    if (overdue) detail::closeModalWindows();
  }

  int limitMs_;
  QElapsedTimer clock_;
  QTimer timer_;
  std::vector<Shown> shown_;
};

// The test program's one application object, made offscreen on first use, with its modal-window
// watchdog. Like the programs, the tests keep the C number format that the application's
// constructor would take from the user. It is never destroyed: Qt's own statics made after it (the
// input devices that mouse events create) are destroyed before it at exit, and its destructor
// would then reach them.
inline QApplication& application() {
  static int argc = 1;
  static char name[] = "norvalis_tests";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = [] {
    const std::string numeric = plat::resetNumericLocale();
    auto* made = new QApplication(argc, argv);
    plat::restoreNumericLocale(numeric);
    new ModalWatchdog(*made);
    return made;
  }();
  return *app;
}

// A dialog that is still open kDialogWatchdogMs after a test began to act on it fails the test,
// and every modal window is closed: a press that no longer closes the dialog fails within seconds.
inline void watchOpenDialog(QWidget* dialog, int limitMs = kDialogWatchdogMs) {
  QPointer<QWidget> open(dialog);
  QTimer::singleShot(limitMs, dialog, [open, limitMs] {
    if (open.isNull() || !open->isVisible()) return;
    ADD_FAILURE() << "the dialog \"" << open->windowTitle().toStdString() << "\" was still open after "
                  << limitMs / 1000.0 << " s";
    detail::closeModalWindows();
    if (auto* d = qobject_cast<QDialog*>(open.data()); d != nullptr && d->isVisible()) d->reject();
  });
}

// Runs `act` on the modal dialog that the next export call opens.
inline void whenOpen(std::function<void(QDialog*)> act) {
  application();
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    watchOpenDialog(dialog);
    act(dialog);
  });
}

// The control with the id, of widget class W (null when there is none).
template <class W>
W* control(QDialog* d, int id) {
  return d->findChild<W*>(QString::number(id));
}

inline void press(QDialog* d, int id) {
  auto* button = control<QPushButton>(d, id);
  ASSERT_NE(button, nullptr) << "no button " << id;
  button->click();
}

// Where a test saves a picture of a window for a person to look at: build/test-output/<name>
// (beside the program folder the test main names in NORVALIS_BIN_DIR), made when missing.
//
//   d->grab().save(screenshotPath("sammon_dialog.png"));
inline QString screenshotPath(const char* name) {
  const char* bin = std::getenv("NORVALIS_BIN_DIR");
  const QString dir = QString(bin != nullptr ? bin : ".") + "/../test-output";
  QDir().mkpath(dir);
  return dir + "/" + name;
}

// Saves a picture of the widget as build/test-output/<name>.png and returns it.
inline QImage screenshot(QWidget& widget, const std::string& name) {
  const QImage shot = widget.grab().toImage();
  EXPECT_TRUE(shot.save(screenshotPath((name + ".png").c_str())));
  return shot;
}

}  // namespace plat::qt::testing
