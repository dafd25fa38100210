#pragma once
// Fixtures of the Qt-side tests: the offscreen application and a folder for screenshots.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <string>

#include "platform/qt/testing/dialog_driver.h"

namespace ostrakit::testing {

inline QApplication& app() { return plat::qt::testing::application(); }

using plat::qt::testing::screenshot;

}  // namespace ostrakit::testing
