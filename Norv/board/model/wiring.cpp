#include "board/wiring.h"

#include <algorithm>
#include <cmath>

#include "board/boxes.h"
#include "board/connections.h"

namespace board::brdCommFun {

namespace {

template <bool Input>
PinCandidate nearestPin(const Board& board, int32_t skipBox, double x, double y) {
  PinCandidate best;
  for (int32_t k = 1; k <= board.BoxCount(); ++k) {
    if (k == skipBox) continue;
    const std::vector<pbPin>& pins = Input ? board.box(k).InPins : board.box(k).OutPins;
    for (size_t p = 0; p < pins.size(); ++p) {
      const pbRect& r = pins[p].R;
      const auto d = static_cast<float>(std::fabs(r.X1 - x) + std::fabs(r.Y1 - y));
      if (d < best.Distance) {
        best.Box = k;
        best.Pin = static_cast<int32_t>(p + 1);
        best.Distance = d;
      }
    }
  }
  best.InReach = best.Box != 0 && best.Distance < 2.0F * static_cast<float>(board.GridWidth);
  return best;
}

// Depth-first search for a cycle among enabled boxes; `extra` is an edge not yet on the board.
bool cycleThroughEnabled(const Board& board, const pbConnector* extra) {
  const auto n = static_cast<size_t>(board.BoxCount());
  std::vector<std::vector<int32_t>> next(n + 1);
  const auto addEdge = [&](const pbConnector& c) {
    if (c.ProzOut < 1 || c.ProzIn < 1 || c.ProzOut > board.BoxCount() ||
        c.ProzIn > board.BoxCount())
      return;
    if (board.box(c.ProzOut).Enabled() && board.box(c.ProzIn).Enabled())
      next[static_cast<size_t>(c.ProzOut)].push_back(c.ProzIn);
  };
  for (const pbConnector& c : board.Connections) addEdge(c);
  if (extra) addEdge(*extra);

  enum : char { White, Grey, Black };
  std::vector<char> colour(n + 1, White);
  std::vector<std::pair<int32_t, size_t>> stack;
  for (int32_t start = 1; start <= board.BoxCount(); ++start) {
    if (colour[static_cast<size_t>(start)] != White) continue;
    stack.emplace_back(start, 0);
    colour[static_cast<size_t>(start)] = Grey;
    while (!stack.empty()) {
      auto& [box, i] = stack.back();
      const std::vector<int32_t>& out = next[static_cast<size_t>(box)];
      if (i == out.size()) {
        colour[static_cast<size_t>(box)] = Black;
        stack.pop_back();
        continue;
      }
      const int32_t to = out[i++];
      if (colour[static_cast<size_t>(to)] == Grey) return true;
      if (colour[static_cast<size_t>(to)] == White) {
        colour[static_cast<size_t>(to)] = Grey;
        stack.emplace_back(to, 0);
      }
    }
  }
  return false;
}

// The common end of both rubber lines: the new connection n is checked, given its type and
// routed, or removed again; a refused one leaves the board as it was before the press (a grabbed
// connection back where it stood).
WireResult finishWire(Board& board, const WireAnchor& anchor, bool keepRoute) {
  const int32_t n = board.ConnCount();
  pbConnector& c = board.conn(n);
  if (keepRoute) {
    c.KnickH = anchor.Spare.KnickH;
    c.KnickV = anchor.Spare.KnickV;
    c.OffB = anchor.Spare.OffB;
    c.OffE = anchor.Spare.OffE;
  }
  const auto refuse = [&](WireOutcome outcome) -> WireResult {
    brdConn::Delete(board, n);
    return {outcome, anchor.NewWire ? 0 : PutBack(board, anchor)};
  };
  if (!brdConn::IsAcceptable(board, n)) return refuse(WireOutcome::Refused);
  if (board.Listener && !board.Listener->AcceptConnection(n)) return refuse(WireOutcome::Vetoed);
  if (HasLoop(board)) {
    const WireResult refused = refuse(WireOutcome::Loop);
    if (board.Listener) board.Listener->LoopRefused();
    return refused;
  }
  // The type is chosen only for a connection that stays, so a refused one never changes the
  // types of the connections it would have joined.
  ChooseConnectionType(board, n, -1);
  brdConn::Route(board, n, false);
  return {WireOutcome::Connected, n};
}

// The release of a rubber line anchored at an output pin (FromOutput) or an input pin: the
// nearest pin of the other kind within reach, the anchor's own box included, gets the
// connection. An unmoved mouse measures from the anchor pin's top-left corner.
template <bool FromOutput>
WireResult releaseWire(Board& board, const WireAnchor& anchor, double x, double y) {
  if (!anchor.Moved) {
    const pbProcessor& box = board.box(anchor.Box);
    const pbRect& r = (FromOutput ? box.OutPin(anchor.Pin) : box.InPin(anchor.Pin)).R;
    x = r.X1;
    y = r.Y1;
  }
  const PinCandidate other = nearestPin<FromOutput>(board, 0, x, y);
  if (!other.InReach || anchor.Box <= 0 || anchor.Pin <= 0) return {};
  pbConnector c;
  (FromOutput ? c.ProzOut : c.ProzIn) = anchor.Box;
  (FromOutput ? c.PinOut : c.PinIn) = anchor.Pin;
  (FromOutput ? c.ProzIn : c.ProzOut) = other.Box;
  (FromOutput ? c.PinIn : c.PinOut) = other.Pin;
  board.Connections.push_back(c);
  // The grabbed end dropped on the box it came from keeps the connection's bends and stubs.
  const int32_t cameFrom = FromOutput ? anchor.Spare.ProzIn : anchor.Spare.ProzOut;
  return finishWire(board, anchor, !anchor.Moved || other.Box == cameFrom);
}

}  // namespace

PinCandidate NearestInputPin(const Board& board, int32_t skipBox, double x, double y) {
  return nearestPin<true>(board, skipBox, x, y);
}

PinCandidate NearestOutputPin(const Board& board, int32_t skipBox, double x, double y) {
  return nearestPin<false>(board, skipBox, x, y);
}

bool HasLoop(const Board& board) { return cycleThroughEnabled(board, nullptr); }

int32_t PutBack(Board& board, const WireAnchor& anchor) {
  board.Connections.push_back(anchor.Spare);
  const int32_t n = anchor.SpareIndex > 0 && anchor.SpareIndex < board.ConnCount() ? anchor.SpareIndex
                                                                                   : board.ConnCount();
  std::swap(board.conn(n), board.Connections.back());
  brdConn::Route(board, n, false);
  return n;
}

ConnectCheck CheckConnect(const Board& board, int32_t outBox, int32_t outPin, int32_t inBox,
                          int32_t inPin) {
  const auto inRange = [](int32_t v, int32_t count) { return v >= 1 && v <= count; };
  if (!inRange(outBox, board.BoxCount()) || !inRange(inBox, board.BoxCount()) ||
      !inRange(outPin, board.box(outBox).OutPinCount()) ||
      !inRange(inPin, board.box(inBox).InPinCount()))
    return ConnectCheck::OutOfRange;
  if (outBox == inBox) return ConnectCheck::SameBox;
  for (const pbConnector& c : board.Connections)
    if (c.ProzIn == inBox && c.PinIn == inPin) return ConnectCheck::InputFed;
  pbConnector extra;
  extra.ProzOut = outBox;
  extra.PinOut = outPin;
  extra.ProzIn = inBox;
  extra.PinIn = inPin;
  if (cycleThroughEnabled(board, &extra)) return ConnectCheck::Loop;
  return ConnectCheck::Ok;
}

WireResult ReleaseWireFromOutput(Board& board, const WireAnchor& anchor, double x, double y) {
  return releaseWire<true>(board, anchor, x, y);
}

WireResult ReleaseWireFromInput(Board& board, const WireAnchor& anchor, double x, double y) {
  return releaseWire<false>(board, anchor, x, y);
}

void ChooseConnectionType(Board& board, int32_t conn, int32_t requested) {
  const std::vector<int32_t> net = brdConn::Net(board, conn);
  const std::array<bool, 5> allowed = brdConn::AllowedTypes(board, conn);
  const auto isAllowed = [&](int32_t t) { return t >= 0 && t <= 4 && allowed[size_t(t)]; };
  const auto setAll = [&](int32_t t) {
    for (int32_t i : net) board.conn(i).DataType = t;
  };
  if (isAllowed(requested)) {
    setAll(requested);
    return;
  }
  pbConnector& c = board.conn(conn);
  if (net.size() == 1) {
    const int32_t inDefault = board.box(c.ProzIn).InPin(c.PinIn).DefaultType;
    const int32_t outDefault = board.box(c.ProzOut).OutPin(c.PinOut).DefaultType;
    for (int32_t t = std::max(std::min(inDefault, outDefault), 0); t <= 4; ++t) {
      if (isAllowed(t)) {
        c.DataType = t;
        return;
      }
    }
    return;
  }
  const int32_t current = brdProz::OutPinType(board, c.ProzOut, c.PinOut, true);
  if (isAllowed(current)) {
    c.DataType = current;
    return;
  }
  for (int32_t t = std::max(current + 1, 0); t <= 4; ++t) {
    if (isAllowed(t)) {
      setAll(t);
      return;
    }
  }
}

}  // namespace board::brdCommFun
