#include "board_view.h"

#include <QPainter>

#include "board/view/zkBoard.h"

namespace board::view {

BoardView::BoardView(zkBoard& owner) : QWidget(&owner), owner_(owner) {
  setObjectName("picView");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setAcceptDrops(true);
}

void BoardView::paintEvent(QPaintEvent*) {
  if (owner_.Picture().size() != size()) owner_.picView_Paint();
  QPainter p(this);
  p.drawImage(0, 0, owner_.Picture());
  owner_.PaintFeedback(p);
}

}  // namespace board::view
