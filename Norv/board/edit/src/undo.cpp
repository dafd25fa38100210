// Undo: the board goes back one step, and what the step had changed (a box's parameters, or the
// data type of the wires of one output pin) shows in blue for 200 ms.
#include <QPainter>
#include <QTimer>

#include "board/edit/editor.h"

namespace board::edit {

bool Editor::Undo() {
  Board& b = State();
  const UndoResult undone = b.Snapshots.Undo(b);
  if (!undone.Undone) return false;
  st_.HotConnection = 0;
  control_.Redraw(0, true);  // the changed box is drawn with the blue brush
  if (!undone.ChangedNet.empty()) {
    control_.Draw([&](view::BoardCanvas& c) {
      QPainter& p = c.Target();
      p.setPen(Qt::NoPen);
      p.setBrush(*control_.Palette().BrushBlue);
      for (int32_t n : undone.ChangedNet)
        for (const pbRectShort& r : b.conn(n).Segments) {
          const QRect area = QRect(QPoint(r.X1 + b.ScrollH, r.Y1 + b.ScrollV),
                                   QPoint(r.X2 + b.ScrollH, r.Y2 + b.ScrollV))
                                 .normalized();
          p.drawRoundedRect(area.adjusted(0, 0, -1, -1), 5, 5);
        }
    });
  }
  if (undone.ChangedBox > 0 || !undone.ChangedNet.empty()) tmrBlueProc->start();
  control_.Refresh();
  control_.compileAndReport();
  Q_EMIT control_.Changed();
  return false;
}

bool Editor::BlueMarkingShown() const { return tmrBlueProc->isActive(); }

void Editor::tmrBlueProc_Timer() {
  tmrBlueProc->stop();
  // A full redraw: the boxes get their own brushes again, and nothing blue is left around the
  // wires.
  control_.trap("tmrBlueProc_Timer", [this] { control_.UserControl_Show(); });
}

}  // namespace board::edit
