#pragma once
// Fixtures of the control library's tests: the offscreen application, screenshots, and a message
// window that records what reaches its own procedure.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/testing/recording_window.h"
#include "platform/qt/testing/dialog_driver.h"

namespace steuflor::testing {

inline QApplication& app() { return plat::qt::testing::application(); }

inline void screenshot(QWidget& w, const std::string& name) {
  QDir().mkpath(NORVALIS_TEST_OUTPUT);
  w.grab().save(QString(NORVALIS_TEST_OUTPUT) + "/" + QString::fromStdString(name) + ".png");
}

using plat::testing::Seen;

// A message window captioned as the workbench's, whose own procedure records its messages.
struct RecordingWindow : plat::testing::RecordingWindow {
  RecordingWindow() : plat::testing::RecordingWindow("Norvalis Messages") {}
};

}  // namespace steuflor::testing
