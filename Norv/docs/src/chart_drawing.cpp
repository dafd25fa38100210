// Drawing a chart's grid with Qt Charts: every value of an ordinary chart, the values of a large one
// gathered per column.
#include "docs/chart_drawing.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace docs {

namespace {

QString labelOr(const std::string& label, int32_t number) {
  return label.empty() ? QString::number(number) : QString::fromStdString(label);
}

// The grid as its series see it.
class SeriesView {
 public:
  explicit SeriesView(const ChartData& c) : c_(c) {}
  int32_t Count() const { return c_.SeriesCount(); }
  int32_t Points() const { return c_.seriesInRow ? c_.ColumnCount() : c_.RowCount(); }
  // Value k (0-based) of series s (0-based).
  double Value(int32_t s, int32_t k) const {
    const size_t columns = static_cast<size_t>(c_.ColumnCount());
    return c_.seriesInRow ? c_.values[static_cast<size_t>(s) * columns + static_cast<size_t>(k)]
                          : c_.values[static_cast<size_t>(k) * columns + static_cast<size_t>(s)];
  }
  QString Name(int32_t s) const {
    return labelOr(c_.seriesInRow ? c_.rowLabels[static_cast<size_t>(s)] : c_.columnLabels[static_cast<size_t>(s)], s + 1);
  }
  QString PointLabel(int32_t k) const {
    return labelOr(c_.seriesInRow ? c_.columnLabels[static_cast<size_t>(k)] : c_.rowLabels[static_cast<size_t>(k)], k + 1);
  }
  bool Coloured(int32_t s) const { return s < static_cast<int32_t>(c_.seriesColours.size()); }
  QColor Colour(int32_t s, QColor fallback) const {
    if (!Coloured(s)) return fallback;
    const ChartColour& k = c_.seriesColours[static_cast<size_t>(s)];
    return QColor(k.r, k.g, k.b);
  }

 private:
  const ChartData& c_;
};

// The value axis over every value of the grid, and 0.
QValueAxis* valueAxis(const ChartData& c) {
  double lo = 0, hi = 0;
  for (double v : c.values) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (hi == lo) hi = lo + 1;
  auto* axis = new QValueAxis;
  axis->setRange(lo, hi);
  axis->applyNiceNumbers();
  return axis;
}

// Adds the series to the chart on both axes; a line's pen gets the series colour and the chart's
// pen width.
void addSeries(QChart& chart, QAbstractSeries* shown, QAbstractAxis* x, QAbstractAxis* y, const SeriesView& v,
               int32_t s, int32_t penWidth) {
  chart.addSeries(shown);
  shown->attachAxis(x);
  shown->attachAxis(y);
  if (auto* l = qobject_cast<QLineSeries*>(shown)) {
    QPen pen = l->pen();
    pen.setColor(v.Colour(s, pen.color()));
    if (penWidth > 0) pen.setWidth(penWidth);
    l->setPen(pen);
  }
}

// Every value: the point labels on a category axis, a bar per value or a line through every value.
void drawEveryValue(QChart& chart, const ChartData& c, const SeriesView& v) {
  const int32_t series = v.Count(), points = v.Points();
  QStringList categories;
  for (int32_t k = 0; k < points; ++k) categories << v.PointLabel(k);
  auto* axisX = new QBarCategoryAxis;
  axisX->append(categories);
  QValueAxis* axisY = valueAxis(c);
  chart.addAxis(axisX, Qt::AlignBottom);
  chart.addAxis(axisY, Qt::AlignLeft);

  if (c.kind == kBars2D || c.kind == kBars3D) {
    auto* bars = new QBarSeries;
    for (int32_t s = 0; s < series; ++s) {
      auto* set = new QBarSet(v.Name(s));
      for (int32_t k = 0; k < points; ++k) *set << v.Value(s, k);
      if (v.Coloured(s)) set->setColor(v.Colour(s, {}));
      bars->append(set);
    }
    chart.addSeries(bars);
    bars->attachAxis(axisX);
    bars->attachAxis(axisY);
    return;
  }
  for (int32_t s = 0; s < series; ++s) {
    auto* line = new QLineSeries;
    line->setName(v.Name(s));
    QList<QPointF> at;
    at.reserve(points);
    for (int32_t k = 0; k < points; ++k) at.append(QPointF(k, v.Value(s, k)));
    line->replace(at);
    QAbstractSeries* shown = line;
    if (c.kind == kSurface3D) {
      auto* area = new QAreaSeries(line);
      line->setParent(area);
      area->setName(v.Name(s));
      shown = area;
    }
    addSeries(chart, shown, axisX, axisY, v, s, c.penWidth);
  }
}

// The extremes of the values [from, to) of one series and where they lie.
struct Column {
  int32_t from = 0, to = 0;
  int32_t lowAt = 0, highAt = 0;
  double low = 0, high = 0;
};

Column gather(const SeriesView& v, int32_t s, int32_t from, int32_t to) {
  Column c{from, to, from, from, v.Value(s, from), v.Value(s, from)};
  for (int32_t k = from + 1; k < to; ++k) {
    const double value = v.Value(s, k);
    if (value < c.low) {
      c.low = value;
      c.lowAt = k;
    } else if (value > c.high) {
      c.high = value;
      c.highAt = k;
    }
  }
  return c;
}

// A step of about 4 to 10 ticks over 1..n: 1, 2 or 5 times a power of ten.
double tickStep(int32_t n) {
  const double rough = n / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10.0 * power;
}

// Values gathered into `columns` columns per series, on a value axis of point numbers.
void drawGathered(QChart& chart, const ChartData& c, const SeriesView& v, int32_t columns) {
  const int32_t series = v.Count(), points = v.Points();
  auto* axisX = new QValueAxis;
  axisX->setRange(1, points);
  axisX->setTickType(QValueAxis::TicksDynamic);
  axisX->setTickAnchor(0);
  axisX->setTickInterval(tickStep(points));
  axisX->setLabelFormat("%.0f");
  QValueAxis* axisY = valueAxis(c);
  chart.addAxis(axisX, Qt::AlignBottom);
  chart.addAxis(axisY, Qt::AlignLeft);
  const bool bars = c.kind == kBars2D || c.kind == kBars3D;

  for (int32_t s = 0; s < series; ++s) {
    QList<QPointF> upper, lower;
    upper.reserve(2 * columns);
    if (bars) lower.reserve(2 * columns);
    for (int32_t b = 0; b < columns; ++b) {
      const auto from = static_cast<int32_t>(static_cast<int64_t>(b) * points / columns);
      const auto to = static_cast<int32_t>(static_cast<int64_t>(b + 1) * points / columns);
      if (from >= to) continue;
      const Column k = gather(v, s, from, to);
      if (bars) {
        // The column's bars side by side: a band from 0 to its extremes over the column's width.
        upper << QPointF(from + 1, std::max(k.high, 0.0)) << QPointF(to, std::max(k.high, 0.0));
        lower << QPointF(from + 1, std::min(k.low, 0.0)) << QPointF(to, std::min(k.low, 0.0));
      } else if (k.lowAt == k.highAt) {
        upper << QPointF(k.lowAt + 1, k.low);
      } else if (k.lowAt < k.highAt) {
        upper << QPointF(k.lowAt + 1, k.low) << QPointF(k.highAt + 1, k.high);
      } else {
        upper << QPointF(k.highAt + 1, k.high) << QPointF(k.lowAt + 1, k.low);
      }
    }
    auto* line = new QLineSeries;
    line->replace(upper);
    line->setName(v.Name(s));
    QAbstractSeries* shown = line;
    if (bars || c.kind == kSurface3D) {
      QLineSeries* bottom = nullptr;
      if (bars) {
        bottom = new QLineSeries;
        bottom->replace(lower);
      }
      auto* area = new QAreaSeries(line, bottom);
      line->setParent(area);
      if (bottom != nullptr) bottom->setParent(area);
      area->setName(v.Name(s));
      if (bars && v.Coloured(s)) {
        area->setColor(v.Colour(s, {}));
        area->setBorderColor(v.Colour(s, {}));
      }
      shown = area;
    }
    addSeries(chart, shown, axisX, axisY, v, s, c.penWidth);
  }
}

}  // namespace

int32_t ChartGatheredColumns(const ChartData& chart) {
  const SeriesView v(chart);
  const int64_t series = v.Count(), points = v.Points();
  if (series < 1 || points < 1 || series * points <= kChartValuesOneByOne) return 0;
  const int64_t columns = std::clamp<int64_t>(kChartColumnsInAll / series, 1, kChartColumns);
  return static_cast<int32_t>(std::min(columns, points));
}

QChart* DrawChart(const ChartData& c, const QString& title) {
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->setTitle(title);
  const SeriesView v(c);
  const int32_t columns = ChartGatheredColumns(c);
  if (columns > 0)
    drawGathered(*chart, c, v, columns);
  else
    drawEveryValue(*chart, c, v);
  return chart;
}

}  // namespace docs
