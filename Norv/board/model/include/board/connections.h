#pragma once
// Connections: the route of a wire from its output pin to its input pin, the rectangles around
// its segments, acceptance, deletion, the data types a connection may carry, the connections
// that share an output pin, and the drag of a middle segment. Drawing is the view's.
//
// Route shapes (RouteKind):
//   3  pins level (Y1 = Y2): two horizontal halves that overlap by 3 pixels;
//   1  / 2  room for both stubs (X1 + OffB < X2 - OffE), going down / up: out stub, vertical at
//      X1 + KnickH, in stub;
//   4  / 5  the input pin lies too far left, going down / up: out stub of OffB, vertical to
//      Y1 + KnickV, horizontal back, vertical to Y2 at X2 - OffE, in stub of OffE.
// Unset route values (KnickH 0, KnickV 0, stubs of 15 or less) get their defaults at routing;
// the user's bends and stubs survive box moves.
#include <array>
#include <cstdint>
#include <vector>

#include "board/board.h"

namespace board::brdConn {

// End points from the pin centres and, unless endpointsOnly, defaults, segments, RouteKind and
// Bounds. Raises error 9 for a box or pin index outside its list.
void Route(Board& board, int32_t n, bool endpointsOnly);
// Stores the value in KnickH, clamped: at least 0.7 * PinSize, at most (X2 - X1) - 0.7 * PinSize
// (the upper bound wins when the pins are closer than twice the lower one, whatever the value).
void ClampKnickH(Board& board, int32_t n, double value);
// The hit and drawing rectangle of the segment from (a, c) to (b, d): 2 pixels around the line
// and beyond its ends, keeping the direction in which the segment is given.
pbRectShort SegmentRect(int32_t a, int32_t b, int32_t c, int32_t d);
// The bounding rectangle of the current segments; all zeros without segments.
pbBounds RouteBounds(const Board& board, int32_t n);

// False when the connection's target box is its source box, or another connection enters the
// same input pin; true otherwise (also on an empty list).
bool IsAcceptable(const Board& board, int32_t n);
// IsAcceptable, and JoinsExistingPins.
bool IsUsable(const Board& board, int32_t n);
// Both box indices within the box list and both pin numbers within those boxes' pin counts.
bool JoinsExistingPins(const Board& board, int32_t n);
// Removes connection n: the last connection moves into its place; no other index changes.
void Delete(Board& board, int32_t n);

// For each zkType code 0..4: allowed when it is not 1 (the 16-bit type is never offered), the
// source output pin accepts it, and every input pin fed from that output pin accepts it.
std::array<bool, 5> AllowedTypes(const Board& board, int32_t n);
// Element 0 is n; then the other connections leaving the same output pin, in list order.
std::vector<int32_t> Net(const Board& board, int32_t n);

// A drag of segment s of connection n to the board point (x, y). `atPress` is the connection as
// it was at the press, and (pressX, pressY) the press point in view coordinates.
// Segments 1 and 2 do nothing; on a five-segment route segment 3 sets OffB = x - X1 and
// segment 5 OffE = X2 - x (each at least 15), segment 4 moves KnickV by the vertical travel; on
// a shorter route any middle segment moves KnickH by the horizontal travel (clamped). The route
// is not recomputed here.
void MoveSegment(Board& board, int32_t n, int32_t s, double x, double y,
                 const pbConnector& atPress, int32_t pressX, int32_t pressY);

// The centre of an input pin (measured from its lower-right corner) or output pin (from its
// upper-left corner) in board coordinates, as the routing takes its end points.
struct PinPoint {
  int32_t X = 0;
  int32_t Y = 0;
};
PinPoint InPinCentre(const Board& board, int32_t box, int32_t pin);
PinPoint OutPinCentre(const Board& board, int32_t box, int32_t pin);

}  // namespace board::brdConn
