#pragma once
// The spin buttons beside a text box of the parameter editors: up adds 1 to the number in the
// text box, down takes 1 away, within a range; a text that is no number counts as 0. The text
// box's change handlers run as for typing.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace docs {

class UpDown : public QWidget {
 public:
  UpDown(QLineEdit& buddy, int32_t min, int32_t max, QWidget* parent = nullptr);
  void Step(int32_t delta);
  QToolButton& Up() const { return *up_; }
  QToolButton& Down() const { return *down_; }

 private:
  QLineEdit& buddy_;
  int32_t min_, max_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace docs
