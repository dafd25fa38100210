// The chart window filled by a Chart call: both layouts, the matrix number's range, one window per
// plane, the caption base, a chart of ordinary size and a large one, saving, printing and copying.
#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#include <QClipboard>
#include <QLabel>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "docs/chart_data.h"
#include "docs/chart_drawing.h"
#include "docs/chart_window.h"
#include "docs/picture_window.h"
#include "platform/automation_error.h"
#include "platform/qt/testing/pdf_page.h"
#include "platform/qt/testing/wmf_layout.h"
#include "platform/qt/testing/wmf_reader.h"
#include "test_support.h"

namespace docs::test {
namespace {

using korvund::testing::takeText;
using plat::qt::testing::comparePictures;
using plat::qt::testing::PictureComparison;
using korvund::testing::unconnectedIn;

// The six parameters of a Chart box.
std::vector<Param> chartParams(LONG type, SHORT useXY, SHORT matrixNr, SHORT extraPlan, SHORT dataInRow) {
  return {par(""), par(type), par(useXY), par(matrixNr), par(extraPlan), par(dataInRow)};
}

// A host with a program folder (where the chart templates lie).
struct FolderHost : RecordingHost {
  std::string ProgramFolder() const override { return folder; }
  std::string folder;
};

class ChartWindow : public ::testing::Test {
 protected:
  ChartWindow() {
    area.resize(900, 500);
    area.show();
    window = add(new frmDocChart(host));
    window->SetPlaneWindows([this] { return add(new frmDocChart(host)); },
                            [this] {
                              std::vector<std::string> captions;
                              for (QMdiSubWindow* s : area.subWindowList())
                                if (auto* d = qobject_cast<DocWindow*>(s->widget())) captions.push_back(d->Caption());
                              return captions;
                            });
    window->SetCaption("Chart (2)");
  }

  frmDocChart* add(frmDocChart* w) {
    area.addSubWindow(w)->resize(420, 420);
    return w;
  }

  std::string run(const InputPin& data, const std::vector<Param>& params) {
    TextOutCall call(data, params, "outChart");
    EXPECT_EQ(call.returned, 1);
    result = window->Start();
    if (result.empty()) window->parentWidget()->show();
    QApplication::processEvents();
    warning = takeText(vbGetWarning);
    error = takeText(vbGetError);
    return result;
  }

  QApplication& app = application();  // before any widget
  FolderHost host;
  QMdiArea area;
  frmDocChart* window;
  std::string result, warning, error;
};

std::vector<double> row(const ChartData& c, int32_t r) {
  std::vector<double> out;
  for (int32_t k = 1; k <= c.ColumnCount(); ++k) out.push_back(c.Value(r, k));
  return out;
}

TEST_F(ChartWindow, OneRowPerMatrixPadsShortMatricesAndColoursTheSeries) {
  const InputPin data = in(zkDOUBLE, {matrix(zkDOUBLE, 4, 1, {1, 4, 2, 8}), matrix(zkDOUBLE, 2, 1, {3, 5}),
                                      matrix(zkDOUBLE, 3, 1, {6, 2, 7})});
  EXPECT_EQ(run(data, chartParams(1, 0, 1, 0, -1)), "");
  const ChartData& c = window->Chart();
  EXPECT_EQ(c.kind, kLines2D);
  EXPECT_TRUE(c.seriesInRow);
  ASSERT_EQ(c.RowCount(), 3);
  EXPECT_EQ(c.columnLabels, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(c.rowLabels, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(row(c, 1), (std::vector<double>{1, 4, 2, 8}));
  EXPECT_EQ(row(c, 2), (std::vector<double>{3, 5, 0, 0}));
  EXPECT_EQ(row(c, 3), (std::vector<double>{6, 2, 7, 0}));
  ASSERT_EQ(c.seriesColours.size(), 3u);
  EXPECT_EQ(c.seriesColours[0], (ChartColour{230, 230, 0}));
  EXPECT_EQ(c.seriesColours[2], (ChartColour{255, 0, 255}));
  EXPECT_EQ(window->Windows().size(), 1u);
  EXPECT_EQ(window->Caption(), "Chart (2)");
  screenshot(area, "chart_lines");

  // Series down the columns, the 3-D surface: no row labels and no series colours.
  EXPECT_EQ(run(data, chartParams(0, 0, 1, 0, 0)), "");
  EXPECT_FALSE(window->Chart().seriesInRow);
  EXPECT_EQ(window->Chart().rowLabels, (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(window->Chart().seriesColours.empty());
  screenshot(area, "chart_surface");
}

TEST_F(ChartWindow, AStreamWithoutMatricesIsNotEnoughData) {
  EXPECT_EQ(run(unconnectedIn(zkDOUBLE), chartParams(1, 0, 1, 0, -1)),
            "Es sind nicht genügend Daten für die Chartdarstellung vorhanden.");
  EXPECT_EQ(error, "");
}

TEST_F(ChartWindow, RowsOfOneMatrixKeepTheMatrixNumberInRangeWithAWarning) {
  const InputPin data = in(zkBYTE, {matrix(zkBYTE, 3, 2, {1, 2, 3, 4, 5, 6}), matrix(zkBYTE, 3, 2, {7, 8, 9, 10, 11, 12})});
  struct Case {
    SHORT matrixNr;
    double first;
    const char* warning;
  } cases[] = {{2, 7, ""},
               {0, 1, "Bereichsüberschreitung bei Auswahl des auszugebenden Objektes: Minimaler Wert wird verwendet."},
               {5, 7, "Bereichsüberschreitung bei Auswahl des auszugebenden Objektes: Maximaler Wert wird verwendet."}};
  for (const Case& k : cases) {
    EXPECT_EQ(run(data, chartParams(3, 1, k.matrixNr, 0, -1)), "") << k.matrixNr;
    const ChartData& c = window->Chart();
    ASSERT_EQ(c.RowCount(), 2);
    EXPECT_EQ(row(c, 1), (std::vector<double>{k.first, k.first + 1, k.first + 2})) << k.matrixNr;
    EXPECT_EQ(row(c, 2), (std::vector<double>{k.first + 3, k.first + 4, k.first + 5})) << k.matrixNr;
    EXPECT_NE(warning.find(k.warning), std::string::npos) << warning;
    if (*k.warning == 0) {
      EXPECT_EQ(warning, "");
    }
  }
  screenshot(area, "chart_bars");

  // One-row matrices take the per-matrix layout although UseXY is on.
  EXPECT_EQ(run(in(zkDOUBLE, {matrix(zkDOUBLE, 2, 1, {1, 2}), matrix(zkDOUBLE, 2, 1, {3, 4})}),
                chartParams(2, 1, 1, 0, -1)),
            "");
  EXPECT_EQ(window->Chart().RowCount(), 2);
  EXPECT_EQ(row(window->Chart(), 2), (std::vector<double>{3, 4}));
}

TEST_F(ChartWindow, EveryPlaneGetsAWindowOfItsOwn) {
  const InputPin data = in(zkBYTE, {matrix(zkBYTE, 2, 1, {1, 2, 3, 11, 12, 13}, 3)});
  EXPECT_EQ(run(data, chartParams(1, 0, 1, 1, -1)), "");
  const auto& windows = window->Windows();
  ASSERT_EQ(windows.size(), 3u);
  for (int32_t j = 0; j < 3; ++j) {
    ASSERT_TRUE(windows[static_cast<size_t>(j)]);
    const frmDocChart& w = *windows[static_cast<size_t>(j)];
    EXPECT_EQ(w.Caption(), "Chart; Ebene " + std::to_string(j + 1));
    EXPECT_EQ(row(w.Chart(), 1), (std::vector<double>{1.0 + j, 11.0 + j})) << j;
    EXPECT_TRUE(w.isVisibleTo(&area)) << j;
  }
  screenshot(area, "chart_planes");
}

// Every pass of a run fills the plane windows of the pass before again, as it fills the first
// window, where each pass added K - 1 windows to those still open; a plane window the user closed
// is made anew.
TEST_F(ChartWindow, EveryPassFillsThePlaneWindowsOfThePassBefore) {
  const auto pass = [&](double add) {
    window->SetCaption("Chart (2)");  // as the main window does before every Start
    return run(in(zkBYTE, {matrix(zkBYTE, 2, 1, {1 + add, 2 + add, 3 + add, 11, 12, 13}, 3)}),
               chartParams(1, 0, 1, 1, -1));
  };
  const auto charts = [&] {
    int n = 0;
    for (QMdiSubWindow* s : area.subWindowList()) n += qobject_cast<frmDocChart*>(s->widget()) != nullptr ? 1 : 0;
    return n;
  };
  ASSERT_EQ(pass(0), "");
  const std::vector<QPointer<frmDocChart>> first = window->Windows();
  ASSERT_EQ(first.size(), 3u);
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    ASSERT_EQ(pass(10.0 * p), "");
    EXPECT_EQ(window->Windows(), first);
    EXPECT_EQ(charts(), 3);
    for (int32_t j = 0; j < 3; ++j) {
      const frmDocChart& w = *window->Windows()[static_cast<size_t>(j)];
      EXPECT_EQ(w.Caption(), "Chart; Ebene " + std::to_string(j + 1));
      EXPECT_EQ(row(w.Chart(), 1), (std::vector<double>{1.0 + j + 10 * p, 11.0 + j})) << j;
      EXPECT_TRUE(w.isVisibleTo(&area)) << j;
    }
  }

  // The user closes the window of plane 2: the next pass makes it anew, with its caption.
  first[1]->parentWidget()->close();
  QApplication::processEvents();
  ASSERT_EQ(pass(0), "");
  ASSERT_EQ(window->Windows().size(), 3u);
  EXPECT_EQ(window->Windows()[2], first[2]);
  ASSERT_TRUE(window->Windows()[1]);
  EXPECT_EQ(window->Windows()[1]->Caption(), "Chart; Ebene 2");
  EXPECT_EQ(row(window->Windows()[1]->Chart(), 1), (std::vector<double>{2.0, 12.0}));
}

// What the chart view shows: the bottom and left axes, the bar series, the points of every line
// (an area's upper and lower line each count), the traces of a gathered chart and the items.
struct Drawn {
  QAbstractAxis* bottom = nullptr;
  QValueAxis* left = nullptr;
  int barSeries = 0;
  qsizetype series = 0;
  std::vector<QList<QPointF>> lines;
  std::vector<ChartTrace> traces;
  qsizetype items = 0;
};

Drawn drawn(const frmDocChart& w) {
  Drawn d;
  QChart& chart = *w.VtChart1()->chart();
  const QList<QAbstractAxis*> bottom = chart.axes(Qt::Horizontal), left = chart.axes(Qt::Vertical);
  d.bottom = bottom.isEmpty() ? nullptr : bottom.front();
  d.left = left.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(left.front());
  d.series = chart.series().size();
  for (QAbstractSeries* s : chart.series()) {
    if (qobject_cast<QAbstractBarSeries*>(s) != nullptr) ++d.barSeries;
    if (auto* l = qobject_cast<QLineSeries*>(s)) d.lines.push_back(l->points());
    if (auto* a = qobject_cast<QAreaSeries*>(s)) {
      d.lines.push_back(a->upperSeries()->points());
      if (a->lowerSeries() != nullptr) d.lines.push_back(a->lowerSeries()->points());
    }
  }
  d.traces = ChartTraces(chart);
  d.items = w.VtChart1()->scene()->items().size();
  return d;
}

// The values a trace draws: its line's points, or the top and bottom of each band.
std::vector<double> heights(const ChartTrace& t) {
  std::vector<double> out;
  for (const QPointF& p : t.line) out.push_back(p.y());
  for (const QRectF& b : t.bands) out.insert(out.end(), {b.top(), b.bottom()});
  return out;
}

TEST_F(ChartWindow, AChartOfOrdinarySizeShowsEveryValueOnItsCategories) {
  const InputPin data = in(zkDOUBLE, {matrix(zkDOUBLE, 4, 1, {1, 4, 2, 8}), matrix(zkDOUBLE, 4, 1, {3, 5, 0, 1})});
  for (LONG kind : {kSurface3D, kLines2D, kBars3D, kBars2D}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(run(data, chartParams(kind, 0, 1, 0, -1)), "");
    const Drawn d = drawn(*window);
    auto* categories = qobject_cast<QBarCategoryAxis*>(d.bottom);
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->categories(), (QStringList{"1", "2", "3", "4"}));
    if (kind == kBars2D || kind == kBars3D) {
      EXPECT_EQ(d.barSeries, 1);
      EXPECT_TRUE(d.lines.empty());
    } else {
      ASSERT_EQ(d.lines.size(), 2u);
      EXPECT_EQ(d.lines[0], (QList<QPointF>{{0, 1}, {1, 4}, {2, 2}, {3, 8}}));
    }
  }
}

// The example picture (256 x 192, three planes) as one series of 147,456 values: gathered per
// column onto a value axis of point numbers, with a few thousand points and items whatever the
// kind, and every column's extremes kept (a single spike shows); the bars of a column stand on 0.
TEST_F(ChartWindow, ALargeChartIsGatheredPerColumnAndKeepsItsExtremes) {
  constexpr int32_t kCount = 256 * 192 * 3;
  std::vector<double> values(kCount);
  for (int32_t k = 0; k < kCount; ++k) values[static_cast<size_t>(k)] = 20 + (k * 37) % 200;
  values[77777] = 255;
  values[100001] = 0;
  const InputPin data = in(matrix(zkBYTE, 256, 192, values, 3));
  for (LONG kind : {kSurface3D, kLines2D, kBars3D, kBars2D}) {
    SCOPED_TRACE(kind);
    const bool bars = kind == kBars2D || kind == kBars3D;
    ASSERT_EQ(run(data, chartParams(kind, 0, 1, 0, -1)), "");
    ASSERT_EQ(window->Chart().ColumnCount(), kCount);
    const Drawn d = drawn(*window);
    auto* numbers = qobject_cast<QValueAxis*>(d.bottom);
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->min(), bars ? 0.5 : 1);
    EXPECT_EQ(numbers->max(), bars ? kCount + 0.5 : kCount);
    EXPECT_EQ(d.barSeries, 0);
    EXPECT_LT(d.items, 1000);
    ASSERT_EQ(d.traces.size(), 1u);
    const ChartTrace& trace = d.traces[0];
    EXPECT_EQ(trace.colour, kind == kSurface3D ? trace.colour : QColor(230, 230, 0));
    const std::vector<double> y = heights(trace);
    EXPECT_EQ(*std::max_element(y.begin(), y.end()), 255);
    EXPECT_EQ(*std::min_element(y.begin(), y.end()), 0);
    if (bars) {
      // A band per column from 0 to the column's largest value, the columns side by side.
      ASSERT_EQ(trace.bands.size(), kChartColumns);
      EXPECT_TRUE(trace.line.isEmpty());
      for (const QRectF& b : trace.bands) ASSERT_EQ(b.top(), 0) << "a band from " << b.top() << " to " << b.bottom();
      for (qsizetype k = 1; k < trace.bands.size(); ++k) ASSERT_EQ(trace.bands[k].left(), trace.bands[k - 1].right());
      EXPECT_EQ(trace.bands.front().left(), 0.5);
      EXPECT_EQ(trace.bands.back().right(), kCount + 0.5);
      EXPECT_EQ(std::count_if(trace.bands.begin(), trace.bands.end(), [](const QRectF& b) { return b.bottom() == 255; }), 1);
    } else {
      const QList<QPointF>& line = trace.line;
      EXPECT_LE(line.size(), 2 * kChartColumns);
      EXPECT_NE(std::find(line.begin(), line.end(), QPointF(77778, 255)), line.end()) << "the spike at its number";
      EXPECT_TRUE(std::is_sorted(line.begin(), line.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); }));
    }
    if (kind == kLines2D) screenshot(area, "chart_large_lines");
    if (kind == kBars2D) screenshot(area, "chart_large_bars");
  }

  // The rows of the picture as 192 series of 768 values: a few columns each, a few thousand
  // points in all, a legend entry for the first series.
  for (LONG kind : {kLines2D, kBars2D}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(run(data, chartParams(kind, 1, 1, 0, -1)), "");
    ASSERT_EQ(window->Chart().RowCount(), 192);
    const Drawn d = drawn(*window);
    EXPECT_NE(qobject_cast<QValueAxis*>(d.bottom), nullptr);
    EXPECT_EQ(d.barSeries, 0);
    EXPECT_EQ(d.series, kChartSeriesOneByOne);
    ASSERT_EQ(d.traces.size(), 192u);
    EXPECT_EQ(d.traces[1].name, "2");
    EXPECT_EQ(d.traces[1].colour, QColor(0, 204, 255));
    qsizetype points = 0;
    for (const ChartTrace& t : d.traces) points += t.line.size() + t.bands.size();
    EXPECT_LE(points, 2 * kChartColumnsInAll);
    if (kind == kBars2D) screenshot(area, "chart_large_rows_bars");
  }
}

// Charts of many series, as a stream of many small matrices or the rows of a large one gives: up
// to 32 series each value is drawn as a series of its own; more series, however few their values,
// are gathered and painted by one item, with a legend of the first 32 and a few hundred items in
// the scene whatever the count. Exactly 4,096 values are drawn one by one, 4,097 gathered.
TEST_F(ChartWindow, AChartOfManySeriesOrValuesIsGatheredFromItsBoundaryOn) {
  const struct {
    int32_t series, points;
    bool gathered;
  } cases[] = {{1, 4096, false}, {1, 4097, true}, {32, 128, false}, {33, 2, true}, {2000, 2, true}, {2000, 100, true}};
  for (const auto& c : cases) {
    std::vector<double> values(static_cast<size_t>(c.series) * c.points);
    for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<double>(k % 7);
    const InputPin data = in(matrix(zkDOUBLE, c.points, c.series, values));
    for (LONG kind : {kLines2D, kBars2D}) {
      SCOPED_TRACE(std::to_string(c.series) + " series of " + std::to_string(c.points) + ", kind " + std::to_string(kind));
      ASSERT_EQ(run(data, chartParams(kind, c.series > 1, 1, 0, -1)), "");
      ASSERT_EQ(window->Chart().SeriesCount(), c.series);
      ASSERT_EQ(window->Chart().ColumnCount(), c.points);
      const Drawn d = drawn(*window);
      if (c.gathered) {
        EXPECT_NE(qobject_cast<QValueAxis*>(d.bottom), nullptr);
        EXPECT_EQ(d.traces.size(), static_cast<size_t>(c.series));
        EXPECT_EQ(d.series, std::min(c.series, kChartSeriesOneByOne));
        EXPECT_LT(d.items, 1000);
        // The line below the chart says that the legend names only some of the series drawn.
        EXPECT_EQ(window->ChartNote()->isVisible(), c.series > kChartSeriesOneByOne);
        if (c.series > kChartSeriesOneByOne) {
          EXPECT_EQ(window->ChartNote()->text().toStdString(),
                    "Die Legende nennt die ersten 32 von " + std::to_string(c.series) + " Reihen; gezeichnet sind alle " +
                        std::to_string(c.series) + ".");
        }
        double high = 0;
        for (const ChartTrace& t : d.traces)
          for (double y : heights(t)) high = std::max(high, y);
        EXPECT_EQ(high, 6);
      } else {
        auto* categories = qobject_cast<QBarCategoryAxis*>(d.bottom);
        ASSERT_NE(categories, nullptr);
        EXPECT_EQ(categories->count(), c.points);
        EXPECT_TRUE(d.traces.empty());
        EXPECT_FALSE(window->ChartNote()->isVisible());
      }
    }
  }
  screenshot(area, "chart_many_series_bars");
}

// Values no chart draws at their place: NaN is passed over wherever it stands in a column (first,
// last, or every value of it, when the column draws nothing), and the infinities stand at the edges
// of a value axis over the finite values, in a chart of every value as in a gathered one. The
// window says so once, below the chart.
TEST_F(ChartWindow, NaNAndInfinitiesAreDrawnAsNoNumbersAndTheWindowSaysSo) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // 8,192 values from 20 to 220 in 1,024 columns of 8: a spike of 250 in a column that starts
  // with NaN, one of 240 in a column that ends with it, a column of NaN alone, and the infinities.
  constexpr int32_t kCount = 8192, kWide = kCount / kChartColumns;
  std::vector<double> values(kCount);
  for (int32_t k = 0; k < kCount; ++k) values[static_cast<size_t>(k)] = 20 + (k * 37) % 201;
  values[100 * kWide] = nan;
  values[100 * kWide + 3] = 250;
  values[200 * kWide + 2] = 240;
  values[201 * kWide - 1] = nan;
  for (int32_t k = 300 * kWide; k < 301 * kWide; ++k) values[static_cast<size_t>(k)] = nan;
  values[400 * kWide + 5] = inf;
  values[500 * kWide + 1] = -inf;
  const std::string note = "Das Chart enthält Werte, die es nicht darstellen kann: Unendliche Werte stehen am Rand der "
                           "Werteachse, Werte, die keine Zahl sind (NaN), fehlen.";
  for (LONG kind : {kLines2D, kBars2D}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(run(in(matrix(zkDOUBLE, kCount, 1, values)), chartParams(kind, 0, 1, 0, -1)), "");
    const Drawn d = drawn(*window);
    ASSERT_NE(d.left, nullptr);
    EXPECT_EQ(d.left->min(), 0);
    EXPECT_GE(d.left->max(), 250);
    EXPECT_LT(d.left->max(), 1000);
    ASSERT_EQ(d.traces.size(), 1u);
    const ChartTrace& t = d.traces[0];
    const auto column = [&](double x) { return static_cast<int32_t>(x - 1) / kWide; };  // of a point number
    std::map<int32_t, double> high, low;
    for (const QPointF& p : t.line) {
      ASSERT_FALSE(std::isnan(p.y())) << "NaN drawn at " << p.x();
      high[column(p.x())] = std::max(high.count(column(p.x())) ? high[column(p.x())] : -1e300, p.y());
      low[column(p.x())] = std::min(low.count(column(p.x())) ? low[column(p.x())] : 1e300, p.y());
    }
    for (const QRectF& b : t.bands) {
      ASSERT_FALSE(std::isnan(b.bottom()));
      high[column(b.center().x())] = b.bottom();
      low[column(b.center().x())] = b.top();
    }
    EXPECT_EQ(high.size(), kChartColumns - 1u) << "the column of NaN alone draws nothing";
    EXPECT_EQ(high.count(300), 0u);
    EXPECT_EQ(high[100], 250) << "the spike in the column that starts with NaN";
    EXPECT_EQ(high[200], 240) << "the spike in the column that ends with NaN";
    EXPECT_EQ(high[400], d.left->max()) << "+inf at the top edge";
    EXPECT_EQ(low[500], d.left->min()) << "-inf at the bottom edge";
    ASSERT_NE(window->ChartNote(), nullptr);
    EXPECT_TRUE(window->ChartNote()->isVisible());
    EXPECT_EQ(window->ChartNote()->text().toStdString(), note);
    if (kind == kLines2D) screenshot(area, "chart_large_nan_and_infinities");
  }

  // A chart of every value: its lines pass over NaN, its bars of NaN are empty, the infinities
  // stand at the axis's edges.
  const InputPin small = in(zkDOUBLE, {matrix(zkDOUBLE, 4, 1, {20, inf, nan, 220}), matrix(zkDOUBLE, 4, 1, {-inf, 5, 7, 9})});
  for (LONG kind : {kLines2D, kBars2D}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(run(small, chartParams(kind, 0, 1, 0, -1)), "");
    const Drawn d = drawn(*window);
    ASSERT_NE(d.left, nullptr);
    EXPECT_EQ(d.left->min(), 0);
    EXPECT_GE(d.left->max(), 220);
    EXPECT_LT(d.left->max(), 1000);
    const double top = d.left->max(), bottom = d.left->min();
    if (kind == kLines2D) {
      ASSERT_EQ(d.lines.size(), 2u);
      EXPECT_EQ(d.lines[0], (QList<QPointF>{{0, 20}, {1, top}, {3, 220}}));
      EXPECT_EQ(d.lines[1], (QList<QPointF>{{0, bottom}, {1, 5}, {2, 7}, {3, 9}}));
    } else {
      auto* bars = qobject_cast<QAbstractBarSeries*>(window->VtChart1()->chart()->series().front());
      ASSERT_NE(bars, nullptr);
      ASSERT_EQ(bars->count(), 2);
      EXPECT_EQ(bars->barSets()[0]->at(1), top);
      EXPECT_EQ(bars->barSets()[0]->at(2), 0);
      EXPECT_EQ(bars->barSets()[1]->at(0), bottom);
    }
    EXPECT_TRUE(window->ChartNote()->isVisible());
    if (kind == kLines2D) screenshot(area, "chart_nan_and_infinities");
  }

  // A chart of numbers only has no note.
  ASSERT_EQ(run(in(matrix(zkDOUBLE, 3, 1, {1, 2, 3})), chartParams(kLines2D, 0, 1, 0, -1)), "");
  EXPECT_FALSE(window->ChartNote()->isVisible());
}

TEST(ChartCaption, TheBaseDropsAClosingNumberAfterTheLastBlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"Chart (2)", "Chart"}, {"Chart", "Chart"}, {"Chart(2)", ""}, {"A, b (3)", "A, b"},
      {"A,(3)", "A,"},        {"Chart 2, x (1)", "Chart 2, x"}, {"", ""}};
  for (const auto& [caption, base] : cases) EXPECT_EQ(ChartBaseCaption(caption), base) << caption;
}

TEST_F(ChartWindow, ATemplateInTheProgramFolderBringsItsColumns) {
  TempDir dir;
  ChartData wide;
  wide.SetRowCount(1);
  wide.SetColumnCount(5);
  WriteChartFile(wide, dir / "chart 2D_Bar.vtc");
  host.folder = dir.path();
  EXPECT_EQ(run(in(matrix(zkDOUBLE, 2, 1, {4, 5})), chartParams(3, 0, 1, 0, -1)), "");
  EXPECT_EQ(row(window->Chart(), 1), (std::vector<double>{4, 5, 0, 0, 0}));
  // A broken template fails the chart.
  std::ofstream(dir / "chart 2D_Bar.vtc") << "no chart";
  EXPECT_EQ(run(in(matrix(zkDOUBLE, 2, 1, {4, 5})), chartParams(3, 0, 1, 0, -1)), "Die Chartdarstellung ist gescheitert.");
}

TEST_F(ChartWindow, SavesPrintsAndCopiesTheChart) {
  ASSERT_EQ(run(in(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {1, 2.5, -3}), matrix(zkDOUBLE, 3, 1, {2, 0.25, 1e-3})}),
                chartParams(1, 0, 1, 0, -1)),
            "");
  TempDir dir;
  plat::testing::MessageBoxRecorder boxes;
  window->Save(dir / "c.BMP");
  EXPECT_FALSE(QImage(QString::fromStdString(dir / "c.BMP"), "BMP").isNull());
  window->Save(dir / "c.wmf");
  // A placeable metafile (its key), as AChartSavedAsWmfIsAMetafileThatShowsTheChart reads it.
  EXPECT_EQ(norvalis::testing::readFile(dir / "c.wmf").substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
  window->Save(dir / "c.vtc");
  const ChartData back = ReadChartFile(dir / "c.vtc");
  EXPECT_EQ(back.values, window->Chart().values);
  EXPECT_EQ(back.rowLabels, window->Chart().rowLabels);
  EXPECT_EQ(back.kind, kLines2D);
  EXPECT_TRUE(boxes.texts().empty());
  // A name of another kind writes nothing and says so once, naming the file and the kinds a
  // chart is saved as.
  for (const char* name : {"diagramm.jpg", "diagramm.JPEG", "c.png", "c.txt"}) {
    SCOPED_TRACE(name);
    boxes.boxes.clear();
    window->Save(dir / name);
    EXPECT_FALSE(std::filesystem::exists(dir / name));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Die Datei \"" + (dir / name) +
                                                      "\" kann nicht gespeichert werden: Diagramme werden als "
                                                      "Bitmap (.bmp), Windows-Metadatei (.wmf) oder Diagramm-Datei "
                                                      "(.vtc) gespeichert."});
  }
  boxes.boxes.clear();
  // A file that cannot be written is said once, naming the file and the cause.
  window->Save(dir / "missing/c.bmp");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Die Datei \"" + (dir / "missing/c.bmp") +
                                                    "\" kann nicht gespeichert werden: Den Ordner \"" +
                                                    (dir / "missing") + "\" gibt es nicht mehr."});

  {
    PdfPrinter printer(dir / "chart.pdf");
    window->PrintOut();
  }
  EXPECT_GT(QFile(QString::fromStdString(dir / "chart.pdf")).size(), 1000);
  keepOutput(dir / "chart.pdf", "chart_print.pdf");
  EXPECT_EQ(window->VtChart1()->chart()->title(), "");

  window->Edit(EditCommand::Copy);
  EXPECT_EQ(QApplication::clipboard()->image().size(), window->ChartImage().size());
}

// A chart's metafile holds its drawing alone: no record of a picture in any kind, so that the
// file of a one-value chart takes a few kilobytes.
TEST_F(ChartWindow, AChartsMetafileHoldsNoPictureAndAOneValueChartTakesAFewKilobytes) {
  const InputPin one = in(matrix(zkDOUBLE, 1, 1, {3}));
  const InputPin three = in(matrix(zkDOUBLE, 3, 1, {1, -2, 4}));
  TempDir dir;
  plat::testing::MessageBoxRecorder boxes;
  for (const LONG kind : {kSurface3D, kLines2D, kBars3D, kBars2D}) {
    for (const InputPin* data : {&one, &three}) {
      SCOPED_TRACE(std::to_string(kind) + (data == &one ? ", one value" : ", three values"));
      ASSERT_EQ(run(*data, chartParams(kind, 0, 1, 0, -1)), "");
      window->Save(dir / "c.wmf");
      const QByteArray bytes = QByteArray::fromStdString(norvalis::testing::readFile(dir / "c.wmf"));
      const plat::qt::testing::WmfFile f = plat::qt::testing::walkMetafile(bytes);
      ASSERT_EQ(f.fault, "");
      // STRETCHDIB, DIBSTRETCHBLT, DIBBITBLT, SETDIBTODEV, STRETCHBLT, BITBLT, DIBCREATEPATTERNBRUSH.
      for (const uint16_t picture : {0x0F43, 0x0B41, 0x0940, 0x0D33, 0x0B23, 0x0922, 0x0142})
        EXPECT_TRUE(f.all(picture).empty()) << "a picture record 0x" << std::hex << picture;
      EXPECT_FALSE(f.all(0x0213).empty()) << "no line";
      if (data == &one) {
        EXPECT_LT(bytes.size(), 4096);
      }
    }
  }
  EXPECT_TRUE(boxes.texts().empty());
}

// The metafile with its lines (LINETO and POLYLINE records) left out: a chart without its lines.
QByteArray withoutLines(const QByteArray& bytes) {
  const plat::qt::testing::WmfFile f = plat::qt::testing::walkMetafile(bytes);
  QByteArray out = bytes.left(40);
  for (const plat::qt::testing::WmfRecord& r : f.records) {
    if (r.function == 0x0213 || r.function == 0x0325) continue;
    const uint32_t words = r.words;
    const char head[6] = {static_cast<char>(words & 0xFF), static_cast<char>((words >> 8) & 0xFF),
                          static_cast<char>((words >> 16) & 0xFF), static_cast<char>(words >> 24),
                          static_cast<char>(r.function & 0xFF), static_cast<char>(r.function >> 8)};
    out.append(head, 6).append(r.params);
  }
  const uint32_t size = static_cast<uint32_t>((out.size() - 22) / 2);
  for (int k = 0; k < 4; ++k) out[28 + k] = static_cast<char>((size >> (8 * k)) & 0xFF);
  return out;
}

// How far a reader's picture of a chart may lie from the window's, and why.
struct ChartReaderBounds {
  const char* reader;
  double mean;        // the mean difference of the channels
  double darkLow;     // the least share of the window's dark pixels (its texts) it shows
  double colourLow;   // the least share of the window's coloured ink in the plot area it shows
  int lineThreshold;  // how much darker than white its lines of a pixel are at least
};

// libwmf draws without smoothing and fills an area's last column and row: it differs at the edges
// alone, under 0.2 % of the pixels by more than the blurred edge of a line, the channels by about
// 1.4 of 255 on average. ImageMagick truncates a pen's width to whole points (a line of one pixel,
// 0.75 pt, comes out as a hairline a few levels darker than white, the series' lines of two pixels
// as 1 pt) and takes a character height for the height of a line of text, which draws texts a
// sixth smaller and with about half their dark pixels.
const ChartReaderBounds kChartReaderBounds[] = {{"libwmf", 2.0, 0.85, 0.85, 3}, {"ImageMagick", 2.5, 0.35, 0.6, 1}};
// A case prints as its reader's name, which the names of the tests in ctest carry.
void PrintTo(const ChartReaderBounds& bounds, std::ostream* out) { *out << bounds.reader; }

class ChartWindowRead : public ChartWindow, public ::testing::WithParamInterface<ChartReaderBounds> {};

// A chart saved as ".wmf" is a Windows metafile that each outside reader shows as the chart window
// shows the chart, for every kind of chart, with its lines, bars, areas, grid, axes, texts and
// legend, also a chart of one value and a large chart gathered per column; the same chart without
// its lines does not pass.
TEST_P(ChartWindowRead, AChartSavedAsWmfIsAMetafileThatShowsTheChart) {
  const ChartReaderBounds& bounds = GetParam();
  const plat::qt::testing::OutsideReader& reader = plat::qt::testing::outsideReader(bounds.reader);
  if (const std::string missing = reader.missing(); !missing.empty()) GTEST_SKIP() << missing;
  const InputPin small = in(zkDOUBLE, {matrix(zkDOUBLE, 5, 1, {1, 4, 2, 8, -3}), matrix(zkDOUBLE, 5, 1, {3, 5, 0.5, 2, 6}),
                                       matrix(zkDOUBLE, 5, 1, {6, 2, 7, -1, 4})});
  const InputPin one = in(matrix(zkDOUBLE, 1, 1, {3}));
  std::vector<double> many(6000);
  for (size_t k = 0; k < many.size(); ++k) many[k] = std::sin(static_cast<double>(k) / 300) * 50 + static_cast<double>(k % 17);
  const InputPin large = in(matrix(zkDOUBLE, 6000, 1, many));
  const struct {
    const char* name;
    const InputPin& data;
    LONG kind;
  } cases[] = {{"lines", small, kLines2D},       {"bars", small, kBars2D},          {"bars3d", small, kBars3D},
               {"surface", small, kSurface3D},   {"one_value", one, kLines2D},      {"large_lines", large, kLines2D},
               {"large_bars", large, kBars2D}};
  QDir().mkpath(DOCS_TEST_OUTPUT);
  TempDir dir;
  plat::testing::MessageBoxRecorder boxes;
  for (const auto& [name, data, kind] : cases) {
    SCOPED_TRACE(name);
    ASSERT_EQ(run(data, chartParams(kind, 0, 1, 0, -1)), "");
    const std::string file = dir / (std::string(name) + ".wmf");
    window->Save(file);
    EXPECT_TRUE(boxes.texts().empty());
    const QByteArray bytes = QByteArray::fromStdString(norvalis::testing::readFile(file));
    const QImage own = window->ChartImage();
    const QSize size = own.size() / own.devicePixelRatio();
    // The plot area, and the axes on its edges.
    const QChart* chart = window->VtChart1()->chart();
    const QRect plot =
        window->VtChart1()->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect().adjusted(-2, -2, 2, 2);
    std::string why;
    const QImage shown = reader.render(bytes, size, &why);
    ASSERT_FALSE(shown.isNull()) << why;
    const std::string output = std::string(DOCS_TEST_OUTPUT) + "/chart_wmf_" + name;
    shown.save(QString::fromStdString(output + "_" + reader.name + ".png"));
    own.save(QString::fromStdString(output + "_qt.png"));
    const PictureComparison c = comparePictures(shown, own, plot, bounds.lineThreshold);
    EXPECT_LT(c.share, 0.02) << "share of differing pixels";
    EXPECT_LT(c.mean, bounds.mean) << "mean difference of the colour channels";
    // The texts (axis labels and legend) are the dark pixels of the chart, too thin for the
    // measures above.
    EXPECT_GT(plat::qt::testing::darkPixels(own), 100);
    EXPECT_GT(c.darkRatio, bounds.darkLow) << "dark pixels";
    EXPECT_LT(c.darkRatio, 1.15) << "dark pixels";
    // The series' lines, bars and areas: as much coloured ink in the plot area.
    EXPECT_GT(c.colourRatio, bounds.colourLow) << "coloured ink";
    EXPECT_LT(c.colourRatio, 1.2) << "coloured ink";
    // The grid and the axes.
    EXPECT_EQ(c.missingLines, std::vector<std::string>{});
    // The chart without its lines lacks its grid and axes, and a chart of lines their ink.
    const QImage lineless = reader.render(withoutLines(bytes), size, &why);
    ASSERT_FALSE(lineless.isNull()) << why;
    const PictureComparison w = comparePictures(lineless, own, plot, bounds.lineThreshold);
    EXPECT_FALSE(w.missingLines.empty()) << "the chart without its lines shows its grid and axes";
    if (kind == kLines2D && &data != &one) {
      EXPECT_LT(w.colourRatio, bounds.colourLow) << "the chart without its lines shows their ink";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, ChartWindowRead, ::testing::ValuesIn(kChartReaderBounds),
                         [](const ::testing::TestParamInfo<ChartReaderBounds>& info) {
                           return std::string(info.param.reader);
                         });

// The printed chart carries the window's caption as its title in Tahoma 12 bold; the chart on
// screen keeps no title.
TEST_F(ChartWindow, PrintOutTitlesTheChartWithTheWindowsCaption) {
  ASSERT_EQ(run(in(matrix(zkDOUBLE, 3, 1, {1, 2.5, -3})), chartParams(1, 0, 1, 0, -1)), "");
  TempDir dir;
  const std::string pdf = dir / "titled.pdf";
  {
    PdfPrinter printer(pdf);
    window->PrintOut();
  }
  const plat::qt::testing::PdfPage page = plat::qt::testing::readPdfPage(QString::fromStdString(pdf));
  ASSERT_TRUE(page.read);
  EXPECT_NE(std::find(page.texts.begin(), page.texts.end(), "Chart (2)"), page.texts.end());
  EXPECT_EQ(window->VtChart1()->chart()->title(), "");
  keepOutput(pdf, "chart_print_titled.pdf");
}

// The note below a chart of values it cannot draw is printed below the printed chart too; a
// chart of numbers only prints none.
TEST_F(ChartWindow, PrintOutCarriesTheNoteOnValuesTheChartCannotDraw) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TempDir dir;
  QString noteWords;  // the first words of the note, from the chart that has one
  for (const bool undrawable : {true, false}) {
    SCOPED_TRACE(undrawable);
    ASSERT_EQ(run(in(matrix(zkDOUBLE, 3, 1, {1, undrawable ? nan : 2.0, -3})), chartParams(1, 0, 1, 0, -1)), "");
    ASSERT_EQ(window->ChartNote()->isHidden(), !undrawable);
    const std::string pdf = dir / (undrawable ? "noted.pdf" : "plain.pdf");
    {
      PdfPrinter printer(pdf);
      window->PrintOut();
    }
    const plat::qt::testing::PdfPage page = plat::qt::testing::readPdfPage(QString::fromStdString(pdf));
    ASSERT_TRUE(page.read);
    QString printed;
    for (const QString& t : page.texts) printed += t + " ";
    if (undrawable) noteWords = window->ChartNote()->text().section(' ', 0, 2);
    ASSERT_FALSE(noteWords.isEmpty());
    EXPECT_EQ(printed.contains(noteWords), undrawable) << printed.toStdString();
    if (undrawable) keepOutput(pdf, "chart_print_note.pdf");
  }
}

// A print with nowhere to print (no printer of the system, no output file) fails with the
// printer error, and leaves the printer as it was: a PDF file set up on it afterwards is printed.
TEST_F(ChartWindow, PrintOutWithNowhereToPrintLeavesThePrinterForAFileSetUpLater) {
  ASSERT_EQ(run(in(matrix(zkDOUBLE, 3, 1, {1, 2.5, -3})), chartParams(1, 0, 1, 0, -1)), "");
  TempDir dir;
  expectNowhereThenAPdf(
      [&] {
        window->PrintOut();
        EXPECT_EQ(window->VtChart1()->chart()->title(), "") << "the chart on screen keeps no title";
      },
      dir / "later.pdf");
}

// Whether the printed PDF `file` shows a colour that is no grey: a picture in RGB, or a pen's or a
// brush's colour (three operands) whose red, green and blue differ.
bool showsColour(const std::string& file) {
  using namespace plat::qt::testing::pdf_detail;
  const QByteArray pdf = QByteArray::fromStdString(norvalis::testing::readFile(file));
  static const QRegularExpression object("\n(\\d+) 0 obj");
  for (auto m = object.globalMatch(QString::fromLatin1(pdf)); m.hasNext();) {
    const QByteArray id = m.next().captured(1).toLatin1();
    const qsizetype at = pdf.indexOf("\n" + id + " 0 obj");
    const qsizetype stream = pdf.indexOf("stream", at), end = pdf.indexOf("endobj", at);
    if (stream < 0 || end < stream) continue;
    const QByteArray head = pdf.mid(at, stream - at);
    if (head.contains("/Subtype /Image")) {
      if (head.contains("/DeviceRGB")) return true;
      continue;
    }
    // Content streams only: fonts, pictures and other streams are described by a type.
    if (head.contains("/Subtype") || head.contains("/Type") || head.contains("/Length1")) continue;
    std::vector<double> operands;
    for (const QByteArray& token : tokens(objectStream(pdf, id))) {
      if (const std::optional<double> v = number(token)) {
        operands.push_back(*v);
        continue;
      }
      static const QList<QByteArray> colour = {"rg", "RG", "sc", "SC", "scn", "SCN"};
      if (colour.contains(token) && operands.size() >= 3) {
        const double* rgb = operands.data() + operands.size() - 3;
        if (rgb[0] != rgb[1] || rgb[1] != rgb[2]) return true;
      }
      operands.clear();
    }
  }
  return false;
}

// Chooses grey scale for the program's printer as the user does in Print Setup: the dialog's
// grey-scale option, then OK. False where the dialog offers none.
bool chooseGreyInPrintSetup() {
  QPrintDialog dialog(&ostrakit::CurrentPrinter());
  bool chosen = false;
  QTimer::singleShot(0, [&] {
    auto* grey = dialog.findChild<QRadioButton*>("grayscale");
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (grey == nullptr || !grey->isEnabled() || buttons == nullptr) {
      dialog.reject();
      return;
    }
    QTest::mouseClick(grey, Qt::LeftButton);
    chosen = grey->isChecked();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  dialog.exec();
  return chosen;
}

// Grey scale chosen in Print Setup holds for the print of every window and for every print after
// it: the picture window's print, the chart window's after it and the picture's again come out in
// grey, and the printer keeps the choice. In colour, as a fresh printer prints, both show their
// colours.
TEST_F(ChartWindow, GreyScaleChosenInPrintSetupHoldsForEveryWindowsPrintAndTheOnesAfter) {
  ASSERT_EQ(run(in(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {1, 2.5, -3}), matrix(zkDOUBLE, 3, 1, {2, 0.25, 1})}),
                chartParams(1, 0, 1, 0, -1)),
            "");
  TempDir dir;
  auto* picture = new frmDocPic(host);
  area.addSubWindow(picture)->show();
  picture->setWindowTitle("Anzeige (Bild),1");
  bool fresh = true;
  ASSERT_TRUE(picture->LoadPic(displayBitmap(dir, colourMatrix(64, 48)), fresh));
  QApplication::processEvents();
  const std::string pdf = dir / "druck.pdf";
  const PdfPrinter printer(pdf);
  ASSERT_EQ(ostrakit::CurrentPrinter().colorMode(), QPrinter::Color);
  const struct {
    const char* name;
    DocWindow* window;
  } prints[] = {{"the picture", picture}, {"the chart after it", window}, {"the picture again", picture}};
  for (const auto& p : prints) {
    SCOPED_TRACE(std::string("in colour, ") + p.name);
    p.window->PrintOut();
    EXPECT_TRUE(showsColour(pdf));
    std::filesystem::remove(pdf);
  }
  ASSERT_TRUE(chooseGreyInPrintSetup()) << "Print Setup offers no grey scale";
  ASSERT_EQ(ostrakit::CurrentPrinter().colorMode(), QPrinter::GrayScale);
  for (const auto& p : prints) {
    SCOPED_TRACE(std::string("in grey, ") + p.name);
    p.window->PrintOut();
    EXPECT_TRUE(norvalis::testing::readFile(pdf).starts_with("%PDF"));
    EXPECT_FALSE(showsColour(pdf));
    EXPECT_EQ(ostrakit::CurrentPrinter().colorMode(), QPrinter::GrayScale) << "the printer lost the choice";
    std::filesystem::remove(pdf);
  }
  ostrakit::CurrentPrinter().setColorMode(QPrinter::Color);
}

// The chart's own portrait page and margins are its print's alone: the program's printer keeps the
// page the user set up (landscape, other margins) for the prints after it.
TEST_F(ChartWindow, APrintOfTheChartLeavesThePrintersPageAsTheUserSetItUp) {
  ASSERT_EQ(run(in(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {1, 2.5, -3})}), chartParams(1, 0, 1, 0, -1)), "");
  TempDir dir;
  const std::string pdf = dir / "druck.pdf";
  const PdfPrinter printer(pdf);
  QPrinter& shared = ostrakit::CurrentPrinter();
  const QPageLayout before = shared.pageLayout();
  shared.setPageOrientation(QPageLayout::Landscape);
  shared.setPageMargins(QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter);
  const QPageLayout chosen = shared.pageLayout();
  window->PrintOut();
  EXPECT_TRUE(norvalis::testing::readFile(pdf).starts_with("%PDF"));
  EXPECT_TRUE(ostrakit::CurrentPrinter().pageLayout().isEquivalentTo(chosen))
      << "orientation " << ostrakit::CurrentPrinter().pageLayout().orientation();
  ostrakit::CurrentPrinter().setPageLayout(before);
}

// Each form of the chart replaces the file whole: a disk that fills up meanwhile leaves the old
// file byte for byte, also behind a symbolic link, which stays a link.
TEST_F(ChartWindow, AFailedSaveLeavesTheOldFileAsItWas) {
  ASSERT_EQ(run(in(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {1, 2.5, -3}), matrix(zkDOUBLE, 3, 1, {2, 0.25, 1e-3})}),
                chartParams(1, 0, 1, 0, -1)),
            "");
  TempDir dir;
  plat::testing::MessageBoxRecorder boxes;
  const std::string old(4000, 'x');
  for (const char* name : {"c.bmp", "c.wmf", "c.vtc"}) {
    SCOPED_TRACE(name);
    const std::string file = dir / name;
    const std::string link = dir / (std::string("verweis-") + name);
    norvalis::testing::writeFile(file, old);
    std::filesystem::create_symlink(name, link);
    for (const std::string& path : {file, link}) {
      boxes.boxes.clear();
      {
        FileSizeLimit full(40);
        window->Save(path);
      }
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Die Datei \"" + path + "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf."});
      EXPECT_EQ(norvalis::testing::readFile(file), old);
      EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    // With room the file behind the link gets the chart.
    boxes.boxes.clear();
    window->Save(link);
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(norvalis::testing::readFile(file), old);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 6) << "nothing left beside the files";
}

}  // namespace
}  // namespace docs::test
