// The board control's scrolling: moving the view to new offsets, Home, and the two relative
// scroll bars.
#include <QPainter>
#include <QScrollBar>
#include <cstring>

#include "board/view/scroll_math.h"
#include "board/view/zkBoard.h"
#include "board_view.h"

namespace board::view {

namespace {

// Moves the pixels of the picture by (dx, dy); what is uncovered keeps its old pixels.
void shiftPixels(QImage& image, int32_t dx, int32_t dy) {
  const int w = image.width();
  const int h = image.height();
  if (dx <= -w || dx >= w || dy <= -h || dy >= h) return;
  const int bytes = image.depth() / 8;
  const int width = w - std::abs(dx);
  const int from = dx < 0 ? -dx : 0;
  const int to = dx > 0 ? dx : 0;
  const auto copyRow = [&](int source, int target) {
    std::memmove(image.scanLine(target) + static_cast<size_t>(to) * bytes,
                 image.constScanLine(source) + static_cast<size_t>(from) * bytes,
                 static_cast<size_t>(width) * bytes);
  };
  if (dy > 0)
    for (int y = h - 1; y >= dy; --y) copyRow(y - dy, y);
  else
    for (int y = 0; y < h + dy; ++y) copyRow(y - dy, y);
}

void applyRange(QScrollBar* bar, const ScrollBarRange& r) {
  if (FitsScrollBar(r.Min)) bar->setMinimum(static_cast<int>(r.Min));
  if (FitsScrollBar(r.Max)) bar->setMaximum(static_cast<int>(r.Max));
  bar->setValue(static_cast<int>(r.Value));
  if (FitsScrollBar(r.SmallChange)) bar->setSingleStep(static_cast<int>(r.SmallChange));
  if (FitsScrollBar(r.LargeChange)) bar->setPageStep(static_cast<int>(r.LargeChange));
}

}  // namespace

void zkBoard::SCROLL(int32_t X, int32_t y) {
  if (X == state_.ScrollH && y == state_.ScrollV) return;
  const int32_t dx = X - state_.ScrollH;
  const int32_t dy = y - state_.ScrollV;
  if (!loading_ && !picture_.isNull()) {
    shiftPixels(picture_, dx, dy);
    const ScrollRepaint strips = ScrollStrips(dx, dy, viewRect_, state_.GridWidth);
    for (const ViewStrip& s : {strips.Vertical, strips.Horizontal}) {
      if (s.Empty()) continue;
      // The strip is given in view coordinates: its background is painted with both offsets 0,
      // the board over it with the new ones.
      Draw([&](BoardCanvas& c) {
        c.Target().setClipRect(QRect(QPoint(s.Left, s.Top), QPoint(s.Right - 1, s.Bottom - 1)));
        state_.ScrollH = 0;
        state_.ScrollV = 0;
        c.DrawGrid(s.Left, s.Top, s.Right, s.Bottom);
        state_.ScrollH = X;
        state_.ScrollV = y;
        c.DrawAll(false);
      });
    }
  }
  state_.ScrollH = X;
  state_.ScrollV = y;
}

void zkBoard::Home() {
  pbBounds e;
  brdCommFun::ContentExtent(state_, e, false);
  if (state_.ScrollH == -e.Left && state_.ScrollV == -e.Top) return;
  state_.ScrollH = -e.Left;
  state_.ScrollV = -e.Top;
  Redraw(0, false, nullptr);
  Q_EMIT Changed();
  UpdateScrollBars();
}

// An empty board has the empty extent at the origin, as a new board has: the extent of the boxes
// it held before (a workspace closed, a damaged one loaded, every box deleted) no longer counts.
void zkBoard::TakeContentExtent() {
  if (!brdCommFun::ContentExtent(state_, extent_, false)) extent_ = pbBounds{};
}

void zkBoard::UpdateScrollBars() {
  scrollGuard_ = true;
  applyRange(hScroll_, HorizontalScrollRange(extent_, state_.ScrollH, view_->width(),
                                             state_.GridWidth));
  applyRange(vScroll_, VerticalScrollRange(extent_, state_.ScrollV, view_->height(),
                                           state_.GridWidth));
  scrollGuard_ = false;
}

void zkBoard::scrollBy(bool horizontal, int value, const char* procedure) {
  if (scrollGuard_) return;
  scrollGuard_ = true;
  trap(procedure, [&] {
    const int32_t step = brdCommFun::Snap(state_, value, false);
    if (horizontal)
      SCROLL(state_.ScrollH - step, state_.ScrollV);
    else
      SCROLL(state_.ScrollH, state_.ScrollV - step);
    UpdateScrollBars();
    Refresh();
  });
  scrollGuard_ = false;
}

void zkBoard::HScroll1_Change(int value) { scrollBy(true, value, "HScroll1_Change"); }

void zkBoard::VScroll1_Change(int value) { scrollBy(false, value, "VScroll1_Change"); }

}  // namespace board::view
