#pragma once
// The logic of wiring: which pin a rubber line reaches, whether a connection may be made, what
// the release of a rubber line makes of the board, and which data type a connection carries.
// The mouse handling and the drawing of the rubber line are the editing side's.
//
// Rules: a connection runs from an output pin to an input pin; an input takes one connection,
// an output feeds any number; a connection whose two ends lie on the same box, or that would end
// at an input already fed, is refused; one that would close a cycle through enabled boxes is
// refused with text 20001. Data types never prevent a connection.
#include <cstdint>

#include "board/board.h"

namespace board::brdCommFun {

// The pin nearest to a reference point, measured as |dx| + |dy| (single precision) to the pin
// square's top-left corner. The first pin found wins among equal distances (boxes in index
// order, pins in pin order).
struct PinCandidate {
  int32_t Box = 0;  // 0: no pin at all
  int32_t Pin = 0;
  float Distance = 100000000.0F;
  bool InReach = false;  // Distance < 2 * GridWidth
};
// Input pins of every box except skipBox (0 skips none).
PinCandidate NearestInputPin(const Board& board, int32_t skipBox, double x, double y);
// Output pins of every box except skipBox.
PinCandidate NearestOutputPin(const Board& board, int32_t skipBox, double x, double y);

// Why a connection cannot be made.
enum class ConnectCheck {
  Ok,
  OutOfRange,  // a box or pin number outside its list
  SameBox,     // both ends on one box
  InputFed,    // the input pin already has a connection
  Loop,        // the board would contain a cycle through enabled boxes (text 20001)
};
ConnectCheck CheckConnect(const Board& board, int32_t outBox, int32_t outPin, int32_t inBox,
                          int32_t inPin);
inline bool CanConnect(const Board& board, int32_t outBox, int32_t outPin, int32_t inBox,
                       int32_t inPin) {
  return CheckConnect(board, outBox, outPin, inBox, inPin) == ConnectCheck::Ok;
}
// True when the board contains a cycle: a chain of connections that returns to its first box,
// every box on it enabled (a disabled box neither reads nor writes streams).
bool HasLoop(const Board& board);

// The anchor of a rubber line: the pin it was started from, and what the press knew.
struct WireAnchor {
  int32_t Box = 0;        // anchor box
  int32_t Pin = 0;        // anchor pin: an output pin for ReleaseWireFromOutput, an input pin
                          // for ReleaseWireFromInput
  bool NewWire = false;   // started on a free output pin, not by grabbing a connection's end
  bool Moved = true;      // the mouse moved since the press
  pbConnector Spare;      // the grabbed connection as it was at the press (bends and stubs)
  int32_t SpareIndex = 0; // where the grabbed connection stood (1-based) before the press took
                          // it off with brdConn::Delete; 0 or beyond the list: at the end
};

// Puts the grabbed connection anchor.Spare back where it stood before the press took it off
// (undoing brdConn::Delete, which moved the last connection into its place) and routes it; the
// board is then as it was before the press. Answers its index.
int32_t PutBack(Board& board, const WireAnchor& anchor);

enum class WireOutcome {
  NoPinInReach,  // nothing was made
  Connected,     // a new connection was appended
  Refused,       // same box or fed input: beep
  Loop,          // would close a cycle: text 20001
  Vetoed,        // the board's listener refused it and told the user
};
// After every refusal a grabbed connection is back where it stood, routed (PutBack), and a new
// wire leaves nothing: the board is as it was before the press.
struct WireResult {
  WireOutcome Outcome = WireOutcome::NoPinInReach;
  int32_t Connection = 0;  // the appended or put back connection, 0 for none
};

// The release of a rubber line drawn from output pin anchor.Pin of box anchor.Box at the board
// point (x, y). The nearest input pin of any box (the anchor's own included) within reach gets
// the connection; an unmoved mouse measures from the anchor pin's top-left corner. The new
// connection's type is chosen automatically; it takes the grabbed connection's bends and stubs
// when the mouse has not moved or it ends on the box the grabbed connection ended on. A made or
// restored connection is routed.
WireResult ReleaseWireFromOutput(Board& board, const WireAnchor& anchor, double x, double y);
// The mirror: a rubber line from input pin anchor.Pin of box anchor.Box to the nearest output
// pin; bends and stubs are kept when the mouse has not moved or it starts from the box the
// grabbed connection started from.
WireResult ReleaseWireFromInput(Board& board, const WireAnchor& anchor, double x, double y);

// Sets the DataType of connection `conn` (and, where the rule says so, of the other connections
// leaving its output pin). requested 0..4 is taken for all of them when allowed (type 1 never
// is); otherwise, or with -1, the automatic choice: a lone connection takes the first allowed
// type from the smaller default type of its two pins up to 4; a connection joining others takes
// their current type when allowed, else the first allowed type above it moves all of them; with
// no allowed type nothing changes.
void ChooseConnectionType(Board& board, int32_t conn, int32_t requested);

}  // namespace board::brdCommFun
