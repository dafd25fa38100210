// The chart window: Start, drawing the grid with Qt Charts, activation and the frame.
#include "docs/chart_window.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <memory>

#include "KorvundEntry.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "activation.h"
#include "docs/doc_host.h"
#include "docs/texts.h"
#include "platform/messages.h"

namespace docs {

namespace {

constexpr int kEdge = 2;  // the sunken edge around the chart, in pixels

QString labelOr(const std::string& label, int32_t number) {
  return label.empty() ? QString::number(number) : QString::fromStdString(label);
}

}  // namespace

frmDocChart::frmDocChart(DocHost& host, QWidget* parent)
    : DocWindow(DocKind::Chart, host, parent), view_(new QChartView(this)) {
  SetCaption(GetResString(kTxtChartCaption));
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setFrameShape(QFrame::NoFrame);
  SetPreferredSize(QSize(400, 400));  // a square client area, as the window first opens
  Render();
  new ActivationWatch(this, [this] { Activate(); });
}

frmDocChart::~frmDocChart() = default;

void frmDocChart::SetPlaneWindows(std::function<frmDocChart*()> make,
                                  std::function<std::vector<std::string>()> captions) {
  makePlaneWindow_ = std::move(make);
  openCaptions_ = std::move(captions);
}

std::string frmDocChart::Start() {
  std::string error;
  try {
    bool enough = false;
    const ChartStream s = ReadChartStream(enough);
    if (!enough) {
      error = GetResString(kTxtChartNotEnoughData);
    } else {
      const ChartParameters p = ReadChartParameters();
      const int32_t K = ChartWindowCount(p, s.planes);
      const std::string base = ChartBaseCaption(Caption());
      windows_.assign(1, this);
      for (int32_t i = 2; i <= K; ++i) windows_.push_back(newPlaneWindow(Text(kTxtChartPlaneCaption, {base, std::to_string(i)})));
      if (K > 1) {
        const std::vector<std::string> open = openCaptions_ ? openCaptions_() : std::vector<std::string>{};
        SetCaption(zkForm().zkCaption(open, Text(kTxtChartPlaneCaption, {base, "1"})));
      }
      // The plane windows, too, stay until this Start ends when one is closed meanwhile (the
      // close box of one already shown, or Window > Close output windows); a closed one is not
      // filled any more.
      std::vector<std::unique_ptr<Hold>> holds;
      for (size_t i = 1; i < windows_.size(); ++i) holds.push_back(std::make_unique<Hold>(*windows_[i]));
      for (int32_t j = 0; j < K; ++j) {
        frmDocChart& w = *windows_[static_cast<size_t>(j)];
        if (j > 0 && w.Unloaded()) continue;
        w.LoadTemplate(p.ChartType);
        FillChart(w.chart_, p, s, j, K);
        w.chart_.penWidth = p.ChartType == kLines2D ? 2 : 0;
        w.Render();
        if (j > 0) (w.parentWidget() != nullptr ? w.parentWidget() : &w)->show();
        // Lets pending input through (bounded), where a stop request takes effect.
        for (int k = 0; k < 1000 && plat::pumpOneMessage(plat::PM_REMOVE); ++k) {
        }
        if (host_.StopRunRequested()) break;
      }
    }
  } catch (...) {
    error = GetResString(kTxtChartFailed);
  }
  vbDeleteErrorTxt();
  return error;
}

frmDocChart* frmDocChart::newPlaneWindow(const std::string& caption) {
  frmDocChart* w = makePlaneWindow_ ? makePlaneWindow_() : new frmDocChart(host_);
  w->SetPlaneWindows(makePlaneWindow_, openCaptions_);
  std::vector<std::string> open = openCaptions_ ? openCaptions_() : std::vector<std::string>{};
  for (const QPointer<frmDocChart>& made : windows_)
    if (made) open.push_back(made->Caption());
  w->SetCaption(zkForm().zkCaption(open, caption));
  return w;
}

void frmDocChart::LoadTemplate(int32_t chartType) {
  const std::string name = ChartTemplateName(chartType);
  if (name.empty()) return;
  const std::string file = zkFile().zkPathAddBackslash(host_.ProgramFolder()) + name;
  if (!host_.ProgramFolder().empty() && zkFile().zkPathFileExists(file)) {
    chart_ = ReadChartFile(file);
    chart_.kind = chartType;
  } else {
    chart_ = ChartData{};
    chart_.kind = chartType;
  }
}

void frmDocChart::Render() {
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->setTitle(view_->chart() != nullptr ? view_->chart()->title() : QString());
  const ChartData& c = chart_;
  const int32_t series = c.SeriesCount();
  const int32_t points = c.seriesInRow ? c.ColumnCount() : c.RowCount();
  auto value = [&](int32_t s, int32_t k) { return c.seriesInRow ? c.Value(s + 1, k + 1) : c.Value(k + 1, s + 1); };
  auto name = [&](int32_t s) {
    return labelOr(c.seriesInRow ? c.rowLabels[static_cast<size_t>(s)] : c.columnLabels[static_cast<size_t>(s)], s + 1);
  };
  auto colour = [&](int32_t s, QColor fallback) {
    if (s >= static_cast<int32_t>(c.seriesColours.size())) return fallback;
    const ChartColour& k = c.seriesColours[static_cast<size_t>(s)];
    return QColor(k.r, k.g, k.b);
  };
  QStringList categories;
  for (int32_t k = 0; k < points; ++k)
    categories << labelOr(c.seriesInRow ? c.columnLabels[static_cast<size_t>(k)] : c.rowLabels[static_cast<size_t>(k)], k + 1);
  double lo = 0, hi = 0;
  for (double v : c.values) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (hi == lo) hi = lo + 1;

  auto* axisX = new QBarCategoryAxis;
  axisX->append(categories);
  auto* axisY = new QValueAxis;
  axisY->setRange(lo, hi);
  axisY->applyNiceNumbers();
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);

  if (c.kind == kBars2D || c.kind == kBars3D) {
    auto* bars = new QBarSeries;
    for (int32_t s = 0; s < series; ++s) {
      auto* set = new QBarSet(name(s));
      for (int32_t k = 0; k < points; ++k) *set << value(s, k);
      if (s < static_cast<int32_t>(c.seriesColours.size())) set->setColor(colour(s, {}));
      bars->append(set);
    }
    chart->addSeries(bars);
    bars->attachAxis(axisX);
    bars->attachAxis(axisY);
  } else {
    for (int32_t s = 0; s < series; ++s) {
      auto* line = new QLineSeries;
      line->setName(name(s));
      for (int32_t k = 0; k < points; ++k) line->append(k, value(s, k));
      QAbstractSeries* shown = line;
      if (c.kind == kSurface3D) {
        auto* area = new QAreaSeries(line);
        line->setParent(area);
        area->setName(name(s));
        shown = area;
      }
      chart->addSeries(shown);
      shown->attachAxis(axisX);
      shown->attachAxis(axisY);
      if (auto* l = qobject_cast<QLineSeries*>(shown)) {
        QPen pen = l->pen();
        pen.setColor(colour(s, pen.color()));
        if (c.penWidth > 0) pen.setWidth(c.penWidth);
        l->setPen(pen);
      }
    }
  }
  QChart* old = view_->chart();
  view_->setChart(chart);
  delete old;
}

void frmDocChart::Activate() { host_.SetActiveDocWindow(this); }

void frmDocChart::FormUnload() { host_.SetActiveDocWindow(nullptr); }

void frmDocChart::resizeEvent(QResizeEvent*) {
  view_->setGeometry(kEdge, kEdge, std::max(0, width() - 2 * kEdge), std::max(0, height() - 2 * kEdge));
}

void frmDocChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  zkForm().Draw3dEdge(painter, zkRect{0, 0, width(), height()});
}

}  // namespace docs
