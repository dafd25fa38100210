// zkSubClassing: window messages as events, with the library's own registry per thread.
#include <QPainter>
#include <QResizeEvent>
#include <qdrawutil.h>

#include "Steuflor/zkSubClassing.h"

using namespace ostrakit;

namespace {

zkSubclassRegistry& controlRegistry() {
  thread_local zkSubclassRegistry registry(true);
  return registry;
}

// The control's fixed size at design time: 570 x 570 twips.
QSize designSize() {
  return QSize(static_cast<int>(570 / steuflor::TwipsPerPixelX()),
               static_cast<int>(570 / steuflor::TwipsPerPixelY()));
}

}  // namespace

zkSubClassing::zkSubClassing(QWidget* parent)
    : zkUserControl(parent), zkSubclassBase(controlRegistry(), true) {
  setFocusPolicy(Qt::NoFocus);
}

zkSubClassing::~zkSubClassing() = default;

void zkSubClassing::hwnd(const zkWindow& window) {
  AttachTo(window.isNull() ? zkWindow(parentWidget()) : window);
  NotifyPropertyChanged("hWnd");
}

void zkSubClassing::Enabled(bool v) {
  SetSubClass(v);
  StoreEnabled(v);
  NotifyPropertyChanged("Enabled");
}

void zkSubClassing::OriginalWindowProc(plat::WindowProc proc) {
  zkSubclassBase::OriginalWindowProc(std::move(proc));
  NotifyPropertyChanged("OriginalWindowProc");
}

void zkSubClassing::MonitorAll(bool v) {
  zkSubclassBase::MonitorAll(v);
  NotifyPropertyChanged("MonitorAll");
}

void zkSubClassing::InitProperties() {
  Detach();
  zkSubclassBase::OriginalWindowProc(nullptr);
  zkSubclassBase::MonitorAll(false);
  if (UserMode()) hide();
}

void zkSubClassing::ReadProperties(const zkPropertyBag& bag) {
  const auto handle = static_cast<uintptr_t>(bag.ReadProperty("hWnd", 0).toULongLong());
  StoreEnabled(bag.ReadProperty("Enabled", true).toBool());
  if (UserMode()) {
    hide();
    zkWindow w = handle == 0 ? zkWindow(parentWidget()) : zkWindow(reinterpret_cast<HWND>(handle));
    AttachTo(w);
  }
  zkSubclassBase::MonitorAll(bag.ReadProperty("MonitorAll", false).toBool());
}

void zkSubClassing::WriteProperties(zkPropertyBag& bag) {
  const zkWindow& w = zkSubclassBase::hwnd();
  qulonglong handle = w.widget() == nullptr ? reinterpret_cast<uintptr_t>(w.messageWindow()) : 0;
  bag.WriteProperty("hWnd", handle, 0);
  bag.WriteProperty("Enabled", zkSubclassBase::Enabled(), true);
  if (UserMode()) {
    Detach();
    ClearAllMsgs();
  }
  bag.WriteProperty("MonitorAll", zkSubclassBase::MonitorAll(), false);
}

void zkSubClassing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().button());
  qDrawWinButton(&p, rect(), palette(), false);
  p.drawText(rect(), Qt::AlignCenter, "WM");
}

void zkSubClassing::resizeEvent(QResizeEvent* e) {
  if (!UserMode() && e->size() != designSize()) resize(designSize());
}
