// The chart window's drawing: a chart of one series of 10^4 to 10^6 values, and of the example
// picture's 147,456 values (256 x 192, three planes, one series as a Chart box on it draws it),
// built with Qt Charts and painted into the window's 400 x 400 view, as a run shows it. Lines, the
// Chart box's kind by default, for every size; the bars beside them. The values of a chart this
// large are gathered per column, so a drawing should stay well within a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <random>
#include <string>

#include "docs/chart_data.h"
#include "docs/chart_drawing.h"
#include "norvalis/bench/qt_application.h"

namespace {

// One series of n picture values (0 to 255) in the per-matrix layout: one row, n numbered columns.
docs::ChartData chartOf(int32_t n, int32_t kind) {
  docs::ChartData c;
  c.kind = kind;
  c.SetRowCount(1);
  c.SetColumnCount(n);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int32_t k = 0; k < n; ++k) {
    c.columnLabels[static_cast<size_t>(k)] = std::to_string(k + 1);
    c.values[static_cast<size_t>(k)] = byte(random);
  }
  c.seriesColours = {docs::ChartColourTable()[1]};
  c.penWidth = kind == docs::kLines2D ? 2 : 0;
  return c;
}

void ChartDrawing(benchmark::State& state) {
  norvalis::bench::application("docs_bench");
  const auto n = static_cast<int32_t>(state.range(0));
  const auto kind = static_cast<int32_t>(state.range(1));
  const docs::ChartData chart = chartOf(n, kind);
  QChartView view;
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(396, 396);  // the window's client area less its edge
  view.show();
  QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QChart* old = view.chart();
    view.setChart(docs::DrawChart(chart, {}));
    delete old;
    QApplication::processEvents();  // the chart's layout, as in a shown window
    QPainter painter(&picture);
    view.render(&painter);
  }
  state.counters["values/s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(n) + (kind == docs::kLines2D ? " values, lines" : " values, bars"));
}
BENCHMARK(ChartDrawing)
    ->ArgsProduct({{10'000, 100'000, 147'456, 1'000'000}, {docs::kLines2D, docs::kBars2D}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
