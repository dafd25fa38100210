// The editor: the events of the control it watches, which gesture a press starts, the hover
// feedback, the release, and the feedback painted over the view.
#include "board/edit/editor.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "board/boxes.h"
#include "board/connections.h"
#include "board/geometry.h"
#include "board/texts.h"
#include "board/view/pin_text.h"
#include "gestures.h"
#include "platform/messages.h"
#include "platform/numeric.h"
#include "tool_tips.h"

namespace board::edit {

namespace {

int32_t buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int32_t shiftCode(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

QPoint roundedPoint(const QPointF& p) {
  return {static_cast<int>(plat::roundHalfEven(p.x())),
          static_cast<int>(plat::roundHalfEven(p.y()))};
}

// The caption area or the rest of a box's frame, which is not a pin or a button.
bool onCaptionOrMargin(const HitInfo& h) {
  return h.OnCaption || (h.Box && !h.InPin && !h.OutPin && !h.OnClose && !h.OnInfo && !h.OnSwitch);
}

}  // namespace

Editor::Editor(view::zkBoard& control)
    : control_(control), tips_(std::make_unique<ToolTips>(control)) {
  control_.setFocusPolicy(Qt::StrongFocus);
  control_.setMouseTracking(true);
  control_.picView()->installEventFilter(this);
  control_.installEventFilter(this);
  tmrBlueProc = new QTimer(this);
  tmrBlueProc->setSingleShot(true);
  tmrBlueProc->setInterval(200);
  connect(tmrBlueProc, &QTimer::timeout, this, &Editor::tmrBlueProc_Timer);
  boxMenu_ = makeBoxMenu();
  typeMenu_ = makeTypeMenu();
  control_.trap("UserControl_Initialize", [this] { tips_->Init(); });
}

Editor::~Editor() = default;

Editor& AttachEditor(view::zkBoard& control) {
  auto editor = std::make_unique<Editor>(control);
  Editor& e = *editor;
  control.setEditing(std::move(editor));
  return e;
}

const std::string& Editor::LastTipText() const { return tips_->LastTipText(); }

QPointF Editor::BoardPoint(const QPointF& view) const {
  const Board& b = control_.State();
  return {view.x() - b.ScrollH, view.y() - b.ScrollV};
}

void Editor::SetPointer(Qt::CursorShape shape) { control_.picView()->setCursor(shape); }

void Editor::ClearPress() {
  st_.PressHit = {};
  st_.NewWire = false;
  st_.Mode = EditMode::Idle;
  gesture_.reset();
}

bool Editor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_.picView()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        control_.trap("picView_MouseDown", [&] { picView_MouseDown(static_cast<QMouseEvent*>(event)); });
        return true;
      case QEvent::MouseButtonDblClick:
        return true;  // the second click of a double click presses nothing
      case QEvent::MouseMove:
        control_.trap("picView_MouseMove", [&] { picView_MouseMove(static_cast<QMouseEvent*>(event)); });
        return true;
      case QEvent::MouseButtonRelease:
        control_.trap("picView_MouseUp", [&] { picView_MouseUp(static_cast<QMouseEvent*>(event)); });
        if (st_.PressHit.MouseDown) {  // a failed release leaves no press active
          ClearPress();
          SetPointer(Qt::ArrowCursor);
        }
        return true;
      case QEvent::DragEnter:
      case QEvent::DragMove:
        control_.trap("picView_OLEDragOver",
                      [&] { picView_OLEDragOver(static_cast<QDragMoveEvent*>(event)); });
        return true;
      case QEvent::DragLeave:
        picView_OLEDragLeave();
        return true;
      case QEvent::Drop:
        control_.trap("picView_OLEDragDrop", [&] { picView_OLEDragDrop(static_cast<QDropEvent*>(event)); });
        return true;
      default:
        return false;
    }
  }
  if (watched == &control_) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        bool used = false;
        control_.trap("UserControl_KeyDown", [&] { used = UserControl_KeyDown(static_cast<QKeyEvent*>(event)); });
        return used;
      }
      case QEvent::FocusOut:
        control_.trap("UserControl_LostFocus", [&] { UserControl_LostFocus(); });
        return false;
      case QEvent::MouseMove:
        return UserControl_MouseMove(static_cast<QMouseEvent*>(event));
      case QEvent::MouseButtonPress:
        return UserControl_MouseDown(static_cast<QMouseEvent*>(event));
      default:
        return false;
    }
  }
  return false;
}

void Editor::picView_MouseDown(QMouseEvent* e) {
  if (control_.DemoProcessor() || st_.PressHit.MouseDown) return;
  control_.setFocus(Qt::MouseFocusReason);
  Board& b = State();
  const QPoint at = roundedPoint(e->position());
  control_.PressPoint = at;
  st_.WireEnd = at;
  st_.ScrollAtPress = {b.ScrollH, b.ScrollV};
  st_.MoveMark = plat::timeGetTime();
  const QPointF bp = BoardPoint(e->position());
  const HitInfo hit = brdCommFun::HitTest(b, static_cast<float>(bp.x()), static_cast<float>(bp.y()));
  st_.PressHit = {{hit}, true, buttonCode(e->button()), shiftCode(e->modifiers())};
  gesture_.reset();

  const bool left = st_.PressHit.PressButton == 1;
  const bool right = st_.PressHit.PressButton == 2;
  const bool shiftOnly = st_.PressHit.PressShift == 1;
  const bool empty = !hit.Box && !hit.Conn;
  const auto selectAlone = [&](int32_t k) {
    if (b.box(k).Selected) return;
    brdProz::ClearSelection(b);
    b.box(k).Selected = true;
  };
  bool refresh = true;

  if (left && hit.Box && shiftOnly) {
    b.box(hit.Box).Selected = !b.box(hit.Box).Selected;
    SetPointer(Qt::ArrowCursor);
    st_.Mode = EditMode::Idle;
  } else if (left && hit.InPin) {
    brdProz::ClearSelection(b);
    st_.Mode = EditMode::InPinPressed;
  } else if (left && hit.OutPin) {
    brdProz::ClearSelection(b);
    st_.NewWire = true;
    // A new wire starts from nothing: no bends or stubs of an earlier grabbed connection.
    st_.Spare = pbConnector{};
    st_.SpareIndex = 0;
    st_.Mode = EditMode::WireFromOut;
    gesture_ = WireGesture(*this, true);
  } else if (left && hit.OnClose) {
    b.box(hit.Box).CloseButton.Pressed = true;
    control_.Draw([&](view::BoardCanvas& c) { c.DrawBox(hit.Box, view::BoxPart::CloseButton); });
    st_.Mode = EditMode::ClosePressed;
    gesture_ = CloseButtonGesture(*this);
  } else if (left && hit.OnSwitch) {
    selectAlone(hit.Box);
    st_.Mode = EditMode::SwitchPressed;
    gesture_ = SwitchGesture(*this);
  } else if (left && onCaptionOrMargin(hit)) {
    selectAlone(hit.Box);
    SetPointer(Qt::ClosedHandCursor);
    st_.Mode = EditMode::MoveBoxes;
    gesture_ = MoveBoxesGesture(*this);
  } else if (left && hit.OnInfo) {
    brdProz::ClearSelection(b);
    b.box(hit.Box).Selected = true;
    st_.Mode = EditMode::Idle;
    if (b.box(hit.Box).HasDialog) {
      b.box(hit.Box).InfoButton.Pressed = true;
      control_.Draw([&](view::BoardCanvas& c) { c.DrawBox(hit.Box, view::BoxPart::InfoButton); });
      st_.Mode = EditMode::InfoPressed;
      gesture_ = InfoButtonGesture(*this);
    }
  } else if (right && hit.Box) {
    st_.Mode = EditMode::BoxMenu;
    MenuProc_Show(hit.Box, false);
  } else if (left && empty && !shiftOnly) {
    brdProz::ClearSelection(b);
    SetPointer(Qt::ClosedHandCursor);
    st_.Mode = EditMode::Pan;
    gesture_ = PanGesture(*this);
  } else if (right && empty && !shiftOnly) {
    SetPointer(Qt::ArrowCursor);
    st_.Mode = EditMode::RubberBand;
    gesture_ = RubberBandGesture(*this);
  } else if (hit.Conn && !shiftOnly) {
    brdProz::ClearSelection(b);
    st_.Spare = b.conn(hit.Conn);
    st_.SpareIndex = hit.Conn;
    if (left && hit.Segment >= 3) {
      SetPointer(hit.Segment % 2 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
      st_.Mode = EditMode::MoveSegment;
      gesture_ = SegmentGesture(*this);
      refresh = false;
    } else if (left && (hit.Segment == 1 || hit.Segment == 2)) {
      const bool fromOutput = hit.Segment == 1;
      // The grabbed end is the one the rubber line now draws; the other end is its anchor.
      st_.PressHit.Box = fromOutput ? st_.Spare.ProzOut : st_.Spare.ProzIn;
      st_.PressHit.OutPin = fromOutput ? st_.Spare.PinOut : 0;
      st_.PressHit.InPin = fromOutput ? 0 : st_.Spare.PinIn;
      control_.Draw([&](view::BoardCanvas& c) { c.EraseConnection(hit.Conn, true); });
      brdConn::Delete(b, hit.Conn);
      st_.Mode = fromOutput ? EditMode::WireFromOut : EditMode::WireFromIn;
      gesture_ = WireGesture(*this, fromOutput);
    } else if (right) {
      st_.MenuConnection = hit.Conn;
      st_.Mode = EditMode::ConnMenu;
      MenuDT_Show(hit.Conn);
    }
  }
  if (refresh) control_.Refresh();
}

void Editor::picView_MouseMove(QMouseEvent* e) {
  const QPointF at = e->position();
  const QWidget* view = control_.picView();
  if (st_.DragShown) {
    st_.DragShown = false;
    st_.DragText.clear();
    control_.Refresh();
  }
  if (at.x() < 0 || at.y() < 0 || at.x() > view->width() || at.y() > view->height())
    tips_->HideTip();
  if (shiftCode(e->modifiers()) == 1) return;  // Shift alone holds a drag where it is
  if (!st_.PressHit.MouseDown || e->buttons() == Qt::NoButton) {
    hover(at);
    return;
  }
  // At most one processed move per 50 ms on average: the mark advances by 50, not to now, so
  // that after a pause several moves in a row are processed.
  const uint32_t now = plat::timeGetTime();
  if (static_cast<int32_t>(now - (st_.MoveMark + 50)) < 0) return;
  st_.MoveMark += 50;
  if (gesture_) gesture_->Move(at);
  else if (st_.Mode == EditMode::Idle) SetPointer(Qt::ArrowCursor);
}

void Editor::hover(const QPointF& at) {
  const QWidget* view = control_.picView();
  if (at.x() <= 0 || at.y() <= 0 || at.x() >= view->width() || at.y() >= view->height()) {
    SetPointer(Qt::ArrowCursor);
    return;
  }
  Board& b = State();
  const QPointF bp = BoardPoint(at);
  const HitInfo hit = brdCommFun::HitTest(b, static_cast<float>(bp.x()), static_cast<float>(bp.y()));
  bool changed = false;
  if (hit.Conn) {
    SetPointer(hit.Segment <= 2 ? Qt::SizeAllCursor
                                : (hit.Segment == 4 ? Qt::SizeVerCursor : Qt::SizeHorCursor));
    changed = HighlightConnection(hit.Conn);
    const int32_t type = b.conn(hit.Conn).DataType;
    tips_->ShowTip(view::PinTypeText(type >= 0 && type < 31 ? 1 << type : 0, type, ""));
  } else if (hit.InPin || hit.OutPin) {
    SetPointer(Qt::CrossCursor);
    changed = HighlightConnection(0);
    const pbProcessor& box = b.box(hit.Box);
    const pbPin& pin = hit.InPin ? box.InPin(hit.InPin) : box.OutPin(hit.OutPin);
    const int32_t current = hit.InPin ? brdProz::InPinType(b, hit.Box, hit.InPin, false)
                                      : brdProz::OutPinType(b, hit.Box, hit.OutPin, false);
    tips_->ShowTip(view::PinTypeText(pin.DataType, current, pin.TipText));
  } else if (hit.OnClose || hit.OnSwitch || hit.OnInfo) {
    SetPointer(Qt::ArrowCursor);
    changed = HighlightConnection(0);
    const pbProcessor& box = b.box(hit.Box);
    const int32_t text = hit.OnClose    ? kTxtTipDelete
                         : hit.OnSwitch ? (box.Enabled() ? kTxtTipDisable : kTxtTipEnable)
                                        : (box.HasDialog ? kTxtTipParameters : kTxtTipNoParameters);
    tips_->ShowTip(GetResString(text));
  } else if (hit.Box) {
    SetPointer(control_.DemoProcessor() ? Qt::ArrowCursor : Qt::SizeAllCursor);
    changed = HighlightConnection(0);
    tips_->ShowTip(brdProz::GetProcName(b, hit.Box) + "\r\n" + b.box(hit.Box).Comment);
  } else {
    SetPointer(Qt::ArrowCursor);
    tips_->HideTip();
    changed = HighlightConnection(0);
  }
  if (changed) control_.Refresh();
}

bool Editor::HighlightConnection(int32_t n) {
  const int32_t old = st_.HotConnection;
  const bool changed = (old != n && old != 0) || (n != old && n != 0);
  st_.HotConnection = n;
  return changed;
}

void Editor::picView_MouseUp(QMouseEvent* e) {
  Board& b = State();
  const QPointF bp = BoardPoint(e->position());
  const HitInfo at = brdCommFun::HitTest(b, static_cast<float>(bp.x()), static_cast<float>(bp.y()));
  const int32_t pressed = st_.PressHit.Box;
  if (gesture_) gesture_->Release(e->position(), at);
  if (shiftCode(e->modifiers()) != 1 && !at.OnClose && pressed > 0 && pressed <= b.BoxCount())
    popButtons(pressed);
  ClearPress();
  control_.Refresh();
}

void Editor::popButtons(int32_t k) {
  pbProcessor& box = State().box(k);
  box.InfoButton.Pressed = false;
  box.CloseButton.Pressed = false;
  control_.Draw([&](view::BoardCanvas& c) {
    c.DrawBox(k, view::BoxPart::InfoButton);
    c.DrawBox(k, view::BoxPart::CloseButton);
  });
}

void Editor::UserControl_LostFocus() {
  tips_->HideTip();
  if (st_.Mode != EditMode::Idle && QWidget::mouseGrabber()) QWidget::mouseGrabber()->releaseMouse();
  SetPointer(Qt::ArrowCursor);
}

void Editor::DeleteBoxes(int32_t k, bool selected) {
  Board& b = State();
  if (k > 0 && k <= b.BoxCount()) brdProz::DeleteBox(b, k);
  if (selected) brdProz::DeleteSelected(b);
  control_.UserControl_Show();
}

void Editor::ShowBoxProperties(int32_t k) {
  pbProcessor& box = State().box(k);
  const procdb::VariantArray before = box.Param;
  QString funId = QString::fromStdString(box.FunID);
  Q_EMIT control_.ShowProperty(funId, box.Param);
  Board& b = State();
  b.box(k).InfoButton.Pressed = false;
  if (Commit()) return;
  // A value the comparison of snapshots takes as equal (a text in other letter case, a number
  // of another type) is still the user's change: it reaches the file only when the workspace
  // counts as changed, so it is one undo step too.
  if (k <= b.BoxCount() && b.box(k).Param != before) {
    b.Snapshots.PushSnapshot(b);
    b.RaiseChanged();
  }
}

void Editor::PaintFeedback(QPainter& p) {
  Board& b = State();
  view::BoardCanvas canvas(p, b, control_.Palette(), control_.ViewRect());
  if (st_.HotConnection > 0 && st_.HotConnection <= b.ConnCount())
    canvas.DrawConnection(st_.HotConnection, true);
  const view::BoardPalette& pal = control_.Palette();
  if (st_.WireShown && st_.PressHit.Box > 0 && st_.PressHit.Box <= b.BoxCount()) {
    const pbProcessor& box = b.box(st_.PressHit.Box);
    const bool fromOutput = st_.Mode == EditMode::WireFromOut;
    const int32_t pin = fromOutput ? st_.PressHit.OutPin : st_.PressHit.InPin;
    if (pin > 0 && pin <= (fromOutput ? box.OutPinCount() : box.InPinCount())) {
      const pbRect& r = fromOutput ? box.OutPin(pin).R : box.InPin(pin).R;
      const double half = b.PinSize / 2.0;
      const QPoint start(static_cast<int>(plat::roundHalfEven(r.X1 + half)) + b.ScrollH,
                         static_cast<int>(plat::roundHalfEven(r.Y1 + half)) + b.ScrollV);
      p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      p.setPen(*pal.PenWide);
      p.drawLine(start, st_.WireEnd);
    }
  }
  if (st_.BandShown) {
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(*pal.PenDotted);
    p.setBrush(Qt::NoBrush);
    const pbRectShort& r = st_.BandRect;
    const QRect band = QRect(QPoint(r.X1, r.Y1), QPoint(r.X2, r.Y2)).normalized();
    p.drawRect(band.adjusted(0, 0, -1, -1));
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (st_.DragShown) canvas.DrawDragOutline(st_.DragPos.x(), st_.DragPos.y(), st_.DragFrame, st_.DragTarget);
}

}  // namespace board::edit
