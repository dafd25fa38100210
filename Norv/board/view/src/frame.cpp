// The board control's own surface: its layout when resized, its sunken edge and size grip.
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include "board/view/zkBoard.h"
#include "board_view.h"

namespace board::view {

namespace {

constexpr int kEdge = 2;  // width of the sunken edge

}  // namespace

void zkBoard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  UserControl_Paint(p);
}

void zkBoard::resizeEvent(QResizeEvent*) { UserControl_Resize(); }

void zkBoard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) UserControl_Show();
}

void zkBoard::UserControl_Paint(QPainter& p) {
  qDrawWinPanel(&p, rect(), palette(), true, nullptr);
  const QWidget* top = window();
  const bool normal = top && !(top->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized |
                                                     Qt::WindowFullScreen));
  if (!normal || demo_) return;
  const int cw = vScroll_->width();
  const int ch = hScroll_->height();
  if (cw == 0 || ch == 0) return;
  const QRect corner(QPoint(width() - kEdge - cw, height() - kEdge - ch),
                     QPoint(width() - 1, height() - 1));
  p.fillRect(corner, palette().button());
  QStyleOption grip;
  grip.initFrom(this);
  grip.rect = corner.adjusted(1, 1, -1, -1);
  style()->drawControl(QStyle::CE_SizeGrip, &grip, &p, this);
}

void zkBoard::UserControl_Resize() {
  const int W = width();
  const int H = height();
  if (demo_) {
    view_->setGeometry(0, 0, W, H);
  } else {
    const int v = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int h = v;
    const int e = kEdge;
    // A control smaller than its scroll bars gives negative sizes, which leave a part as it was.
    const auto place = [](QWidget* w, int x, int y, int cx, int cy) {
      if (cx >= 0 && cy >= 0) w->setGeometry(x, y, cx, cy);
    };
    place(vScroll_, W - v - e, e, v, H - h - 2 * e);
    place(hScroll_, e, H - h - e, W - v - 2 * e, h);
    place(view_, e, e, W - v - 2 * e, H - h - 2 * e);
  }
  viewRect_ = {0, 0, view_->width(), view_->height()};
  ReleaseBackBuffer();
  if (picture_.size() != view_->size() && !view_->size().isEmpty()) {
    picture_ = QImage(view_->size(), QImage::Format_RGB32);
    picture_.fill(view_->palette().color(QPalette::Window));
  }
  Redraw(0, false, nullptr);
  UpdateScrollBars();
}

}  // namespace board::view
