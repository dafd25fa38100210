#include "board/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/boxes.h"
#include "board/connections.h"
#include "platform/numeric.h"

namespace board::brdCommFun {

namespace {

bool inside(const pbRect& r, float x, float y) {
  return static_cast<float>(r.X1) < x && x < static_cast<float>(r.X2) &&
         static_cast<float>(r.Y1) < y && y < static_cast<float>(r.Y2);
}

// Segment rectangles keep the direction of their segment; the test orders the edges so that a
// segment drawn right-to-left or upwards can be hit as well.
bool inside(const pbRectShort& r, float x, float y) {
  return static_cast<float>(std::min(r.X1, r.X2)) < x &&
         x < static_cast<float>(std::max(r.X1, r.X2)) &&
         static_cast<float>(std::min(r.Y1, r.Y2)) < y &&
         y < static_cast<float>(std::max(r.Y1, r.Y2));
}

// The parts of one box under the point, in the order they are looked at.
HitInfo hitBoxParts(const pbProcessor& box, int32_t k, float x, float y) {
  HitInfo hit;
  if (inside(box.Caption.R, x, y)) {
    hit.OnCaption = 1;
    hit.Box = k;
  }
  for (int32_t p = 1; p <= box.InPinCount(); ++p) {
    if (inside(box.InPin(p).R, x, y)) {
      hit.InPin = p;
      hit.Box = k;
      break;
    }
  }
  if (hit.Box) return hit;
  for (int32_t p = 1; p <= box.OutPinCount(); ++p) {
    if (inside(box.OutPin(p).R, x, y)) {
      hit.OutPin = p;
      hit.Box = k;
      return hit;
    }
  }
  int32_t HitInfo::*flags[] = {&HitInfo::OnClose, &HitInfo::OnSwitch, &HitInfo::OnInfo};
  const pbRect* parts[] = {&box.CloseButton, &box.EnableSwitch, &box.InfoButton};
  for (size_t i = 0; i < 3; ++i) {
    if (inside(*parts[i], x, y)) {
      hit.*flags[i] = 1;
      hit.Box = k;
      return hit;
    }
  }
  return hit;
}

}  // namespace

int32_t Snap(const Board& board, int32_t value, bool floor) {
  if (!board.GridSnap || board.GridWidth <= 0) return value;
  const double q = static_cast<double>(value) / board.GridWidth;
  const double steps = floor ? std::floor(q) : plat::roundHalfEven(q);
  int64_t snapped = static_cast<int64_t>(steps) * board.GridWidth;
  if (snapped > std::numeric_limits<int32_t>::max()) snapped -= board.GridWidth;
  if (snapped < std::numeric_limits<int32_t>::min()) snapped += board.GridWidth;
  return static_cast<int32_t>(snapped);
}

HitInfo HitTest(const Board& board, float x, float y) {
  int32_t top = 0;
  for (int32_t k = board.BoxCount(); k >= 1; --k) {
    if (inside(board.box(k).Frame, x, y)) {
      top = k;
      break;
    }
  }
  if (top) {
    const HitInfo parts = hitBoxParts(board.box(top), top, x, y);
    if (parts.Box) return parts;
  }
  for (int32_t n = board.ConnCount(); n >= 1; --n) {
    const pbConnector& c = board.conn(n);
    for (int32_t s = 1; s <= c.SegmentCount(); ++s) {
      if (inside(c.Segments[static_cast<size_t>(s - 1)], x, y)) {
        HitInfo hit;
        hit.Conn = n;
        hit.Segment = s;
        return hit;
      }
    }
  }
  HitInfo hit;
  hit.Box = top;
  return hit;
}

void LayoutAll(Board& board) {
  for (pbProcessor& box : board.Boxes) brdProz::LayoutBox(board, box);
  for (int32_t n = 1; n <= board.ConnCount(); ++n) brdConn::Route(board, n, false);
}

bool ContentExtent(Board& board, pbBounds& rect, bool recalc) {
  if (recalc) LayoutAll(board);
  if (board.Boxes.empty() && board.Connections.empty()) return false;
  pbBounds e{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
             std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
  const auto take = [&e](int32_t xa, int32_t xb, int32_t ya, int32_t yb) {
    e.Left = std::min({e.Left, xa, xb});
    e.Right = std::max({e.Right, xa, xb});
    e.Top = std::min({e.Top, ya, yb});
    e.Bottom = std::max({e.Bottom, ya, yb});
  };
  for (const pbProcessor& box : board.Boxes)
    take(box.Frame.X1, box.Frame.X2, box.Frame.Y1, box.Frame.Y2);
  for (const pbConnector& c : board.Connections)
    take(c.Bounds.Left, c.Bounds.Right, c.Bounds.Top, c.Bounds.Bottom);
  rect = e;
  return true;
}

bool IsOutsideView(const pbRectShort& r, const ViewRect& view, int32_t scrollH, int32_t scrollV,
                   bool drawingForPicture) {
  if (drawingForPicture) return false;
  const int64_t left = int64_t{std::min(r.X1, r.X2)} + scrollH;
  const int64_t right = int64_t{std::max(r.X1, r.X2)} + scrollH;
  const int64_t top = int64_t{std::min(r.Y1, r.Y2)} + scrollV;
  const int64_t bottom = int64_t{std::max(r.Y1, r.Y2)} + scrollV;
  return left > view.Right || right < view.Left || top > view.Bottom || bottom < view.Top;
}

void SpareCopy(Board& board, bool restore) {
  if (restore) {
    board.Boxes = board.Spare.Boxes;
    board.Connections = board.Spare.Connections;
    board.ScrollH = board.Spare.ScrollH;
    board.ScrollV = board.Spare.ScrollV;
  } else {
    board.Spare = {board.Boxes, board.Connections, board.ScrollH, board.ScrollV};
  }
}

}  // namespace board::brdCommFun
