#include "activation.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace docs {

ActivationWatch::ActivationWatch(QWidget* widget, std::function<void()> activated)
    : QObject(widget), widget_(widget), activated_(std::move(activated)) {
  widget->installEventFilter(this);
  follow();
}

bool ActivationWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_) {
    if (event->type() == QEvent::WindowActivate && widget_->isWindow()) activated_();
    if (event->type() == QEvent::ParentChange) follow();
  }
  return false;
}

void ActivationWatch::follow() {
  auto* sub = qobject_cast<QMdiSubWindow*>(widget_->parentWidget());
  if (sub == sub_) return;
  QObject::disconnect(connection_);
  sub_ = sub;
  if (sub) connection_ = connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { activated_(); });
}

}  // namespace docs
