#include "mainwin/run_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace mainwin {

namespace {

// The key of both run commands: F5 runs, Ctrl+F5 runs and deletes the windows.
constexpr int kRunKey = Qt::Key_F5;

}  // namespace

RunKeyRepeats::RunKeyRepeats(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

RunKeyRepeats::~RunKeyRepeats() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool RunKeyRepeats::aimedAtWindow(QObject* watched) const {
  if (watched->isWindowType()) return watched == window_.windowHandle();
  const auto* widget = qobject_cast<QWidget*>(watched);
  return widget != nullptr && widget->window() == &window_;
}

bool RunKeyRepeats::judgePress(const QKeyEvent& press) {
  const bool repeat = press.isAutoRepeat() || held_ || (press.timestamp() != 0 && press.timestamp() == releasedAt_);
  if (!repeat) held_ = true;
  return repeat;
}

bool RunKeyRepeats::sameDelivery(QObject* watched, const QEvent* event) const {
  if (event != current_ || currentReceiver_.isNull() || watched == currentReceiver_ || watched->isWindowType())
    return false;
  // A window hands its key events on to its widgets, and a widget that passes one over hands it
  // to its parent.
  if (currentReceiver_->isWindowType()) return true;
  const auto* before = qobject_cast<QWidget*>(currentReceiver_.data());
  const auto* now = qobject_cast<QWidget*>(watched);
  return before != nullptr && now != nullptr && now->isAncestorOf(before);
}

bool RunKeyRepeats::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ApplicationStateChange) {
    // The keyboard went to another program: a key held now is released there.
    if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) held_ = false;
    return false;
  }
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != kRunKey) return false;
  if (type == QEvent::KeyRelease) {
    if (!key->isAutoRepeat()) {
      held_ = false;
      releasedAt_ = key->timestamp();
      pressPending_ = false;
    }
    return false;
  }
  if (!sameDelivery(watched, event)) {
    current_ = event;
    if (type == QEvent::ShortcutOverride) {
      // A press asks first whether a widget takes it before the shortcuts do.
      currentRepeat_ = judgePress(*key);
      pressPending_ = true;
      pendingRepeat_ = currentRepeat_;
    } else {
      currentRepeat_ = pressPending_ ? pendingRepeat_ : judgePress(*key);
      pressPending_ = false;
    }
  }
  currentReceiver_ = watched;
  if (!currentRepeat_ || !aimedAtWindow(watched)) return false;
  // A repeat's shortcut request is answered as taken here, so that no shortcut sees it; its key
  // event, which follows, is dropped.
  if (type == QEvent::ShortcutOverride) key->accept();
  return true;
}

}  // namespace mainwin
