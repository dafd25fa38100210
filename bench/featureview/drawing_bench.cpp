// The scatter view's full redraw (background, cells, points with their class colours and
// outlines, frame) of 10 000 to 100 000 points into its picture, as after a zoom, a pan step or an
// axis change; with the symbols of the default size and with the small ones set pixel by pixel,
// and with each display of the cells: outlines, class areas with their boundaries, Delaunay
// edges. The cells come from the geometry library once, outside the timed loop. A frame of a
// 60 Hz screen is 16.7 ms; a full redraw of 100 000 points with their cells should stay within
// 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <random>
#include <string>

#include "featureview/nwatch.h"
#include "platform/dynlib.h"

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "featureview_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Made once and never destroyed: a static application object would go in the exit handlers,
  // after Qt's own statics it still uses (the program crashed on its way out).
  static QApplication& app = *new QApplication(argc, argv);
  return app;
}

// The cell displays: VoronoiGrid, ClassAreas, DelaunayGrid.
struct Cells {
  int32_t voronoi, areas, delaunay;
};
constexpr Cells kCells[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {0, 0, 1}};
constexpr const char* kCellNames[] = {"no cells", "cell outlines", "class areas", "Delaunay edges"};

// A shown view of 800 × 800 pixels with n random points in five classes.
struct View {
  View(int32_t n, int32_t pointSize, Cells cells) {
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
    view.SetAutoRefresh(false);
    view.SetVoronoiGrid(cells.voronoi);
    view.SetClassAreas(cells.areas);
    view.SetDelaunayGrid(cells.delaunay);
    view.SetAutoRefresh(true);
    view.show();
    view.Refresh();
  }
  featureview::nWatch view;
};

void BM_FullRedraw(benchmark::State& state) {
  application();
  plat::setProcessorFolder(FEATUREVIEW_BENCH_PROGRAM_FOLDER);  // where the geometry library is
  const auto cells = static_cast<size_t>(state.range(2));
  View v(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), kCells[cells]);
  if (v.view.hdc().width() < 700) state.SkipWithError("the view was not laid out");
  if (cells != 0 && !v.view.Model().CellsValid) state.SkipWithError("the geometry library gave no cells");
  for (auto _ : state) {
    int32_t all = 0;
    v.view.DrawQ(false, all);
  }
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(state.range(0)) + " points, size " + std::to_string(state.range(1)) + ", " +
                 kCellNames[cells]);
}
BENCHMARK(BM_FullRedraw)
    ->ArgsProduct({{10000, 50000, 100000}, {20, 3}, {0}})
    ->ArgsProduct({{10000, 100000}, {20, 3}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
