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
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include <string>

#include "platform/c_numbers.h"

namespace plat::qt::testing {

// The test program's one application object, made offscreen on first use. Like the programs, the
// tests keep the C number format that the application's constructor would take from the user.
// It is never destroyed: Qt's own statics made after it (the input devices that mouse events
// create) are destroyed before it at exit, and its destructor would then reach them.
inline QApplication& application() {
  static int argc = 1;
  static char name[] = "norvalis_tests";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = [] {
    const std::string numeric = plat::resetNumericLocale();
    auto* made = new QApplication(argc, argv);
    plat::restoreNumericLocale(numeric);
    return made;
  }();
  return *app;
}

// Runs `act` on the modal dialog that the next export call opens.
// How long a dialog a test acts on may stay open before the test fails.
inline constexpr int kDialogWatchdogMs = 10000;

// A dialog that is still open kDialogWatchdogMs after a test began to act on it fails the test,
// and every modal window is closed, the innermost first, so that the exec() the test waits on
// returns: a press that no longer closes the dialog fails within seconds instead of hanging.
inline void watchOpenDialog(QWidget* dialog) {
  QPointer<QWidget> open(dialog);
  QTimer::singleShot(kDialogWatchdogMs, dialog, [open] {
    if (open.isNull() || !open->isVisible()) return;
    ADD_FAILURE() << "the dialog \"" << open->windowTitle().toStdString() << "\" was still open after "
                  << kDialogWatchdogMs / 1000 << " s";
    for (int i = 0; i < 16 && QApplication::activeModalWidget() != nullptr; ++i) {
      QWidget* top = QApplication::activeModalWidget();
      if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
      else top->close();
    }
    if (auto* d = qobject_cast<QDialog*>(open.data()); d != nullptr && d->isVisible()) d->reject();
  });
}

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
