// The keys the board answers, and the size grip in the control's corner.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>

#include "board/boxes.h"
#include "board/edit/editor.h"

namespace board::edit {

bool Editor::UserControl_KeyDown(QKeyEvent* e) {
  Board& b = State();
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                       Qt::AltModifier);
  const auto scrollBy = [&](int32_t dx, int32_t dy) {
    // The view moves, never the boxes, by a grid width whether or not snapping is on.
    b.ScrollH += dx;
    b.ScrollV += dy;
    control_.Redraw();
    control_.UpdateScrollBars();
  };
  switch (e->key()) {
    case Qt::Key_Menu: {
      int32_t selected = 0, count = 0;
      for (int32_t k = 1; k <= b.BoxCount(); ++k)
        if (b.box(k).Selected) {
          selected = k;
          ++count;
        }
      if (count == 1) MenuProc_Show(selected, true);
      return true;
    }
    case Qt::Key_Escape:
      brdProz::ClearSelection(b);
      control_.Refresh();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      int32_t k = b.BoxCount();
      while (k > 0 && !b.box(k).Selected) --k;
      if (k == 0) return true;
      // Alt+Enter opens the parameters as the box's info button does, so that a change made in
      // the dialog is an undo step and marks the workspace changed.
      if (mods == Qt::AltModifier) ShowBoxProperties(k);
      QString funId = QString::fromStdString(b.box(k).FunID);
      if (mods == Qt::ControlModifier) Q_EMIT control_.ShowInfo(funId, b.box(k).Param);
      return true;
    }
    case Qt::Key_Home:
      control_.Home();
      return true;
    case Qt::Key_Delete:
      st_.MenuBox = 0;
      mnuProcDel_Click();
      return true;
    case Qt::Key_Left: scrollBy(b.GridWidth, 0); return true;
    case Qt::Key_Up: scrollBy(0, b.GridWidth); return true;
    case Qt::Key_Right: scrollBy(-b.GridWidth, 0); return true;
    case Qt::Key_Down: scrollBy(0, -b.GridWidth); return true;
    default: return false;
  }
}

bool Editor::inSizeGrip(const QPoint& at) const {
  // The square between the ends of the two scroll bars resizes the window the control sits in,
  // when that window is in its normal state.
  const QWidget* top = control_.window();
  const bool normal = top && top != &control_ &&
                      !(top->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized |
                                              Qt::WindowFullScreen));
  const QScrollBar* h = control_.HScroll1();
  const QScrollBar* v = control_.VScroll1();
  return normal && !control_.DemoProcessor() && at.x() > h->geometry().right() &&
         at.y() > v->geometry().bottom() && control_.rect().contains(at);
}

bool Editor::UserControl_MouseMove(QMouseEvent* e) {
  if (e->buttons() != Qt::NoButton) return false;
  control_.setCursor(inSizeGrip(e->position().toPoint()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
  return false;
}

bool Editor::UserControl_MouseDown(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !inSizeGrip(e->position().toPoint())) return false;
  control_.setCursor(Qt::ArrowCursor);
  if (QWindow* window = control_.window()->windowHandle())
    window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
  return true;
}

}  // namespace board::edit
