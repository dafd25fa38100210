#include "board/wiring.h"

#include "board/texts.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdCommFun;

TEST_F(BoardTest, TheNearestPinWinsAndTiesGoToTheLowerIndex) {
  board.GridSnap = false;
  place(kSourceId, 0, 0);
  const int32_t a = place(kAnySinkId, 200, 0);  // inputs at y 24 and 46
  const int32_t b = place(kAnySinkId, 200, 0);  // the same places, higher index
  PinCandidate c = NearestInputPin(board, 0, 200, 35);
  EXPECT_EQ(c.Box, a);
  EXPECT_EQ(c.Pin, 1);  // 11 from both of its pins: the lower pin number
  EXPECT_FLOAT_EQ(c.Distance, 11);
  EXPECT_TRUE(c.InReach);
  c = NearestInputPin(board, a, 200, 35);
  EXPECT_EQ(c.Box, b);
  // Reach is strictly less than twice the grid width (60).
  EXPECT_FALSE(NearestInputPin(board, 0, 140, 24).InReach);
  EXPECT_TRUE(NearestInputPin(board, 0, 141, 24).InReach);
  EXPECT_EQ(NearestOutputPin(board, 0, 0, 0).Box, 1);
  EXPECT_EQ(NearestOutputPin(board, 1, 0, 0).Box, 0);
}

class WireTest : public BoardTest {
 protected:
  WireTest() {
    board.GridSnap = false;
    src = place(kSourceId, 0, 0);      // output pin at (55, 24)
    neg = place(kNegateId, 100, 0);    // input (100, 24), output (155, 24)
    view = place(kViewId, 200, 0);     // input (200, 24)
  }
  WireAnchor fromOutput(int32_t box, int32_t pin) {
    WireAnchor a;
    a.Box = box;
    a.Pin = pin;
    a.NewWire = true;
    return a;
  }
  // Grabs the input end of connection n as the press does: routed, taken off the board, and the
  // anchor of the rubber line from its output pin.
  WireAnchor grabInputEnd(int32_t n) {
    brdConn::Route(board, n, false);
    WireAnchor a = fromOutput(board.conn(n).ProzOut, board.conn(n).PinOut);
    a.NewWire = false;
    a.Spare = board.conn(n);
    a.SpareIndex = n;
    brdConn::Delete(board, n);
    return a;
  }
  int32_t src = 0, neg = 0, view = 0;
};

TEST_F(WireTest, ReleaseNearAnInputMakesARoutedConnection) {
  const WireResult r = ReleaseWireFromOutput(board, fromOutput(src, 1), 105, 30);
  ASSERT_EQ(r.Outcome, WireOutcome::Connected);
  const pbConnector& c = board.conn(r.Connection);
  EXPECT_EQ(std::vector<int32_t>({c.ProzOut, c.PinOut, c.ProzIn, c.PinIn}),
            std::vector<int32_t>({src, 1, neg, 1}));
  EXPECT_EQ(c.DataType, 4);  // both pins default to double, which both accept
  EXPECT_EQ(c.SegmentCount(), 2);  // the pins are level

  EXPECT_EQ(ReleaseWireFromOutput(board, fromOutput(src, 1), 500, 500).Outcome,
            WireOutcome::NoPinInReach);
  // A click without moving measures from the output pin itself: the view's input is 45 away.
  WireAnchor click = fromOutput(neg, 1);
  click.Moved = false;
  const WireResult clicked = ReleaseWireFromOutput(board, click, 0, 0);
  ASSERT_EQ(clicked.Outcome, WireOutcome::Connected);
  EXPECT_EQ(board.conn(clicked.Connection).ProzIn, view);
}

TEST_F(WireTest, AFedInputOrTheSameBoxIsRefused) {
  ReleaseWireFromOutput(board, fromOutput(src, 1), 100, 24);
  // Onto the fed input: a new wire leaves nothing.
  WireResult r = ReleaseWireFromOutput(board, fromOutput(src, 1), 100, 24);
  EXPECT_EQ(r.Outcome, WireOutcome::Refused);
  EXPECT_EQ(board.ConnCount(), 1);
  // The release skips no box, so a wire can land on its own box's input and is refused.
  r = ReleaseWireFromOutput(board, fromOutput(neg, 1), 100, 24);
  EXPECT_EQ(r.Outcome, WireOutcome::Refused);
  EXPECT_EQ(board.ConnCount(), 1);

  // A grabbed connection dropped where it cannot go comes back unchanged, where it stood.
  const int32_t grabbed = connect(neg, 1, view, 1, 4);
  board.conn(grabbed).KnickH = 12;
  connect(src, 1, place(kViewId, 300, 100), 1, 4);
  brdConn::Route(board, grabbed, false);
  const std::vector<pbConnector> before = board.Connections;
  r = ReleaseWireFromOutput(board, grabInputEnd(grabbed), 100, 24);
  EXPECT_EQ(r.Outcome, WireOutcome::Refused);
  EXPECT_EQ(r.Connection, grabbed);
  EXPECT_EQ(board.Connections, before);
}

TEST_F(WireTest, ACycleIsRefusedUnlessItRunsThroughADisabledBox) {
  const int32_t neg2 = place(kNegateId, 300, 0);  // input (300, 24)
  connect(neg, 1, neg2, 1);
  EXPECT_EQ(CheckConnect(board, neg2, 1, neg, 1), ConnectCheck::Loop);
  const WireResult r = ReleaseWireFromOutput(board, fromOutput(neg2, 1), 100, 24);
  EXPECT_EQ(r.Outcome, WireOutcome::Loop);
  EXPECT_EQ(board.ConnCount(), 1);
  EXPECT_EQ(Text(kTxtLoopRefused),
            "Sie versuchen gerade eine Schleife zu erstellen.\r\n\r\n"
            "Schleifen werden nicht unterstützt.");
  // A grabbed end dropped there is refused alike, and its connection is back where it stood.
  const int32_t grabbed = connect(neg2, 1, view, 1);
  brdConn::Route(board, grabbed, false);
  const std::vector<pbConnector> before = board.Connections;
  EXPECT_EQ(ReleaseWireFromOutput(board, grabInputEnd(grabbed), 100, 24).Outcome, WireOutcome::Loop);
  EXPECT_EQ(board.Connections, before);
  brdConn::Delete(board, grabbed);

  board.box(neg2).EnableSwitch.Pressed = false;
  EXPECT_TRUE(CanConnect(board, neg2, 1, neg, 1));
  EXPECT_EQ(ReleaseWireFromOutput(board, fromOutput(neg2, 1), 100, 24).Outcome,
            WireOutcome::Connected);
  EXPECT_FALSE(HasLoop(board));

  EXPECT_EQ(CheckConnect(board, src, 1, src, 1), ConnectCheck::OutOfRange);  // no input pin
  EXPECT_EQ(CheckConnect(board, neg, 1, neg, 1), ConnectCheck::SameBox);
  EXPECT_EQ(CheckConnect(board, src, 1, neg, 1), ConnectCheck::InputFed);
  EXPECT_EQ(CheckConnect(board, src, 1, view, 1), ConnectCheck::Ok);
  // Switching the box on closes the loop; while it stands no connection is accepted.
  board.box(neg2).EnableSwitch.Pressed = true;
  EXPECT_TRUE(HasLoop(board));
  EXPECT_EQ(CheckConnect(board, src, 1, view, 1), ConnectCheck::Loop);
}

// The board's listener sees each new connection before the loop test and may have it removed.
TEST_F(WireTest, AConnectionTheListenerRefusesIsRemovedAgain) {
  struct Refusing : BoardListener {
    bool AcceptConnection(int32_t n) override {
      asked.push_back(n);
      return false;
    }
    std::vector<int32_t> asked;
  } listener;
  board.Listener = &listener;
  connect(src, 1, neg, 1);
  EXPECT_EQ(ReleaseWireFromOutput(board, fromOutput(neg, 1), 200, 24).Outcome,
            WireOutcome::Vetoed);
  EXPECT_EQ(board.ConnCount(), 1);
  EXPECT_EQ(listener.asked, std::vector<int32_t>{2});
  // A refusal of the board's own comes first: a fed input is never offered.
  EXPECT_EQ(ReleaseWireFromOutput(board, fromOutput(src, 1), 100, 24).Outcome,
            WireOutcome::Refused);
  EXPECT_EQ(listener.asked.size(), 1U);
  board.Listener = nullptr;
}

TEST_F(WireTest, AGrabbedInputEndKeepsItsRouteOnTheSameSource) {
  const int32_t n = connect(src, 1, neg, 1);
  board.conn(n).OffB = 40;
  board.conn(n).KnickH = 20;
  WireAnchor anchor;  // the input end: the wire now runs from the input to the mouse
  anchor.Box = neg;
  anchor.Pin = 1;
  anchor.Spare = board.conn(n);
  brdConn::Delete(board, n);
  const WireResult r = ReleaseWireFromInput(board, anchor, 56, 30);
  ASSERT_EQ(r.Outcome, WireOutcome::Connected);
  EXPECT_EQ(board.conn(r.Connection).ProzOut, src);
  EXPECT_EQ(board.conn(r.Connection).OffB, 40);
  EXPECT_FLOAT_EQ(board.conn(r.Connection).KnickH, 20);
}

class TypeTest : public BoardTest {
 protected:
  TypeTest() {
    board.GridSnap = false;
    source = place(kFloatSourceId, 0, 0);
    floatSink = place(kFloatSinkId, 100, 0);
    doubleSink = place(kDoubleSinkId, 100, 100);
    anySink = place(kAnySinkId, 100, 200);
  }
  int32_t source = 0, floatSink = 0, doubleSink = 0, anySink = 0;
};

TEST_F(TypeTest, OneOutputPinCarriesOneTypeAndMovesUpWhenANewPinNeedsIt) {
  const int32_t first = connect(source, 1, floatSink, 1);
  ChooseConnectionType(board, first, -1);
  EXPECT_EQ(board.conn(first).DataType, 3);  // both defaults are float
  const int32_t second = connect(source, 1, anySink, 1);
  ChooseConnectionType(board, second, -1);
  EXPECT_EQ(board.conn(second).DataType, 3);  // joins the float connections
  const int32_t third = connect(source, 1, doubleSink, 1);
  ChooseConnectionType(board, third, -1);
  for (int32_t n : {first, second, third}) EXPECT_EQ(board.conn(n).DataType, 4) << n;

  ChooseConnectionType(board, first, 3);  // not allowed for the double-only pin: stays
  EXPECT_EQ(board.conn(first).DataType, 4);
  brdConn::Delete(board, third);
  ChooseConnectionType(board, first, 1);  // type 1 is never allowed: the automatic choice
  EXPECT_EQ(board.conn(first).DataType, 4);
  ChooseConnectionType(board, second, 3);  // a menu choice changes the whole net
  EXPECT_EQ(board.conn(first).DataType, 3);
  EXPECT_EQ(board.conn(second).DataType, 3);
}

TEST_F(TypeTest, WithoutACommonTypeANewConnectionKeepsByte) {
  board.box(doubleSink).InPin(1).DataType = 1 << 0;  // byte only: nothing in common
  const WireResult r = ReleaseWireFromOutput(board, WireAnchor{source, 1, true, true, {}}, 100,
                                             124);
  ASSERT_EQ(r.Outcome, WireOutcome::Connected);
  EXPECT_EQ(board.conn(r.Connection).DataType, 0);
}

TEST_F(TypeTest, ARefusedConnectionLeavesTheTypesOfItsNetAlone) {
  const int32_t first = connect(source, 1, floatSink, 1, 3);
  connect(source, 1, doubleSink, 1, 4);  // the double-only input is now fed
  board.conn(first).DataType = 3;
  board.conn(2).DataType = 3;
  const WireResult r = ReleaseWireFromOutput(board, WireAnchor{source, 1, true, true, {}}, 100,
                                             124);
  EXPECT_EQ(r.Outcome, WireOutcome::Refused);
  EXPECT_EQ(board.conn(first).DataType, 3);
  EXPECT_EQ(board.conn(2).DataType, 3);
}

}  // namespace
}  // namespace board::test
