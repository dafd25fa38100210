// Widgets as windows with window procedures: the event-to-message table, messages sent to
// widgets, and the subclassing filter that stands in for a replaced window procedure.
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

#include "Ostrakit/zkWindow.h"

namespace ostrakit {
namespace {

// The filter that holds a widget's replaced procedure. It is a child of the widget, so it dies
// with it; switching the subclassing off detaches it at once and deletes it later, as it may be
// running when that happens.
class SubclassFilter : public QObject {
 public:
  explicit SubclassFilter(QWidget* widget) : QObject(widget), widget_(widget) {
    setObjectName(kName);
    widget->installEventFilter(this);
  }
  static constexpr const char* kName = "zkSubclassFilter";

  static SubclassFilter* of(QWidget* w) {
    // While a widget deletes its children, the ones already gone are null in its list.
    for (QObject* c : w->children())
      if (c != nullptr && c->objectName() == kName)
        if (auto* f = dynamic_cast<SubclassFilter*>(c); f != nullptr && f->active) return f;
    return nullptr;
  }

  void detach() {
    active = false;
    proc = nullptr;
    if (widget_) widget_->removeEventFilter(this);
    deleteLater();
  }

  bool eventFilter(QObject* watched, QEvent* e) override;

  plat::WindowProc proc;
  bool active = true;

 private:
  QPointer<QWidget> widget_;
};

// The message being handed through a replaced procedure, so that the widget's own procedure
// can tell whether it receives it unchanged.
struct Delivery {
  QWidget* widget;
  const TranslatedMessage* message;
  bool passed = false;
};
thread_local std::vector<Delivery*> deliveries;

int32_t keyState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  int32_t k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (mods & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

UINT mouseMessage(QEvent::Type t, Qt::MouseButton b) {
  UINT base = 0;
  if (b == Qt::LeftButton) base = WM_LBUTTONDOWN;
  if (b == Qt::RightButton) base = WM_RBUTTONDOWN;
  if (b == Qt::MiddleButton) base = WM_MBUTTONDOWN;
  if (base == 0) return 0;
  if (t == QEvent::MouseButtonRelease) return base + 1;
  if (t == QEvent::MouseButtonDblClick) return base + 2;
  return base;
}

void fillLimits(QWidget* w, MINMAXINFO& r) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  QScreen* screen = w->screen();
  QRect avail = screen != nullptr ? screen->availableGeometry() : QRect();
  r = MINMAXINFO{};
  r.ptMaxSize = {avail.width(), avail.height()};
  r.ptMinTrackSize = {w->minimumWidth(), w->minimumHeight()};
  r.ptMaxTrackSize = {std::min(w->maximumWidth(), kMax), std::min(w->maximumHeight(), kMax)};
}

void applyLimits(QWidget* w, const MINMAXINFO& r) {
  QSize minSize(std::max(0, r.ptMinTrackSize.x), std::max(0, r.ptMinTrackSize.y));
  QSize maxSize(std::clamp(r.ptMaxTrackSize.x, 0, QWIDGETSIZE_MAX),
                std::clamp(r.ptMaxTrackSize.y, 0, QWIDGETSIZE_MAX));
  if (w->minimumSize() != minSize) w->setMinimumSize(minSize);
  if (w->maximumSize() != maxSize) w->setMaximumSize(maxSize);
}

bool SubclassFilter::eventFilter(QObject* watched, QEvent* e) {
  if (!active || watched != widget_) return false;
  const bool isMessage = e->type() == zkMessageEvent::eventType();
  if (isMessage && static_cast<zkMessageEvent*>(e)->toOwnProcedure) return false;
  std::vector<TranslatedMessage> messages = messagesOf(widget_, e);
  if (messages.empty()) return false;

  QPointer<QWidget> widget = widget_;
  HWND handle = zkWindow(widget_).handle();
  bool swallow = false;
  for (TranslatedMessage& m : messages) {
    if (!widget) return true;
    MINMAXINFO limits;
    if (m.query) {
      fillLimits(widget, limits);
      m.lParam = reinterpret_cast<LPARAM>(&limits);
    }
    plat::WindowProc p = active ? proc : plat::WindowProc(WidgetProc{widget});
    Delivery d{widget, &m};
    deliveries.push_back(&d);
    LRESULT r = p ? p(handle, m.msg, m.wParam, m.lParam) : 0;
    deliveries.pop_back();
    if (m.query) {
      if (widget) applyLimits(widget, limits);
      continue;
    }
    if (!d.passed) {
      swallow = true;
      if (isMessage) static_cast<zkMessageEvent*>(e)->result = r;
    }
  }
  if (swallow && e->type() == QEvent::Close) e->ignore();
  return swallow;
}

}  // namespace

HWND zkWindow::handle() const {
  if (widget_) return reinterpret_cast<HWND>(widget_.data());
  return hwnd_;
}

zkMessageEvent::zkMessageEvent(UINT m, WPARAM wp, LPARAM lp)
    : QEvent(eventType()), msg(m), wParam(wp), lParam(lp) {}

QEvent::Type zkMessageEvent::eventType() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

LRESULT SendMessage(const zkWindow& window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (QWidget* w = window.widget()) {
    zkMessageEvent e(msg, wParam, lParam);
    QCoreApplication::sendEvent(w, &e);
    return e.result;
  }
  if (window.messageWindow() != nullptr)
    return plat::SendMessage(window.messageWindow(), msg, wParam, lParam);
  return 0;
}

LRESULT WidgetProc::operator()(HWND, UINT msg, WPARAM wParam, LPARAM lParam) const {
  QWidget* w = widget;
  if (w == nullptr) return 0;
  if (!deliveries.empty()) {
    Delivery* d = deliveries.back();
    const TranslatedMessage* m = d->message;
    if (d->widget == w && m->msg == msg && m->wParam == wParam && m->lParam == lParam) {
      d->passed = true;
      return 0;
    }
  }
  zkMessageEvent e(msg, wParam, lParam);
  e.toOwnProcedure = true;
  QCoreApplication::sendEvent(w, &e);
  return e.result;
}

plat::WindowProc SetWindowProc(const zkWindow& window, plat::WindowProc proc) {
  if (window.messageWindow() != nullptr) {
    if (!plat::IsWindow(window.messageWindow())) return {};
    return plat::SetWindowProc(window.messageWindow(), std::move(proc));
  }
  QWidget* w = window.widget();
  if (w == nullptr) return {};
  SubclassFilter* filter = SubclassFilter::of(w);
  plat::WindowProc old = filter != nullptr ? filter->proc : plat::WindowProc(WidgetProc{w});
  const WidgetProc* own = proc.target<WidgetProc>();
  if (own != nullptr && own->widget == w) {
    if (filter != nullptr) filter->detach();
    return old;
  }
  if (filter == nullptr) filter = new SubclassFilter(w);
  filter->proc = std::move(proc);
  return old;
}

int16_t VirtualKeyOf(int key) {
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
    return static_cast<int16_t>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<int16_t>(0x70 + key - Qt::Key_F1);
  static constexpr std::pair<int, int16_t> kKeys[] = {
      {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Backtab, 0x09},
      {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},  {Qt::Key_Shift, 0x10},
      {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},    {Qt::Key_Pause, 0x13},
      {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, 0x20},
      {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
      {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},   {Qt::Key_Up, 0x26},
      {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},   {Qt::Key_Print, 0x2C},
      {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E}, {Qt::Key_NumLock, 0x90},
      {Qt::Key_ScrollLock, 0x91},
  };
  for (auto [qt, vk] : kKeys)
    if (qt == key) return vk;
  return 0;
}

std::vector<TranslatedMessage> messagesOf(QWidget* w, QEvent* e) {
  auto pack = [](QPoint p) { return MAKELPARAM(p.x(), p.y()); };
  switch (e->type()) {
    case QEvent::Show:
      return {{WM_GETMINMAXINFO, 0, 0, true}, {WM_SHOWWINDOW, 1, 0}};
    case QEvent::Hide:
      return {{WM_SHOWWINDOW, 0, 0}};
    case QEvent::Move:
      return {{WM_MOVE, 0, pack(static_cast<QMoveEvent*>(e)->pos())}};
    case QEvent::Resize: {
      QSize s = static_cast<QResizeEvent*>(e)->size();
      WPARAM state = w->isMinimized() ? 1 : w->isMaximized() ? 2 : 0;
      return {{WM_GETMINMAXINFO, 0, 0, true}, {WM_SIZE, state, MAKELPARAM(s.width(), s.height())}};
    }
    case QEvent::Close:
      if (e->spontaneous()) return {{WM_SYSCOMMAND, SC_CLOSE, pack(QCursor::pos())}, {WM_CLOSE, 0, 0}};
      return {{WM_CLOSE, 0, 0}};
    case QEvent::WindowStateChange: {
      WPARAM cmd = w->isMinimized() ? SC_MINIMIZE : w->isMaximized() ? SC_MAXIMIZE : SC_RESTORE;
      return {{WM_SYSCOMMAND, cmd, 0}};
    }
    case QEvent::NonClientAreaMouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() != Qt::LeftButton) return {};
      return {{WM_NCLBUTTONDBLCLK, HTCAPTION, pack(m->globalPosition().toPoint())}};
    }
    case QEvent::WindowActivate:
      return {{WM_ACTIVATE, 1, 0}};
    case QEvent::WindowDeactivate:
      return {{WM_ACTIVATE, 0, 0}};
    case QEvent::FocusIn:
      return {{WM_SETFOCUS, 0, 0}};
    case QEvent::FocusOut:
      return {{WM_KILLFOCUS, 0, 0}};
    case QEvent::EnabledChange:
      return {{WM_ENABLE, w->isEnabled() ? WPARAM(1) : WPARAM(0), 0}};
    case QEvent::WindowTitleChange: {
      thread_local std::string title;
      title = w->windowTitle().toStdString();
      return {{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str())}};
    }
    case QEvent::Paint:
      return {{WM_PAINT, 0, 0}};
    case QEvent::ContextMenu:
      return {{WM_CONTEXTMENU, 0, pack(static_cast<QContextMenuEvent*>(e)->globalPos())}};
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      UINT msg = mouseMessage(e->type(), m->button());
      if (msg == 0) return {};
      return {{msg, static_cast<WPARAM>(keyState(m->modifiers(), m->buttons())),
               pack(m->position().toPoint())}};
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(e);
      return {{WM_MOUSEMOVE, static_cast<WPARAM>(keyState(m->modifiers(), m->buttons())),
               pack(m->position().toPoint())}};
    }
    case QEvent::Wheel: {
      auto* m = static_cast<QWheelEvent*>(e);
      int32_t delta = m->angleDelta().y() != 0 ? m->angleDelta().y() : m->angleDelta().x();
      WPARAM wp = static_cast<WPARAM>(static_cast<uint32_t>(
          MAKELPARAM(keyState(m->modifiers(), m->buttons()), WheelDelta(delta))));
      return {{WM_MOUSEWHEEL, wp, pack(m->globalPosition().toPoint())}};
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(e);
      WPARAM vk = static_cast<WPARAM>(VirtualKeyOf(k->key()));
      if (e->type() == QEvent::KeyRelease) return {{WM_KEYUP, vk, 0}};
      std::vector<TranslatedMessage> out{{WM_KEYDOWN, vk, 0}};
      if (k->text().size() == 1) out.push_back({WM_CHAR, static_cast<WPARAM>(k->text()[0].unicode()), 0});
      return out;
    }
    default:
      break;
  }
  if (e->type() == zkMessageEvent::eventType()) {
    auto* m = static_cast<zkMessageEvent*>(e);
    return {{m->msg, m->wParam, m->lParam}};
  }
  return {};
}

}  // namespace ostrakit
