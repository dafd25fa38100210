#pragma once
// How a chart window draws its grid with Qt Charts.
//
// A chart of ordinary size (at most kChartValuesOneByOne values in all, in at most
// kChartSeriesOneByOne series) shows every value: a category axis of the point labels, a bar per
// value (the bar kinds), a line through every value (2-D lines) or an area under it (3-D surface),
// and a value axis.
//
// A larger chart, or one of more series, has more values than the chart has pixel columns, or
// more series than Qt Charts draws in good time (each series costs it items, a legend entry and
// layout, a millisecond or so): its points go on a value axis of point numbers (1 to the point
// count), and the values of each series are gathered into at most kChartColumns columns (fewer
// when many series share the chart). A column keeps the smallest and the largest of its values:
// the lines and the surface pass through both, in the order the values come; the bars become one
// band per column, from 0 to the column's extremes. All series are painted by one item of the
// chart's (ChartTraces reads what it holds), and the legend names the first kChartSeriesOneByOne
// of them. So the drawing does work in proportion to the values once, and then holds a few
// thousand points whatever the size and the number of series.
//
// Values a chart cannot draw are never drawn as numbers: a value that is no number (NaN) is
// passed over (a gathered column of nothing else draws nothing), and the value axis spans the
// finite values and 0, with an infinite value drawn at the edge of the axis it points to.
// ChartHoldsUndrawableValues tells the window to say so, as ChartSeriesInLegend tells it that the
// legend names fewer series than are drawn.
#include <QChart>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "docs/chart_data.h"

namespace docs {

// The most values a chart shows one by one, and the most series it draws as series of their own.
inline constexpr int64_t kChartValuesOneByOne = 4096;
inline constexpr int32_t kChartSeriesOneByOne = 32;
// The most columns a series of a larger chart is gathered into, and the most columns that all
// its series together get.
inline constexpr int32_t kChartColumns = 1024;
inline constexpr int64_t kChartColumnsInAll = 4096;

// The columns each series of the chart is gathered into; 0 when it shows every value.
int32_t ChartGatheredColumns(const ChartData& chart);

// A new chart (owned by the caller) showing `chart` as above, titled `title`.
QChart* DrawChart(const ChartData& chart, const QString& title);

// Whether the grid holds a value that no chart draws at its place: NaN or an infinity.
bool ChartHoldsUndrawableValues(const ChartData& chart);
// The series the legend of the drawn chart names: every series, or the first
// kChartSeriesOneByOne of a gathered chart.
int32_t ChartSeriesInLegend(const ChartData& chart);

// What a gathered chart paints of one series, in the values of its axes: the points of the line
// (lines, and the surface, filled from it down to the value axis's lower end) or the band of each
// column (bars).
struct ChartTrace {
  QString name;
  QColor colour;
  QList<QPointF> line;
  QList<QRectF> bands;
};
// The traces of a chart that DrawChart made, one per series; none where it drew every value.
std::vector<ChartTrace> ChartTraces(const QChart& chart);

}  // namespace docs
