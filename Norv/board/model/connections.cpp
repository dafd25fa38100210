#include "board/connections.h"

#include <algorithm>
#include <limits>

#include "detail.h"

namespace board::brdConn {

using detail::roundPixel;
using detail::saturate;

namespace {

pbRectShort segmentRect(int64_t a, int64_t b, int64_t c, int64_t d) {
  pbRectShort r;
  r.X1 = saturate(a <= b ? a - 2 : a + 2);
  r.X2 = saturate(a <= b ? b + 2 : b - 2);
  r.Y1 = saturate(c <= d ? c - 2 : c + 2);
  r.Y2 = saturate(c <= d ? d + 2 : d - 2);
  return r;
}

}  // namespace

PinPoint OutPinCentre(const Board& board, int32_t box, int32_t pin) {
  const pbRect& r = board.box(box).OutPin(pin).R;
  const double half = board.PinSize / 2.0;
  return {roundPixel(r.X1 + half), roundPixel(r.Y1 + half)};
}

PinPoint InPinCentre(const Board& board, int32_t box, int32_t pin) {
  const pbRect& r = board.box(box).InPin(pin).R;
  const double half = board.PinSize / 2.0;
  return {roundPixel(r.X2 - half), roundPixel(r.Y2 - half)};
}

void Route(Board& board, int32_t n, bool endpointsOnly) {
  pbConnector& c = board.conn(n);
  const PinPoint start = OutPinCentre(board, c.ProzOut, c.PinOut);
  const PinPoint end = InPinCentre(board, c.ProzIn, c.PinIn);
  c.X1 = start.X;
  c.Y1 = start.Y;
  c.X2 = end.X;
  c.Y2 = end.Y;
  if (endpointsOnly) return;

  if (c.KnickH == 0) c.KnickH = static_cast<float>(int64_t{c.PinOut} * 5 + 5);
  if (c.KnickV == 0) c.KnickV = static_cast<float>((int64_t{c.Y2} - c.Y1) * 0.5);
  if (!(c.OffB > 15))
    c.OffB = saturate((int64_t{board.box(c.ProzIn).InPinCount()} - c.PinIn) * 5 + 15);
  if (!(c.OffE > 15)) c.OffE = saturate((int64_t{c.PinIn} - 1) * 5 + 15);
  ClampKnickH(board, n, c.KnickH);
  const int64_t bend = roundPixel(c.KnickH);
  const int64_t turn = roundPixel(c.KnickV);

  const int64_t x1 = c.X1, x2 = c.X2, y1 = c.Y1, y2 = c.Y2;
  std::vector<pbRectShort>& s = c.Segments;
  s.clear();
  if (y1 == y2) {
    c.RouteKind = 3;
    const int64_t m = roundPixel(x2 - (x2 - x1) * 0.5);
    s.push_back(segmentRect(m - 3, x2, y1, y2));  // 1: into the input pin
    s.push_back(segmentRect(x1, m, y1, y2));      // 2: out of the output pin
  } else if (x1 + c.OffB < x2 - c.OffE) {
    c.RouteKind = y1 < y2 ? 1 : 2;
    const int64_t xm = x1 + bend;
    s.push_back(segmentRect(xm, x2, y2, y2));
    s.push_back(segmentRect(x1, xm, y1, y1));
    s.push_back(c.RouteKind == 1 ? segmentRect(xm, xm, y1, y2) : segmentRect(xm, xm, y2, y1));
  } else {
    c.RouteKind = y1 < y2 ? 4 : 5;
    const bool down = c.RouteKind == 4;
    const int64_t p = x1 + c.OffB;
    const int64_t q = x2 - c.OffE;
    const int64_t ym = y1 + turn;
    s.push_back(segmentRect(q, x2, y2, y2));
    s.push_back(segmentRect(x1, p, y1, y1));
    s.push_back(down ? segmentRect(p, p, y1, ym) : segmentRect(p, p, ym, y1));
    s.push_back(segmentRect(q, p, ym, ym));
    s.push_back(down ? segmentRect(q, q, ym, y2) : segmentRect(q, q, y2, ym));
  }
  c.Bounds = RouteBounds(board, n);
}

void ClampKnickH(Board& board, int32_t n, double value) {
  pbConnector& c = board.conn(n);
  const double least = 0.7 * board.PinSize;
  const double most = (static_cast<double>(c.X2) - c.X1) - least;
  // When the bounds cross, the upper one wins for every value, so that routing a connection
  // again leaves its bend where it is.
  c.KnickH = static_cast<float>(std::min(std::max(value, least), most));
}

pbRectShort SegmentRect(int32_t a, int32_t b, int32_t c, int32_t d) {
  return segmentRect(a, b, c, d);
}

pbBounds RouteBounds(const Board& board, int32_t n) {
  const pbConnector& c = board.conn(n);
  if (c.Segments.empty()) return {};
  pbBounds b{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
             std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
  for (const pbRectShort& r : c.Segments) {
    b.Left = std::min({b.Left, r.X1, r.X2});
    b.Right = std::max({b.Right, r.X1, r.X2});
    b.Top = std::min({b.Top, r.Y1, r.Y2});
    b.Bottom = std::max({b.Bottom, r.Y1, r.Y2});
  }
  return b;
}

bool IsAcceptable(const Board& board, int32_t n) {
  if (board.Connections.empty()) return true;
  if (n == 0) return false;
  const pbConnector& c = board.conn(n);
  if (c.ProzIn == c.ProzOut) return false;
  for (int32_t i = 1; i <= board.ConnCount(); ++i) {
    const pbConnector& other = board.conn(i);
    if (i != n && other.ProzIn == c.ProzIn && other.PinIn == c.PinIn) return false;
  }
  return true;
}

bool IsUsable(const Board& board, int32_t n) {
  return IsAcceptable(board, n) && JoinsExistingPins(board, n);
}

bool JoinsExistingPins(const Board& board, int32_t n) {
  if (n < 1 || n > board.ConnCount()) return false;
  const pbConnector& c = board.conn(n);
  const auto inRange = [](int32_t v, int32_t count) { return v >= 1 && v <= count; };
  return inRange(c.ProzIn, board.BoxCount()) && inRange(c.ProzOut, board.BoxCount()) &&
         inRange(c.PinIn, board.box(c.ProzIn).InPinCount()) &&
         inRange(c.PinOut, board.box(c.ProzOut).OutPinCount());
}

void Delete(Board& board, int32_t n) {
  pbConnector& c = board.conn(n);
  if (n != board.ConnCount()) c = std::move(board.Connections.back());
  board.Connections.pop_back();
}

std::vector<int32_t> Net(const Board& board, int32_t n) {
  const pbConnector& c = board.conn(n);
  std::vector<int32_t> net{n};
  for (int32_t i = 1; i <= board.ConnCount(); ++i) {
    const pbConnector& other = board.conn(i);
    if (i != n && other.ProzOut == c.ProzOut && other.PinOut == c.PinOut) net.push_back(i);
  }
  return net;
}

std::array<bool, 5> AllowedTypes(const Board& board, int32_t n) {
  const pbConnector& c = board.conn(n);
  int32_t mask = board.box(c.ProzOut).OutPin(c.PinOut).DataType;
  for (int32_t i : Net(board, n)) {
    const pbConnector& fed = board.conn(i);
    mask &= board.box(fed.ProzIn).InPin(fed.PinIn).DataType;
  }
  std::array<bool, 5> allowed{};
  for (int32_t t = 0; t < 5; ++t) allowed[static_cast<size_t>(t)] = t != 1 && (mask >> t & 1);
  return allowed;
}

void MoveSegment(Board& board, int32_t n, int32_t s, double x, double y,
                 const pbConnector& atPress, int32_t pressX, int32_t pressY) {
  if (s <= 2) return;
  pbConnector& c = board.conn(n);
  if (c.SegmentCount() == 5) {
    if (s == 3)
      c.OffB = std::max(roundPixel(x - c.X1), 15);
    else if (s == 4)
      c.KnickV = static_cast<float>(atPress.KnickV + (y + board.ScrollV - pressY));
    else if (s == 5)
      c.OffE = std::max(roundPixel(c.X2 - x), 15);
  } else {
    ClampKnickH(board, n, atPress.KnickH + (x + board.ScrollH - pressX));
  }
}

}  // namespace board::brdConn
