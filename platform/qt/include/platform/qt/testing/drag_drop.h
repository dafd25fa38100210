#pragma once
// Drag and drop delivered to a widget as the window system delivers it: the drag's arrival, its
// move over a point and, when that move was accepted, the drop there.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace plat::qt::testing {

// Drags `data` onto `at` in `target` (widget coordinates) and, with `drop`, drops it there once
// the move was accepted. Returns whether the move was accepted.
inline bool dragTo(QWidget* target, const QMimeData& data, QPoint at, bool drop) {
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent over(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &over);
  if (!over.isAccepted() || !drop) return over.isAccepted();
  QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &dropped);
  return true;
}

}  // namespace plat::qt::testing
