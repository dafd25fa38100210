// Placing a tip window beside the pointer.
#include "tool_tip_layout.h"

#include <algorithm>

namespace ostrakit::gui {

QRect placeTip(QSize size, QPoint pointer, QPoint below, int above, const QRect& area) {
  const int right = area.right() + 1, bottom = area.bottom() + 1;
  const int x = std::clamp(below.x(), area.left(), std::max(area.left(), right - size.width()));
  const int roomBelow = bottom - below.y(), roomAbove = above - area.top();
  if (size.height() <= roomBelow) return {QPoint(x, std::max(area.top(), below.y())), size};
  if (size.height() <= roomAbove) return {QPoint(x, above - size.height()), size};
  const int height = std::min(size.height(), area.height());
  const int y = std::clamp(below.y(), area.top(), bottom - height);
  if (pointer.x() + kTipRightOfPointer + size.width() <= right)
    return {pointer.x() + kTipRightOfPointer, y, size.width(), height};
  if (pointer.x() - kTipLeftOfPointer - size.width() >= area.left())
    return {pointer.x() - kTipLeftOfPointer - size.width(), y, size.width(), height};
  if (roomBelow >= roomAbove) return {x, below.y(), size.width(), std::max(0, roomBelow)};
  return {x, area.top(), size.width(), std::max(0, roomAbove)};
}

}  // namespace ostrakit::gui
