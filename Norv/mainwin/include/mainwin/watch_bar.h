#pragma once
// nWatchBar: the scatter-view bar NWatchBar1 in the main window's third band: the zoom box, the X,
// Y and Z feature boxes and the point size. Its events hand one value by reference to the main
// window, which may change it to what the target kept.
//
// Boxes: zoom "100%".."1000%" or a number typed and confirmed with Enter (ChangeZoom; the box then
// shows the argument's value and "%"); X and Y "2D-X"/"2D-Y" then features 1..ZCount (ChangeX,
// ChangeY: list position - 1, so -1 is the 2-D coordinate); Z "(kein)" then the features
// (ChangeZ, likewise); the point size 0..140 (ChangeSize).
#include <QToolBar>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

namespace mainwin {

class nWatchBar : public QToolBar {
  Q_OBJECT
 public:
  explicit nWatchBar(QWidget* parent = nullptr);

  using Event = std::function<void(int32_t&)>;
  Event ChangeZoom, ChangeX, ChangeY, ChangeZ, ChangeSize;

  // Enables the X, Y, Z and size boxes with their labels, or the zoom box with its label.
  void EnableZ(bool on);
  void EnableZoom(bool on);
  // Shows (true) or hides the X and Y boxes with their labels.
  void Selector(bool on);
  bool Selector() const { return selector_; }
  int32_t PointSize() const;
  void PointSize(int32_t size);
  // The number of features offered in the X, Y and Z boxes.
  void ZCount(int32_t count);
  // The zoom shown, in percent.
  int32_t Zoom() const;
  void Zoom(int32_t percent);

 private:
  void zoomChosen();
  QComboBox* box(const QString& name, const QString& first);

  QComboBox* zoom_ = nullptr;
  QComboBox* x_ = nullptr;
  QComboBox* y_ = nullptr;
  QComboBox* z_ = nullptr;
  QSpinBox* size_ = nullptr;
  QLabel *zoomLabel_ = nullptr, *xLabel_ = nullptr, *yLabel_ = nullptr, *zLabel_ = nullptr,
         *sizeLabel_ = nullptr;
  QAction *xAction_ = nullptr, *xLabelAction_ = nullptr, *yAction_ = nullptr, *yLabelAction_ = nullptr;
  bool selector_ = true;
  bool filling_ = false;
};

}  // namespace mainwin
