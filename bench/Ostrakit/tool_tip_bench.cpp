// A tool tip whose text is one word (a path or a value without a blank) of 10^3 to 10^6
// characters, shown under the pointer on a screen 640 pixels wide and on one 1024 pixels wide, as
// the user's pointer shows it: the time from the pointer's move to the tip on the screen, the
// text laid out into the lines the screen can show. Beyond what fits the screen, the time should
// stay about the same for any length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <cstdlib>
#include <string>

#include "Ostrakit/zkToolTip.h"

namespace {

QApplication& application() {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>("ostrakit_bench"), nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" OSTRAKIT_BENCH_SCREENS, 1);
  static QApplication& app = *new QApplication(argc, argv);  // never destroyed: see qt_application.h
  return app;
}

// Arguments: the text's length in characters and the width of the screen (640 or 1024 pixels).
void LongWordTip(benchmark::State& state) {
  application();
  const QScreen* screen = nullptr;
  for (const QScreen* s : QGuiApplication::screens())
    if (s->geometry().width() == state.range(1)) screen = s;
  if (screen == nullptr) {
    state.SkipWithError("the screens of screens.json are missing");
    return;
  }
  const QRect area = screen->availableGeometry();
  QWidget view;
  view.setGeometry(area);
  view.show();
  zkToolTip tip;
  tip.Init(TTS_ALWAYSTIP);
  tip.DelayTime(TTDT_INITIAL, 0);
  tip.MaxTipWidth(32767);
  tip.AddTTRectCB(&view, 0, 0, area.width(), area.height(), TTF_ABSOLUTE, 1);
  const std::string text(static_cast<size_t>(state.range(0)), 'x');
  tip.NeedText = [&](int32_t, std::string& t) { t = text; };
  auto* label = qobject_cast<QLabel*>(tip.hwnd());
  const QPoint pointer = area.topLeft() + QPoint(10, 10);
  QCursor::setPos(pointer);
  for (auto _ : state) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QMouseEvent move(QEvent::MouseMove, view.mapFromGlobal(pointer), pointer, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    while (!label->isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  state.SetLabel(std::to_string(text.size()) + " characters on a screen " + std::to_string(area.width()) +
                 " pixels wide");
}
BENCHMARK(LongWordTip)
    ->ArgsProduct({{1'000, 10'000, 100'000, 1'000'000}, {640, 1024}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
