// The scatter view's full redraw (background, points with their class colours and outlines,
// frame) of 10 000 to 100 000 points into its picture, as after a zoom, a pan step or an axis
// change; with the symbols of the default size and with the small ones set pixel by pixel. A
// frame of a 60 Hz screen is 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <random>

#include "featureview/nwatch.h"

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "featureview_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication app(argc, argv);
  return app;
}

// A shown view of 800 × 800 pixels with n random points in five classes.
struct View {
  explicit View(int32_t n, int32_t pointSize) {
    std::mt19937 random(7);
    std::normal_distribution<double> spread(0, 1);
    featureview::NumberTable xy(2, n), classes(1, n);
    for (int32_t j = 0; j < n; ++j) {
      const int32_t c = j % 5;
      xy.at(0, j) = spread(random) + 3 * (c % 3);
      xy.at(1, j) = spread(random) + 3 * (c / 3);
      classes.at(0, j) = c + 1;
    }
    view.resize(800, 800);
    view.Points_Set_XY(xy);
    view.Points_Set_Classes(classes);
    view.SetPointStyle(2);
    view.SetPointSize(pointSize);
    view.show();
    view.Refresh();
  }
  featureview::nWatch view;
};

void BM_FullRedraw(benchmark::State& state) {
  application();
  View v(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  if (v.view.hdc().width() < 700) state.SkipWithError("the view was not laid out");
  for (auto _ : state) {
    int32_t all = 0;
    v.view.DrawQ(false, all);
  }
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(state.range(0)) + " points, size " + std::to_string(state.range(1)));
}
BENCHMARK(BM_FullRedraw)->ArgsProduct({{10000, 50000, 100000}, {20, 3}})->Unit(benchmark::kMillisecond);

}  // namespace
