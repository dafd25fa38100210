#pragma once
// What the scatter view needs of the watch bar that drives it (the main window's one bar, set
// through nWatch::SetBar): the axis choice boxes and the point size. The bar implements it.
#include <cstdint>

class QComboBox;

namespace featureview {

class WatchBarLink {
 public:
  virtual ~WatchBarLink() = default;
  // The X, Y and Z choice boxes (list index 0 is the delivered coordinate or "no feature",
  // index k ≥ 1 feature k - 1). The view enables them and sets the list index of X and Y;
  // setting a list index raises the bar's ChangeX or ChangeY.
  virtual QComboBox* CboX() = 0;
  virtual QComboBox* CboY() = 0;
  virtual QComboBox* CboZ() = 0;
  // The size box's point size.
  virtual int32_t PointSize() const = 0;
};

}  // namespace featureview
