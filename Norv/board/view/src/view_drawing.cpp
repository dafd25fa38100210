// The board control's drawing: the full redraw of the view's picture, the refresh with the
// feedback painted over it, and the moves of boxes.
#include <QPainter>
#include <QScreen>

#include "board/boxes.h"
#include "board/connections.h"
#include "board/view/zkBoard.h"
#include "board_view.h"
#include "platform/numeric.h"

namespace board::view {

void zkBoard::Draw(const std::function<void(BoardCanvas&)>& draw) {
  if (loading_ || picture_.isNull() || !palette_.Made()) return;
  QPainter p(&picture_);
  p.setFont(view_->font());
  BoardCanvas canvas(p, state_, palette_, viewRect_, drawingForPicture_,
                     view_->palette().color(QPalette::WindowText));
  canvas.SetLowColour(LowColour);
  draw(canvas);
}

void zkBoard::Redraw(int32_t ExcludeConnection, bool NoRefresh, QPainter* KeepDC) {
  if (loading_) return;
  const auto redraw = [&](BoardCanvas& c) {
    if (!drawingForPicture_) {
      const int32_t w = picture_.width();
      const int32_t h = picture_.height();
      c.DrawGrid(-state_.ScrollH, -state_.ScrollV, w - state_.ScrollH, h - state_.ScrollV);
    }
    for (int32_t k = 1; k <= state_.BoxCount(); ++k) c.DrawBox(k);
    for (int32_t n = 1; n <= state_.ConnCount(); ++n)
      if (n != ExcludeConnection) c.DrawConnection(n, false);
  };
  if (KeepDC) {
    BoardCanvas canvas(*KeepDC, state_, palette_, viewRect_, drawingForPicture_,
                       view_->palette().color(QPalette::WindowText));
    canvas.SetLowColour(LowColour);
    redraw(canvas);
  } else {
    Draw(redraw);
  }
  if (!NoRefresh) Refresh();
}

void zkBoard::UserControl_Show() {
  if (loading_) return;
  trap("UserControl_Show", [&] {
    brdCommFun::LayoutAll(state_);
    Redraw(0, false, nullptr);
  });
}

void zkBoard::Refresh() { view_->update(); }

void zkBoard::PaintFeedback(QPainter& p) {
  if (!palette_.Made()) return;
  BoardCanvas canvas(p, state_, palette_, viewRect_, false);
  canvas.SetLowColour(LowColour);
  for (int32_t k = 1; k <= state_.BoxCount(); ++k)
    if (state_.box(k).Selected) canvas.ToggleSelectMark(k);
  if (editing_) editing_->PaintFeedback(p);
}

void zkBoard::picView_Paint() {
  trap("picView_Paint", [&] {
    if (picture_.size() != view_->size()) {
      picture_ = QImage(view_->size(), QImage::Format_RGB32);
      picture_.fill(view_->palette().color(QPalette::Window));
    }
    Redraw(0, true, nullptr);
  });
}

void zkBoard::Proz_Move(int32_t Index, float X, float y) {
  trap("Proz_Move", [&] {
    const auto step = [&](double to, int& anchor) {
      int32_t d = static_cast<int32_t>(plat::roundHalfEven(to - anchor));
      if (state_.GridSnap && state_.GridWidth > 0)
        d = static_cast<int32_t>(plat::roundHalfEven(static_cast<double>(d) / state_.GridWidth)) *
            state_.GridWidth;
      anchor += d;
      return d;
    };
    const int32_t dx = step(X, PressPoint.rx());
    const int32_t dy = step(y, PressPoint.ry());
    if (dx == 0 && dy == 0) return;

    std::vector<int32_t> moved;
    if (Index != 0)
      moved.push_back(Index);
    else
      for (int32_t k = 1; k <= state_.BoxCount(); ++k)
        if (state_.box(k).Selected) moved.push_back(k);
    const auto touches = [&](const pbConnector& conn) {
      for (int32_t k : moved)
        if (conn.ProzIn == k || conn.ProzOut == k) return true;
      return false;
    };
    // The old places are painted over with the grid first; the model moves whether or not the
    // view has a picture yet, so that the boxes always follow the anchor.
    Draw([&](BoardCanvas& c) {
      for (int32_t k : moved) {
        const pbRect& f = state_.box(k).Frame;
        c.DrawGrid(f.X1 - 1, f.Y1 - 1, f.X2 + 1, f.Y2 + 1);
      }
      for (int32_t n = 1; n <= state_.ConnCount(); ++n)
        if (touches(state_.conn(n)))
          for (const pbRectShort& r : state_.conn(n).Segments) c.DrawGrid(r.X1, r.Y1, r.X2, r.Y2);
    });
    for (int32_t k : moved) {
      pbProcessor& box = state_.box(k);
      box.Frame.X1 += dx;
      box.Frame.Y1 += dy;
      brdProz::LayoutBox(state_, box);
    }
    for (int32_t n = 1; n <= state_.ConnCount(); ++n)
      if (touches(state_.conn(n))) brdConn::Route(state_, n, false);
    Draw([](BoardCanvas& c) { c.DrawAll(false); });
  });
}

}  // namespace board::view
