// Processors dragged from the project tree: an outline follows the pointer in grid steps, and a
// drop adds a box there or replaces the box whose corner the outline covers exactly.
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>

#include "board/boxes.h"
#include "board/connections.h"
#include "board/edit/editor.h"
#include "board/geometry.h"
#include "board/texts.h"
#include "engine/texts.h"
#include "platform/messagebox.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "procdb/catalogue.h"

namespace board::edit {

void Editor::picView_OLEDragOver(QDragMoveEvent* e) {
  Board& b = State();
  const QPoint at(static_cast<int>(plat::roundHalfEven(e->position().x())),
                  static_cast<int>(plat::roundHalfEven(e->position().y())));
  const QPoint outline(brdCommFun::Snap(b, at.x(), true), brdCommFun::Snap(b, at.y(), true));
  if (!e->mimeData()->hasText()) {
    e->ignore();  // a list of files, say: neither shown nor accepted
    return;
  }
  if (!st_.DragShown) {
    st_.DragText = e->mimeData()->text().toStdString();
    const auto processor =
        b.ProcessorDatabase ? b.ProcessorDatabase->Item(std::string_view(st_.DragText)) : nullptr;
    st_.DragShown = false;
    if (processor) {
      const int32_t rows = std::max(processor->PinIn()->Count(), processor->PinOut()->Count());
      pbProcessor shape;
      brdProz::SizeFrame(b, 0, 0, shape, rows);
      st_.DragFrame = shape.Frame;
      st_.DragShown = rows > 0;  // a processor without pins cannot be placed
    }
  }
  if (st_.DragShown) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
  const QWidget* view = control_.picView();
  if (at.x() <= 0 || at.y() <= 0 || at.x() >= view->width() || at.y() >= view->height()) {
    st_.DragShown = false;
    st_.DragTarget = 0;
  }
  if (st_.DragShown) {
    st_.DragTarget = 0;
    for (int32_t k = 1; k <= b.BoxCount() && !st_.DragTarget; ++k)
      if (QPoint(b.box(k).Frame.X1 + b.ScrollH, b.box(k).Frame.Y1 + b.ScrollV) == outline)
        st_.DragTarget = k;
    st_.DragPos = outline;
  }
  control_.Refresh();
}

// A drag that leaves the view takes its outline along, so that the next drag shows its own.
void Editor::picView_OLEDragLeave() {
  st_.DragShown = false;
  st_.DragText.clear();
  st_.DragTarget = 0;
  control_.Refresh();
}

void Editor::picView_OLEDragDrop(QDropEvent* e) {
  st_.DragShown = false;
  st_.DragText.clear();
  control_.Refresh();
  if (!e->mimeData()->hasText()) {
    QApplication::beep();
    return;
  }
  e->setDropAction(Qt::CopyAction);
  e->accept();
  Board& b = State();
  const QPointF bp = BoardPoint(e->position());
  if (!brdProz::AddBox(b, e->mimeData()->text().toStdString())) {
    b.Boxes.pop_back();  // nothing that the catalogue does not describe is placed
    QApplication::beep();
    return;
  }
  const int32_t n = b.BoxCount();
  const int32_t t = st_.DragTarget;
  if (t <= 0 || t >= n) {
    pbProcessor& box = b.box(n);
    box.Frame.X1 = brdCommFun::Snap(b, static_cast<int32_t>(plat::roundHalfEven(bp.x())), true);
    box.Frame.Y1 = brdCommFun::Snap(b, static_cast<int32_t>(plat::roundHalfEven(bp.y())), true);
  } else {
    // The new box replaces box t and takes over its connections as far as it has the pins.
    std::vector<int32_t> lost;
    for (int32_t c = 1; c <= b.ConnCount(); ++c) {
      const pbConnector& conn = b.conn(c);
      if ((conn.ProzIn == t && conn.PinIn > b.box(n).InPinCount()) ||
          (conn.ProzOut == t && conn.PinOut > b.box(n).OutPinCount()))
        lost.push_back(c);
    }
    bool replace = true;
    if (!lost.empty()) {
      replace = plat::messageBox(GetResString(kTxtReplaceLosesPins),
                                 engine::GetResString(engine::kTxtProgramCaption),
                                 plat::MB_OKCANCEL | plat::MB_ICONQUESTION) == plat::IDOK;
      if (replace)
        for (auto c = lost.rbegin(); c != lost.rend(); ++c)
          b.Connections.erase(b.Connections.begin() + (*c - 1));  // the others keep their order
    }
    if (replace) {
      const pbProcessor old = b.box(t);
      b.box(n).Frame.X1 = old.Frame.X1;
      b.box(n).Frame.Y1 = old.Frame.Y1;
      for (pbProcessor& box : b.Boxes)
        if (plat::iequals(box.FunID, old.FunID) && box.InstanceNo > old.InstanceNo) --box.InstanceNo;
      b.box(t) = b.box(n);
    }
    b.Boxes.pop_back();
  }
  st_.HotConnection = 0;
  control_.UserControl_Show();
  Commit();
}

}  // namespace board::edit
