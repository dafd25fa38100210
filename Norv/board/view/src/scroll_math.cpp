#include "board/view/scroll_math.h"

namespace board::view {

namespace {

ScrollBarRange range(int64_t roomBefore, int64_t roomAfter, int32_t page, int32_t gridWidth) {
  ScrollBarRange r;
  r.Min = roomBefore < 1 ? roomBefore - gridWidth : -int64_t{gridWidth};
  r.Max = roomAfter < 1 ? gridWidth - roomAfter : int64_t{gridWidth};
  r.SmallChange = gridWidth;
  r.LargeChange = page;
  return r;
}

}  // namespace

ScrollBarRange HorizontalScrollRange(const pbBounds& extent, int32_t scrollH, int32_t width,
                                     int32_t gridWidth) {
  return range(int64_t{extent.Left} + scrollH, int64_t{width} - extent.Right - scrollH, width,
               gridWidth);
}

ScrollBarRange VerticalScrollRange(const pbBounds& extent, int32_t scrollV, int32_t height,
                                   int32_t gridWidth) {
  return range(int64_t{extent.Top} + scrollV, int64_t{height} - extent.Bottom - scrollV, height,
               gridWidth);
}

ScrollRepaint ScrollStrips(int32_t dx, int32_t dy, const brdCommFun::ViewRect& view,
                           int32_t gridWidth) {
  ScrollRepaint r;
  if (dx > 0) r.Vertical = {0, view.Top, dx, view.Bottom};
  if (dx < 0) r.Vertical = {view.Right + dx - gridWidth, view.Top, view.Right, view.Bottom};
  if (dy > 0) r.Horizontal = {view.Left, 0, view.Right, dy};
  if (dy < 0) r.Horizontal = {view.Left, view.Bottom + dy - gridWidth, view.Right, view.Bottom};
  return r;
}

}  // namespace board::view
