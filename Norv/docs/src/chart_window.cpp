// The chart window: Start, drawing the grid with Qt Charts, activation and the frame.
#include "docs/chart_window.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "KorvundEntry.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "activation.h"
#include "docs/chart_drawing.h"
#include "docs/doc_host.h"
#include "docs/texts.h"
#include "platform/messages.h"

namespace docs {

namespace {

constexpr int kEdge = 2;  // the sunken edge around the chart, in pixels

}  // namespace

frmDocChart::frmDocChart(DocHost& host, QWidget* parent)
    : DocWindow(DocKind::Chart, host, parent), view_(new QChartView(this)), note_(new QLabel(this)) {
  SetCaption(GetResString(kTxtChartCaption));
  note_->setWordWrap(true);
  note_->setContentsMargins(4, 2, 4, 2);
  note_->hide();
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
      // The plane windows of the last Start that are still open are filled again, as this one
      // is; only those missing are made. (Made anew at every pass, they piled up K - 1 windows
      // a pass, also in continuous runs.)
      const std::vector<QPointer<frmDocChart>> earlier(windows_.size() > 1 ? windows_.begin() + 1 : windows_.end(),
                                                       windows_.end());
      windows_.assign(1, this);
      for (int32_t i = 2; i <= K; ++i) {
        const size_t e = static_cast<size_t>(i - 2);
        frmDocChart* again = e < earlier.size() && earlier[e] && !earlier[e]->Unloaded() ? earlier[e].data() : nullptr;
        windows_.push_back(planeWindow(again, Text(kTxtChartPlaneCaption, {base, std::to_string(i)})));
      }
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

frmDocChart* frmDocChart::planeWindow(frmDocChart* again, const std::string& caption) {
  frmDocChart* w = again;
  if (w == nullptr) {
    w = makePlaneWindow_ ? makePlaneWindow_() : new frmDocChart(host_);
    w->SetPlaneWindows(makePlaneWindow_, openCaptions_);
  }
  std::vector<std::string> open = openCaptions_ ? openCaptions_() : std::vector<std::string>{};
  for (const QPointer<frmDocChart>& made : windows_)
    if (made) open.push_back(made->Caption());
  // A window filled again keeps its caption unless another window holds it now.
  if (again != nullptr)
    if (const auto own = std::find(open.begin(), open.end(), again->Caption()); own != open.end()) open.erase(own);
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
  QChart* chart = DrawChart(chart_, view_->chart() != nullptr ? view_->chart()->title() : QString());
  QChart* old = view_->chart();
  view_->setChart(chart);
  delete old;
  QStringList notes;
  if (ChartHoldsUndrawableValues(chart_)) notes << QString::fromStdString(GetResString(kTxtChartUndrawableValues));
  if (const int32_t listed = ChartSeriesInLegend(chart_), drawn = chart_.SeriesCount(); listed < drawn)
    notes << QString::fromStdString(Text(kTxtChartLegendLimited, {std::to_string(listed), std::to_string(drawn)}));
  note_->setText(notes.join('\n'));
  note_->setVisible(!notes.isEmpty());
  layOut();
}

void frmDocChart::Activate() { host_.SetActiveDocWindow(this); }

void frmDocChart::FormUnload() { host_.ForgetActiveDocWindow(*this); }

void frmDocChart::resizeEvent(QResizeEvent*) { layOut(); }

void frmDocChart::layOut() {
  const int w = std::max(0, width() - 2 * kEdge);
  const int noteHeight = !note_->isHidden() ? std::min(note_->heightForWidth(w), height() / 2) : 0;
  const int h = std::max(0, height() - 2 * kEdge - noteHeight);
  view_->setGeometry(kEdge, kEdge, w, h);
  if (noteHeight > 0) note_->setGeometry(kEdge, kEdge + h, w, noteHeight);
}

void frmDocChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  zkForm().Draw3dEdge(painter, zkRect{0, 0, width(), height()});
}

}  // namespace docs
