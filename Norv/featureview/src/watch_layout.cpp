// Laying the view out: the picture, the panning and selector bars, the navigator button, the
// throttled redraw, Refresh and the panning bars' ranges.
#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "featureview/rounding.h"
#include "nwatch_impl.h"
#include "platform/messages.h"
#include "watch_colors.h"

namespace featureview {

int32_t nWatch::Impl::scrollExtent() const { return q->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, q); }

bool nWatch::Impl::LayoutPlot() {
  PlotGeometry& g = q->geometry_;
  const double zoom = q->model_.Props.Zoom;
  const bool shrank = LayoutPlotSizes(g, zoom);
  const bool changed = picView->width() != g.PlotWidth || picView->height() != g.PlotHeight;
  const int32_t s = q->model_.Props.Selector ? scrollExtent() : 0;
  picView->setGeometry(std::max(0, (g.AreaWidth - g.PlotWidth) / 2) + s, std::max(0, (g.AreaHeight - g.PlotHeight) / 2) + s,
                       nint(g.PlotWidth * zoom), nint(g.PlotHeight * zoom));
  if (shrank) {
    if (inLayout)
      shrankInLayout = true;
    else
      q->Refresh();
  }
  return changed;
}

void nWatch::Impl::layout() {
  WatchModel& m = q->model_;
  const WatchProperties& p = m.Props;
  if (!p.AutoRefresh && !ForceRedraw) return;
  if (inLayout) return;
  inLayout = true;
  try {
    PlotGeometry& g = q->geometry_;
    const int32_t s = scrollExtent();
    const int32_t bars = (p.ScrollBars ? s : 0) + (p.Selector ? s : 0);
    g.AreaWidth = std::max(0, q->width() - bars);
    g.AreaHeight = std::max(0, q->height() - bars);
    g.AreaRatio = g.AreaWidth > 0 ? static_cast<float>(g.AreaHeight) / g.AreaWidth : 0.0f;
    shrankInLayout = false;
    const bool changed = LayoutPlot();
    const int32_t off = p.Selector ? s : 0;
    HScroll1->setVisible(p.ScrollBars);
    VScroll1->setVisible(p.ScrollBars);
    if (p.ScrollBars) {
      VScroll1->setGeometry(g.AreaWidth + off, off, s, g.AreaHeight);
      HScroll1->setGeometry(off, g.AreaHeight + off, g.AreaWidth, s);
      VScroll1->raise();
      HScroll1->raise();
      q->Calc_Scroll();
      DrawNavigatorFrame();
    } else {
      picPreView->hide();
    }
    VScroll2->setVisible(p.Selector);
    HScroll2->setVisible(p.Selector);
    btnHome->setVisible(p.Selector);
    if (p.Selector) {
      VScroll2->setGeometry(0, s, s, g.AreaHeight);
      HScroll2->setGeometry(s, 0, g.AreaWidth, s);
      btnHome->setGeometry(0, 0, s, s);
      for (QWidget* w : {static_cast<QWidget*>(VScroll2), static_cast<QWidget*>(HScroll2), static_cast<QWidget*>(btnHome)})
        w->raise();
    }
    computeCellsIfStale();
    const uint32_t now = plat::timeGetTime();
    if ((LastDrawTime + 100 < now && changed) || ForceRedraw || shrankInLayout) {
      LastDrawTime = now;
      int32_t all = 0;
      q->DrawQ(false, all);
    } else {
      Timer1.start();
    }
  } catch (...) {
    // A layout ends quietly (for instance when the geometry library cannot be loaded).
  }
  inLayout = false;
}

void nWatch::Refresh() {
  WatchProperties& p = model_.Props;
  const bool autoRefresh = p.AutoRefresh;
  struct Restore {
    Impl* d;
    WatchProperties& p;
    bool autoRefresh;
    ~Restore() {
      d->ForceRedraw = false;
      p.AutoRefresh = autoRefresh;
    }
  } restore{d_.get(), p, autoRefresh};
  p.AutoRefresh = true;
  d_->ForceRedraw = true;
  d_->computeCellsIfStale();
  d_->layout();
}

void nWatch::Calc_Scroll() {
  try {
    const PlotGeometry& g = geometry_;
    const double zoom = model_.Props.Zoom;
    auto apply = [](QScrollBar* bar, const ScrollBarSetting& s, double& scale) {
      if (!s.Changed) {
        bar->setEnabled(false);
        return;
      }
      bar->setEnabled(s.Enabled);
      scale = s.Scale;
      bar->setProperty("Tag", QString::fromStdString(s.Tag));
      bar->setRange(s.Min, s.Max);
      bar->setValue(s.Value);
      bar->setPageStep(std::max(1, s.LargeChange));
      bar->setSingleStep(std::max(1, s.SmallChange));
    };
    apply(d_->HScroll1,
          Calc_ScrollBar(g, zoom, g.PlotWidth, g.ScrollX, model_.XSpread, d_->HScroll2->value() < 0), d_->hScale);
    apply(d_->VScroll1,
          Calc_ScrollBar(g, zoom, g.PlotHeight, g.ScrollY, model_.YSpread, d_->VScroll2->value() < 0), d_->vScale);
  } catch (...) {
    // The bars keep what they had.
  }
}

void nWatch::Impl::DrawNavigatorFrame() {
  const PlotGeometry& g = q->geometry_;
  const int32_t s = scrollExtent();
  const int32_t off = q->model_.Props.Selector ? s : 0;
  picPreView->open = false;
  picPreView->setGeometry(g.AreaWidth + off, g.AreaHeight + off, s, s);
  picPreView->raise();
  picPreView->update();
  picPreView->show();
}

void nWatch::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  d_->layout();
}

}  // namespace featureview
