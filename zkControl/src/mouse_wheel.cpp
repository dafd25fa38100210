// zkMouseWheel: the program's wheel turns as events, with automatic scrolling.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "Ostrakit/zkWindow.h"
#include "Steuflor/zkMouseWheel.h"

namespace {

// The watcher of the thread: one application event filter serving the last loaded instance.
// A turn of the wheel comes from the window system to the program's window once; Qt then hands
// it on to the widget under the pointer and to each parent that ignores it, deliveries of the
// same turn. Only the delivery to the window counts, as the system's message would. Only the
// vertical wheel counts: a sideways tilt is another message, which the control does not watch.
// The X11 platform hands a turn of the vertical wheel with Alt held on as a sideways one.
class WheelHook : public QObject {
 public:
  QPointer<zkMouseWheel> control;
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (e->type() == QEvent::Wheel && receiver->isWindowType() && control) {
      auto* w = static_cast<QWheelEvent*>(e);
      const QPoint angle = w->angleDelta();
      const int delta = angle.y() != 0 || !(w->modifiers() & Qt::AltModifier) ? angle.y() : angle.x();
      if (delta == 0) return false;
      control->RaiseWheelTurn(ostrakit::WheelDelta(delta), steuflor::ButtonCode(w->buttons()),
                              steuflor::ShiftCode(w->modifiers()), w->globalPosition().toPoint());
    }
    return false;  // the wheel event still reaches its widget
  }
};

WheelHook*& hook() {
  thread_local WheelHook* h = nullptr;
  return h;
}

QScrollBar* scrollBarOf(QWidget* w) {
  if (auto* bar = qobject_cast<QScrollBar*>(w)) return bar;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->verticalScrollBar();
  return nullptr;
}

}  // namespace

zkMouseWheel::zkMouseWheel(QWidget* parent) : zkUserControl(parent) { setFocusPolicy(Qt::NoFocus); }

zkMouseWheel::~zkMouseWheel() {
  WheelHook*& h = hook();
  if (h != nullptr && h->control == this) {
    qApp->removeEventFilter(h);
    delete h;
    h = nullptr;
  }
}

bool zkMouseWheel::Installed() {
  installed_ = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  return installed_;
}

int16_t zkMouseWheel::ScrollLines() {
  scrollLines_ = static_cast<int16_t>(QApplication::wheelScrollLines());
  return scrollLines_;
}

void zkMouseWheel::AutoMode(int16_t v) {
  autoMode_ = v;
  NotifyPropertyChanged("AutoMode");
}

void zkMouseWheel::Scroll(QWidget* hwnd, int16_t Delta, int16_t Amount, bool PageScroll) {
  QScrollBar* bar = scrollBarOf(hwnd);
  if (bar == nullptr) return;
  const bool forward = Delta <= 0;
  const auto action = PageScroll ? (forward ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub)
                                 : (forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
  for (int i = 0; i < Amount; ++i) bar->triggerAction(action);
}

void zkMouseWheel::RaiseWheelTurn(int16_t delta, int16_t buttons, int16_t shift, QPoint screen) {
  QWidget* form = parentWidget() != nullptr ? parentWidget() : this;
  const QPoint client = form->mapFromGlobal(screen);
  float x = static_cast<float>(client.x()), y = static_cast<float>(client.y());
  bool cancel = false;
  int16_t d = delta, b = buttons, s = shift;
  if (WheelTurn) WheelTurn(d, b, s, x, y, cancel);
  if (cancel) return;
  // A new instance holds no lines until they are asked for; scrolling by none would leave the
  // automatic mode without effect, so the system's lines are read then.
  if (autoMode_ != iwNone && scrollLines_ == 0) ScrollLines();
  if (autoMode_ == iwActiveControl) {
    QWidget* active = form->window()->focusWidget();
    if (active != nullptr) Scroll(active, delta, scrollLines_, false);
  } else if (autoMode_ == iwControlUnderCursor) {
    QWidget* under = QApplication::widgetAt(screen);
    if (under != nullptr) Scroll(under, delta, scrollLines_, false);
  }
}

void zkMouseWheel::InitProperties() {
  installed_ = false;
  scrollLines_ = 0;
  autoMode_ = iwNone;
  version_ = "2.0";
  if (UserMode()) hide();
}

void zkMouseWheel::ReadProperties(const zkPropertyBag& bag) {
  installed_ = bag.ReadProperty("Installed", false).toBool();
  scrollLines_ = static_cast<int16_t>(bag.ReadProperty("ScrollLines", 0).toInt());
  autoMode_ = static_cast<int16_t>(bag.ReadProperty("AutoMode", 0).toInt());
  version_ = bag.ReadProperty("Version", "2.0").toString().toStdString();
  if (UserMode()) {
    hide();
    if (Installed()) {
      WheelHook*& h = hook();
      if (h == nullptr) {
        h = new WheelHook;
        qApp->installEventFilter(h);
      }
      h->control = this;
    }
  }
}

void zkMouseWheel::WriteProperties(zkPropertyBag& bag) {
  bag.WriteProperty("Installed", installed_, false);
  bag.WriteProperty("ScrollLines", scrollLines_, 0);
  bag.WriteProperty("AutoMode", autoMode_, 0);
  bag.WriteProperty("Version", QString::fromStdString(version_), "2.0");
}

void zkMouseWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(230, 230, 230));
  p.drawRoundedRect(QRectF(rect()).adjusted(8, 2, -8, -2), 10, 10);
  p.setBrush(Qt::darkGray);
  p.drawRoundedRect(QRectF(width() / 2.0 - 2, 8, 4, 10), 2, 2);
}

void zkMouseWheel::resizeEvent(QResizeEvent* e) {
  const QSize fixed(41, 41);
  if (e->size() != fixed) resize(fixed);
}
