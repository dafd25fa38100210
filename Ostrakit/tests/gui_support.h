#pragma once
// Fixtures of the Qt-side tests: the offscreen application and a folder for screenshots.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <string>

#include "platform/qt/testing/dialog_driver.h"

namespace ostrakit::testing {

inline QApplication& app() { return plat::qt::testing::application(); }

// Saves a picture of the widget as build/test-output/<name>.png (for looking at it).
inline void screenshot(QWidget& w, const std::string& name) {
  QDir().mkpath(NORVALIS_TEST_OUTPUT);
  w.grab().save(QString(NORVALIS_TEST_OUTPUT) + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace ostrakit::testing
