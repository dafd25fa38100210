// The rubber line: from the pressed output pin to the nearest input pin of another box (or from
// an input pin to an output pin, when the input end of a connection was grabbed); the release
// makes the connection.
#include <QApplication>

#include "board/texts.h"
#include "board/wiring.h"
#include "engine/texts.h"
#include "gestures.h"
#include "platform/messagebox.h"
#include "platform/numeric.h"
#include "tool_tips.h"

namespace board::edit {

namespace {

// The centre of a pin square in view coordinates.
QPoint pinCentre(const Board& b, const pbRect& r) {
  const double half = b.PinSize / 2.0;
  return {static_cast<int>(plat::roundHalfEven(r.X1 + half)) + b.ScrollH,
          static_cast<int>(plat::roundHalfEven(r.Y1 + half)) + b.ScrollV};
}

class Wire : public Gesture {
 public:
  Wire(Editor& editor, bool fromOutput) : Gesture(editor), fromOutput_(fromOutput) {
    EditingState& st = e_.Editing();
    if (st.NewWire) return;  // a new line shows at the first move
    // A grabbed connection: the line starts where its other end was.
    const Board& b = e_.State();
    const pbConnector& was = st.Spare;
    st.WireEnd = fromOutput_ ? pinCentre(b, b.box(was.ProzIn).InPin(was.PinIn).R)
                             : pinCentre(b, b.box(was.ProzOut).OutPin(was.PinOut).R);
    st.WireShown = true;
  }

  void Move(const QPointF& at) override {
    EditingState& st = e_.Editing();
    const Board& b = e_.State();
    const QPointF bp = e_.BoardPoint(at);
    const int32_t anchor = st.PressHit.Box;
    const brdCommFun::PinCandidate pin =
        fromOutput_ ? brdCommFun::NearestInputPin(b, anchor, bp.x(), bp.y())
                    : brdCommFun::NearestOutputPin(b, anchor, bp.x(), bp.y());
    if (pin.InReach) {
      const pbProcessor& box = b.box(pin.Box);
      st.WireEnd = pinCentre(b, fromOutput_ ? box.InPin(pin.Pin).R : box.OutPin(pin.Pin).R);
    } else {
      st.WireEnd = {static_cast<int>(plat::roundHalfEven(at.x())),
                    static_cast<int>(plat::roundHalfEven(at.y()))};
    }
    st.WireShown = true;
    e_.SetPointer(pin.InReach ? Qt::CrossCursor : Qt::SizeAllCursor);
    e_.Tips().HideTip();
    e_.Control().Refresh();
  }

  void Release(const QPointF& at, const HitInfo&) override {
    EditingState& st = e_.Editing();
    Board& b = e_.State();
    st.WireShown = false;
    brdCommFun::WireAnchor anchor;
    anchor.Box = st.PressHit.Box;
    anchor.Pin = fromOutput_ ? st.PressHit.OutPin : st.PressHit.InPin;
    anchor.NewWire = st.NewWire;
    anchor.Moved = QPoint(static_cast<int>(plat::roundHalfEven(at.x())),
                          static_cast<int>(plat::roundHalfEven(at.y()))) != e_.Control().PressPoint;
    anchor.Spare = st.Spare;
    anchor.SpareIndex = st.SpareIndex;
    if (!anchor.NewWire && !anchor.Moved && st.SpareIndex > 0) {
      // A click on a wire changes no wire: the grabbed connection goes back where it stood.
      brdCommFun::PutBack(b, anchor);
      e_.Control().UserControl_Show();
      return;
    }
    const QPointF bp = e_.BoardPoint(at);
    const brdCommFun::WireResult made =
        fromOutput_ ? brdCommFun::ReleaseWireFromOutput(b, anchor, bp.x(), bp.y())
                    : brdCommFun::ReleaseWireFromInput(b, anchor, bp.x(), bp.y());
    if (made.Outcome == brdCommFun::WireOutcome::Loop)
      plat::messageBox(Text(kTxtLoopRefused), engine::GetResString(engine::kTxtProgramCaption),
                       plat::MB_OK | plat::MB_ICONERROR);
    if (made.Outcome == brdCommFun::WireOutcome::Refused) QApplication::beep();
    e_.Control().UserControl_Show();
    e_.Commit();
    e_.Control().TakeContentExtent();
  }

 private:
  bool fromOutput_;
};

}  // namespace

std::unique_ptr<Gesture> WireGesture(Editor& editor, bool fromOutput) {
  return std::make_unique<Wire>(editor, fromOutput);
}

}  // namespace board::edit
