#pragma once
// How a chart window draws its grid with Qt Charts.
//
// A chart of ordinary size (at most kChartValuesOneByOne values in all its series) shows every
// value: a category axis of the point labels, a bar per value (the bar kinds), a line through
// every value (2-D lines) or an area under it (3-D surface), and a value axis.
//
// A larger chart has more values than the chart has pixel columns: its points go on a value axis
// of point numbers (1 to the point count), and the values of each series are gathered into at most
// kChartColumns columns (fewer when many series share the chart). A column keeps the smallest and
// the largest of its values: the lines and the surface pass through both, in the order the values
// come; the bars become one band per series, from 0 to the column's extremes. So the drawing does
// work in proportion to the values once, and then holds a few thousand points whatever the size.
#include <QChart>
#include <cstdint>

#include "docs/chart_data.h"

namespace docs {

// The most values a chart shows one by one.
inline constexpr int64_t kChartValuesOneByOne = 4096;
// The most columns a series of a larger chart is gathered into, and the most columns that all
// its series together get.
inline constexpr int32_t kChartColumns = 1024;
inline constexpr int64_t kChartColumnsInAll = 8192;

// The columns each series of the chart is gathered into; 0 when it shows every value.
int32_t ChartGatheredColumns(const ChartData& chart);

// A new chart (owned by the caller) showing `chart` as above, titled `title`.
QChart* DrawChart(const ChartData& chart, const QString& title);

}  // namespace docs
