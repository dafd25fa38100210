#pragma once
// The offscreen Qt application of the benchmarks that draw widgets.
#include <QApplication>
#include <cstdlib>

namespace norvalis::bench {

// Made on the first call and never destroyed: a static application object would go in the exit
// handlers, after Qt's own statics it still uses.
inline QApplication& application(const char* programName) {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(programName), nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication& app = *new QApplication(argc, argv);
  return app;
}

}  // namespace norvalis::bench
