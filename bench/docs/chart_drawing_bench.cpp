// The chart window's drawing: a chart of one series of 10^4 to 10^6 values, and of the example
// picture's 147,456 values (256 x 192, three planes) as a Chart box on it draws them, one series
// (the per-matrix layout) or one per picture row (the rows of one matrix), and of 100 and 2,000
// series (2 and 100 values each, and 10^6 values in all), built with Qt Charts and painted into
// the window's 400 x 400 view, as a run shows it (each iteration lays the chart out and paints it
// twice: once as the shown view, once into a picture). Lines, the Chart box's kind by default, and
// bars. The values of a chart this large, or of this many series, are gathered per column and
// painted by one item, so a drawing of any shape should take about what one series takes, well
// under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <random>
#include <string>

#include "docs/chart_data.h"
#include "docs/chart_drawing.h"
#include "norvalis/bench/qt_application.h"

namespace {

// n picture values (0 to 255) in `series` rows of n / series numbered columns, the series along
// the rows: one row for the per-matrix layout of one picture, a row per picture row for the rows
// of one matrix.
docs::ChartData chartOf(int32_t n, int32_t series, int32_t kind) {
  docs::ChartData c;
  c.kind = kind;
  c.SetRowCount(series);
  c.SetColumnCount(n / series);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (double& v : c.values) v = byte(random);
  for (int32_t k = 0; k < c.ColumnCount(); ++k) c.columnLabels[static_cast<size_t>(k)] = std::to_string(k + 1);
  for (int32_t r = 0; r < series; ++r) c.rowLabels[static_cast<size_t>(r)] = std::to_string(r + 1);
  for (int32_t s = 1; s <= std::min(series, 33); ++s) c.seriesColours.push_back(docs::ChartColourTable()[static_cast<size_t>(s)]);
  c.penWidth = kind == docs::kLines2D ? 2 : 0;
  return c;
}

// Arguments: the value count, the kind (1 lines, 3 bars) and the series count.
void ChartDrawing(benchmark::State& state) {
  norvalis::bench::application("docs_bench");
  const auto n = static_cast<int32_t>(state.range(0));
  const auto kind = static_cast<int32_t>(state.range(1));
  const auto series = static_cast<int32_t>(state.range(2));
  const docs::ChartData chart = chartOf(n, series, kind);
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
  state.SetLabel(std::to_string(n) + " values in " + std::to_string(series) +
                 (kind == docs::kLines2D ? " series, lines" : " series, bars"));
}
BENCHMARK(ChartDrawing)
    ->ArgsProduct({{10'000, 100'000, 147'456, 1'000'000}, {docs::kLines2D, docs::kBars2D}, {1}})
    ->Args({147'456, docs::kLines2D, 192})  // the example picture's rows
    ->Args({147'456, docs::kBars2D, 192})
    // Many series: 2 values each (a stream of 2,000 small matrices), 100 values each, and 10^6
    // values in all, shared by 100 and by 2,000 series.
    ->ArgsProduct({{4'000}, {docs::kLines2D, docs::kBars2D}, {2'000}})
    ->ArgsProduct({{10'000}, {docs::kLines2D, docs::kBars2D}, {100}})
    ->ArgsProduct({{200'000}, {docs::kLines2D, docs::kBars2D}, {2'000}})
    ->ArgsProduct({{1'000'000}, {docs::kLines2D, docs::kBars2D}, {100, 2'000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
