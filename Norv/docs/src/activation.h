#pragma once
// Calls back when a document window becomes the active window: a top-level widget on its
// window-activation event, a widget held by an MDI sub-window when that sub-window is activated
// (the sub-window may be given later: the watch follows the widget's parent).
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

class QMdiSubWindow;

namespace docs {

class ActivationWatch : public QObject {
 public:
  ActivationWatch(QWidget* widget, std::function<void()> activated);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  QWidget* widget_;
  std::function<void()> activated_;
  QPointer<QMdiSubWindow> sub_;
  QMetaObject::Connection connection_;
};

}  // namespace docs
