// Wiring with the mouse: rubber lines that snap to pins, refused connections, grabbed connection
// ends and dragged segments.
#include "edit_support.h"

namespace board::edit::test {
namespace {

class Wiring : public EditorTest {
 protected:
  QPoint outPin(int32_t k) { return middle(state().box(k).OutPin(1).R); }
  QPoint inPin(int32_t k) { return middle(state().box(k).InPin(1).R); }

  // Two sources each wired to a box: src to thr, src2 to shown.
  struct TwoWires {
    int32_t src, thr, src2, shown;
  };
  TwoWires twoWires() {
    const TwoWires w{place(kSourceId, 60, 60), place(kThresholdId, 240, 150), place(kSourceId, 60, 270),
                     place(kViewId, 420, 270)};
    drag(Qt::LeftButton, outPin(w.src), inPin(w.thr));
    drag(Qt::LeftButton, outPin(w.src2), inPin(w.shown));
    return w;
  }
};

TEST_F(Wiring, ARubberLineSnapsToTheNearestInputAndConnects) {
  const int32_t src = place(kSourceId, 60, 60);
  const int32_t thr = place(kThresholdId, 240, 150);
  const int32_t shown = place(kViewId, 330, 150);
  const int32_t undo = control->UndoCount();
  runErrors.clear();

  press(Qt::LeftButton, outPin(src));
  move(inPin(thr) + QPoint(20, 10), Qt::LeftButton);
  EXPECT_TRUE(st().WireShown);
  EXPECT_EQ(st().WireEnd, view(246, 180));  // the centre of the pin at (240, 174)
  EXPECT_EQ(surface()->cursor().shape(), Qt::CrossCursor);
  screenshot(*control, "edit_rubber_line");
  release(Qt::LeftButton, inPin(thr) + QPoint(20, 10));
  ASSERT_EQ(state().ConnCount(), 1);
  const pbConnector& c = state().conn(1);
  EXPECT_EQ(std::tuple(c.ProzOut, c.PinOut, c.ProzIn, c.PinIn), std::tuple(src, 1, thr, 1));
  EXPECT_EQ(c.DataType, 0);
  EXPECT_EQ(control->UndoCount(), undo + 1);
  EXPECT_EQ(runErrors.back(), -1);  // the display's input is still open
  EXPECT_FALSE(st().WireShown);
  screenshot(*control, "edit_wired");

  // A click on an output pin joins it to an input pin within two grid widths.
  press(Qt::LeftButton, outPin(thr));
  release(Qt::LeftButton, outPin(thr));
  ASSERT_EQ(state().ConnCount(), 2);
  EXPECT_EQ(state().conn(2).ProzIn, shown);
  EXPECT_EQ(runErrors.back(), 0);

  // An input takes one connection: a second line onto it makes nothing.
  drag(Qt::LeftButton, outPin(src), inPin(thr));
  EXPECT_EQ(state().ConnCount(), 2);
  EXPECT_EQ(control->UndoCount(), undo + 2);
}

TEST_F(Wiring, ACycleIsRefusedWithText20001) {
  const int32_t a = place(kNegateId, 60, 60);
  const int32_t b = place(kNegateId, 240, 60);
  drag(Qt::LeftButton, outPin(a), inPin(b));
  ASSERT_EQ(state().ConnCount(), 1);
  const int32_t undo = control->UndoCount();
  drag(Qt::LeftButton, outPin(b), inPin(a));
  EXPECT_EQ(state().ConnCount(), 1);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            "Sie versuchen gerade eine Schleife zu erstellen.\r\n\r\nSchleifen werden nicht "
            "unterstützt.");
  EXPECT_TRUE(messages.boxes[0].flags & plat::MB_ICONERROR);
  EXPECT_EQ(control->UndoCount(), undo);
  EXPECT_EQ(control->ErrorScript().toStdString(),
            "Der Arbeitsbereich kann nicht eindeutig aufgelöst werden. Bitte überprüfen Sie den "
            "Arbeitsbereich auf vorhandene Schleifen!");
}

TEST_F(Wiring, AGrabbedEndIsMovedDroppedOrPutBack) {
  const auto [src, thr, src2, shown] = twoWires();
  ASSERT_EQ(state().ConnCount(), 2);
  const pbConnector first = state().conn(1);
  const int32_t undo = control->UndoCount();

  // Released in empty space: the connection is gone.
  drag(Qt::LeftButton, middle(first.Segments[0]), view(500, 60));
  ASSERT_EQ(state().ConnCount(), 1);
  EXPECT_EQ(state().conn(1).ProzIn, shown);
  EXPECT_EQ(control->UndoCount(), undo + 1);

  // The output end of a connection moved to another source.
  drag(Qt::LeftButton, middle(state().conn(1).Segments[1]), outPin(src));
  ASSERT_EQ(state().ConnCount(), 1);
  EXPECT_EQ(std::pair(state().conn(1).ProzOut, state().conn(1).ProzIn), std::pair(src, shown));
}

TEST_F(Wiring, AClickOnAWireChangesNoWire) {
  twoWires();
  const std::vector<pbConnector> before = state().Connections;
  const int32_t undo = control->UndoCount();
  // Either end of the first wire, pressed and released without a move.
  for (int segment : {0, 1}) {
    const QPoint at = middle(state().conn(1).Segments[size_t(segment)]);
    press(Qt::LeftButton, at);
    release(Qt::LeftButton, at);
    ASSERT_EQ(state().ConnCount(), 2) << segment;
    for (int32_t n = 1; n <= 2; ++n) {
      const pbConnector& c = state().conn(n);
      const pbConnector& was = before[size_t(n - 1)];
      EXPECT_EQ(std::tuple(c.ProzOut, c.PinOut, c.ProzIn, c.PinIn, c.DataType, c.KnickH, c.KnickV),
                std::tuple(was.ProzOut, was.PinOut, was.ProzIn, was.PinIn, was.DataType, was.KnickH,
                           was.KnickV))
          << segment << " " << n;
    }
    EXPECT_EQ(control->UndoCount(), undo) << segment;
  }
}

// A grabbed end dropped where the connection cannot go (a fed input, its own box, a pin that would
// close a loop, one the host refuses) changes nothing: the connection is back where it stood,
// routed as before, and no undo step or change is recorded. A loop is refused with its message,
// the others with a beep.
TEST_F(Wiring, AGrabbedEndThatIsRefusedPutsTheConnectionBack) {
  const int32_t a = place(kNegateId, 60, 60);
  const int32_t b = place(kNegateId, 240, 60);
  const int32_t c = place(kNegateId, 420, 60);
  const int32_t fed = place(kViewId, 420, 240);
  const int32_t free = place(kViewId, 240, 240);
  wire(a, b);
  wire(b, c);  // the connection grabbed: its input end, dropped elsewhere
  wire(c, fed);
  ASSERT_EQ(state().ConnCount(), 3);
  struct Vetoing : BoardListener {
    bool AcceptConnection(int32_t) override {
      ++asked;
      return false;
    }
    int asked = 0;
  } vetoing;
  const struct {
    const char* refusal;
    int32_t dropOn;
    bool veto;
    bool loopMessage;
  } cases[] = {
      {"a loop", a, false, true},
      {"a fed input", fed, false, false},
      {"its own box", b, false, false},
      {"the host's veto", free, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.refusal);
    const std::vector<pbConnector> before = state().Connections;
    const int32_t undo = control->UndoCount();
    const int32_t changes = changed;
    messages.boxes.clear();
    BoardListener* const listener = state().Listener;
    if (k.veto) state().Listener = &vetoing;
    press(Qt::LeftButton, middle(state().conn(2).Segments[0]));
    ASSERT_EQ(state().ConnCount(), 2);  // off the board while it is dragged
    move(view(300, 30), Qt::LeftButton);
    move(inPin(k.dropOn), Qt::LeftButton);
    release(Qt::LeftButton, inPin(k.dropOn));
    state().Listener = listener;
    EXPECT_EQ(state().Connections, before);
    EXPECT_EQ(control->UndoCount(), undo);
    EXPECT_EQ(changed, changes);
    EXPECT_EQ(messages.boxes.size(), k.loopMessage ? 1U : 0U);
    if (k.loopMessage && !messages.boxes.empty()) {
      EXPECT_EQ(messages.boxes[0].text, "Sie versuchen gerade eine Schleife zu erstellen.\r\n\r\nSchleifen werden nicht "
                                        "unterstützt.");
    }
  }
  EXPECT_EQ(vetoing.asked, 1);
}

TEST_F(Wiring, MiddleSegmentsFollowTheMouse) {
  const int32_t src = place(kSourceId, 60, 60);
  const int32_t thr = place(kThresholdId, 240, 150);
  drag(Qt::LeftButton, outPin(src), inPin(thr));
  ASSERT_EQ(state().conn(1).RouteKind, 1);
  const float bend = state().conn(1).KnickH;
  const int32_t undo = control->UndoCount();
  const QPoint vertical = middle(state().conn(1).Segments[2]);
  press(Qt::LeftButton, vertical);
  EXPECT_EQ(surface()->cursor().shape(), Qt::SizeHorCursor);
  move(vertical + QPoint(40, 0), Qt::LeftButton);
  EXPECT_EQ(st().HotConnection, 1);
  screenshot(*control, "edit_segment_drag");
  release(Qt::LeftButton, vertical + QPoint(40, 0));
  EXPECT_EQ(state().conn(1).KnickH, bend + 40);
  EXPECT_EQ(control->UndoCount(), undo + 1);

  // A route that turns back: its first vertical sets the stub leaving the output, at least 15.
  state().box(thr).Frame.X1 = 0;
  control->UserControl_Show();
  ASSERT_EQ(state().conn(1).RouteKind, 4);
  const QPoint stub = middle(state().conn(1).Segments[2]);
  drag(Qt::LeftButton, stub, stub + QPoint(45, 0));
  EXPECT_EQ(state().conn(1).OffB, 15 + 45);
  drag(Qt::LeftButton, middle(state().conn(1).Segments[2]), view(20, 100));
  EXPECT_EQ(state().conn(1).OffB, 15);
}

}  // namespace
}  // namespace board::edit::test
