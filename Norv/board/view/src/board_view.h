#pragma once
// The drawing surface of the board control: shows the control's persistent picture and paints
// the feedback over it. Its input events are the editing's.
#include <QWidget>

namespace board::view {

class zkBoard;

class BoardView : public QWidget {
  Q_OBJECT
 public:
  explicit BoardView(zkBoard& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  zkBoard& owner_;
};

}  // namespace board::view
