#pragma once
// Keeps a window from taking input while it lives: mouse buttons, moves and wheel, keys (its
// shortcuts among them), text an input method commits, drops and context menus aimed at the
// window or one of its controls are swallowed. Other windows, a dialog owned by the window among
// them, get theirs, and the window is still painted. For work on the window's thread that lets
// pending events through (a kernel run), during which the window must not change what the work
// reads.
#include <QObject>

class QWidget;

namespace stich::app {

class InputBlock : public QObject {
 public:
  explicit InputBlock(QWidget& window);
  ~InputBlock() override;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
};

}  // namespace stich::app
