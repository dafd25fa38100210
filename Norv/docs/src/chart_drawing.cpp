// Drawing a chart's grid with Qt Charts: every value of an ordinary chart, the values of a large one
// gathered per column and painted by one item.
#include "docs/chart_drawing.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsObject>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdio>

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

// The value axis over the finite values of the grid, and 0.
QValueAxis* valueAxis(const ChartData& c) {
  double lo = 0, hi = 0;
  for (double v : c.values) {
    if (!std::isfinite(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (hi == lo) hi = lo + 1;
  auto* axis = new QValueAxis;
  axis->setRange(lo, hi);
  axis->applyNiceNumbers();
  return axis;
}

// A value as drawn on `axis`: an infinity at the edge it points to; finite values (and NaN) as
// they are.
double onAxis(double v, const QValueAxis& axis) {
  if (std::isinf(v)) return v > 0 ? axis.max() : axis.min();
  return v;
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
      // A bar of NaN is left empty (a bar of 0 has no height).
      for (int32_t k = 0; k < points; ++k) {
        const double value = v.Value(s, k);
        *set << (std::isnan(value) ? 0.0 : onAxis(value, *axisY));
      }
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
    for (int32_t k = 0; k < points; ++k) {
      const double value = v.Value(s, k);
      if (!std::isnan(value)) at.append(QPointF(k, onAxis(value, *axisY)));
    }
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

// The extremes of the values [from, to) of one series that are numbers and where they lie;
// `any` false when none is.
struct Column {
  bool any = false;
  int32_t lowAt = 0, highAt = 0;
  double low = 0, high = 0;
};

Column gather(const SeriesView& v, int32_t s, int32_t from, int32_t to) {
  Column c;
  for (int32_t k = from; k < to; ++k) {
    const double value = v.Value(s, k);
    if (std::isnan(value)) continue;
    if (!c.any) {
      c = Column{true, k, k, value, value};
    } else if (value < c.low) {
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
  const double rough = std::max(n, 2) / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= rough) return m * power;
  return 10.0 * power;
}

// The colours Qt Charts' light theme gives series 1 to 5, 6 to 10 and so on, for series without
// a colour of their own.
constexpr QRgb kThemeColours[] = {0x209fdf, 0x99ca53, 0xf6a625, 0x6d5fd5, 0xbf593e};

// The traces of a gathered chart, painted in its plot area: one item for all series, however
// many (a Qt Charts series each would cost items, layout and a legend entry per series).
class TracesItem : public QGraphicsObject {
 public:
  static constexpr int kType = UserType + 0x4348;  // told apart from the chart's other items

  TracesItem(QChart& chart, const QValueAxis& x, const QValueAxis& y, int32_t kind, int32_t penWidth,
             std::vector<ChartTrace> traces)
      : QGraphicsObject(&chart),
        x0_(x.min()), x1_(x.max()), y0_(y.min()), y1_(y.max()),
        kind_(kind), penWidth_(penWidth), traces_(std::move(traces)), plot_(chart.plotArea()) {
    setZValue(5);  // where Qt Charts puts its series: over the grid, under the legend
    connect(&chart, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
      prepareGeometryChange();
      plot_ = plot;
    });
  }

  int type() const override { return kType; }
  QRectF boundingRect() const override { return plot_; }
  const std::vector<ChartTrace>& Traces() const { return traces_; }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    if (plot_.isEmpty() || x1_ <= x0_ || y1_ <= y0_) return;
    painter->save();
    painter->setClipRect(plot_);
    // From the axes' values to the plot area, point by point (a painter's transform would make
    // Qt stroke every line as a path, many times slower).
    const QTransform toPlot(plot_.width() / (x1_ - x0_), 0, 0, -plot_.height() / (y1_ - y0_),
                            plot_.left() - x0_ * plot_.width() / (x1_ - x0_),
                            plot_.bottom() + y0_ * plot_.height() / (y1_ - y0_));
    // Many series are drawn a pixel wide: a wider pen would take Qt several times as long, and
    // would cover the lines beside.
    const bool many = traces_.size() > static_cast<size_t>(kChartSeriesOneByOne);
    QPolygonF shape;
    for (const ChartTrace& t : traces_) {
      if (!t.bands.isEmpty()) {
        // Whole pixels, at least one wide and high, so that a narrow band shows; filled as plain
        // rectangles, many times faster than shapes with smoothed edges.
        for (const QRectF& b : t.bands) {
          const QRectF r = toPlot.mapRect(b);
          const auto left = static_cast<int>(std::lround(r.left())), top = static_cast<int>(std::lround(r.top()));
          painter->fillRect(left, top, std::max(1, static_cast<int>(std::lround(r.right())) - left),
                            std::max(1, static_cast<int>(std::lround(r.bottom())) - top), t.colour);
        }
        continue;
      }
      if (t.line.isEmpty()) continue;
      shape.resize(t.line.size());
      std::transform(t.line.begin(), t.line.end(), shape.begin(), [&](QPointF p) { return toPlot.map(p); });
      if (kind_ == kSurface3D) {
        QPolygonF area = shape;
        area << toPlot.map(QPointF(t.line.back().x(), y0_)) << toPlot.map(QPointF(t.line.front().x(), y0_));
        painter->setPen(Qt::NoPen);
        painter->setBrush(t.colour);
        painter->drawPolygon(area);
        painter->setPen(QPen(t.colour.darker(130), many ? 1 : std::max(penWidth_, 1)));
      } else {
        painter->setPen(QPen(t.colour, many ? 1 : penWidth_ > 0 ? penWidth_ : 2));
      }
      // Segment by segment: a wide pen along one polyline of many turns is stroked as one
      // outline, which takes Qt many times longer to fill.
      if (shape.size() == 1) painter->drawPoint(shape.front());
      for (qsizetype k = 1; k < shape.size(); ++k) painter->drawLine(shape[k - 1], shape[k]);
    }
    painter->restore();
  }

 private:
  double x0_, x1_, y0_, y1_;
  int32_t kind_, penWidth_;
  std::vector<ChartTrace> traces_;
  QRectF plot_;
};

// Values gathered into `columns` columns per series, on a value axis of point numbers, painted
// by one item; the first series get a legend entry each (an empty series of their colour).
void drawGathered(QChart& chart, const ChartData& c, const SeriesView& v, int32_t columns) {
  const int32_t series = v.Count(), points = v.Points();
  const bool bars = c.kind == kBars2D || c.kind == kBars3D;
  auto* axisX = new QValueAxis;
  // A bar is as wide as its point, half a point either side; a single point needs a range too.
  if (bars || points < 2)
    axisX->setRange(0.5, points + 0.5);
  else
    axisX->setRange(1, points);
  axisX->setTickType(QValueAxis::TicksDynamic);
  axisX->setTickAnchor(0);
  axisX->setTickInterval(tickStep(points));
  axisX->setLabelFormat("%.0f");
  QValueAxis* axisY = valueAxis(c);
  chart.addAxis(axisX, Qt::AlignBottom);
  chart.addAxis(axisY, Qt::AlignLeft);

  std::vector<ChartTrace> traces(static_cast<size_t>(series));
  for (int32_t s = 0; s < series; ++s) {
    ChartTrace& t = traces[static_cast<size_t>(s)];
    t.name = v.Name(s);
    t.colour = v.Colour(s, QColor(kThemeColours[s % std::size(kThemeColours)]));
    if (bars)
      t.bands.reserve(columns);
    else
      t.line.reserve(2 * columns);
    for (int32_t b = 0; b < columns; ++b) {
      const auto from = static_cast<int32_t>(static_cast<int64_t>(b) * points / columns);
      const auto to = static_cast<int32_t>(static_cast<int64_t>(b + 1) * points / columns);
      if (from >= to) continue;
      const Column k = gather(v, s, from, to);
      if (!k.any) continue;
      const double low = onAxis(k.low, *axisY), high = onAxis(k.high, *axisY);
      if (bars) {
        // The column's bars side by side: a band from 0 to its extremes over the column's points.
        t.bands << QRectF(QPointF(from + 0.5, std::min(low, 0.0)), QPointF(to + 0.5, std::max(high, 0.0)));
      } else if (k.lowAt == k.highAt) {
        t.line << QPointF(k.lowAt + 1, low);
      } else if (k.lowAt < k.highAt) {
        t.line << QPointF(k.lowAt + 1, low) << QPointF(k.highAt + 1, high);
      } else {
        t.line << QPointF(k.highAt + 1, high) << QPointF(k.lowAt + 1, low);
      }
    }
  }
  for (int32_t s = 0; s < std::min(series, kChartSeriesOneByOne); ++s) {
    const ChartTrace& t = traces[static_cast<size_t>(s)];
    auto* entry = new QLineSeries;
    entry->setName(t.name);
    QAbstractSeries* shown = entry;
    if (c.kind != kLines2D) {
      auto* area = new QAreaSeries(entry);
      entry->setParent(area);
      area->setName(t.name);
      area->setColor(t.colour);
      area->setBorderColor(t.colour);
      shown = area;
    } else {
      entry->setColor(t.colour);
    }
    chart.addSeries(shown);
    shown->attachAxis(axisX);
    shown->attachAxis(axisY);
  }
  new TracesItem(chart, *axisX, *axisY, c.kind, c.penWidth, std::move(traces));
}

}  // namespace

int32_t ChartGatheredColumns(const ChartData& chart) {
  const SeriesView v(chart);
  const int64_t series = v.Count(), points = v.Points();
  if (series < 1 || points < 1 || (series * points <= kChartValuesOneByOne && series <= kChartSeriesOneByOne))
    return 0;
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

int32_t ChartSeriesInLegend(const ChartData& chart) {
  const int32_t series = chart.SeriesCount();
  return ChartGatheredColumns(chart) > 0 ? std::min(series, kChartSeriesOneByOne) : series;
}

bool ChartHoldsUndrawableValues(const ChartData& chart) {
  return std::any_of(chart.values.begin(), chart.values.end(), [](double v) { return !std::isfinite(v); });
}

std::vector<ChartTrace> ChartTraces(const QChart& chart) {
  for (QGraphicsItem* item : chart.childItems())
    if (item->type() == TracesItem::kType) return static_cast<const TracesItem*>(item)->Traces();
  return {};
}

}  // namespace docs
