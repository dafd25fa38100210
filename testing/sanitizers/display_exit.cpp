// A window shown on a real display for a moment, then the program ends: the leak check at its
// exit covers what Qt's platform plug-in and the system libraries it loads keep until then.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(200, 100);
  window.show();
  QTimer::singleShot(1000, &app, &QCoreApplication::quit);
  return app.exec();
}
