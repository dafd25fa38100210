// Dragging a middle segment of a connection: its bend or stubs follow the mouse. The board
// without the connection is kept in the back buffer, so that each step copies it back and draws
// the one connection.
#include "board/connections.h"
#include "gestures.h"

namespace board::edit {

namespace {

class Segment : public Gesture {
 public:
  explicit Segment(Editor& editor)
      : Gesture(editor), n_(editor.Editing().PressHit.Conn), s_(editor.Editing().PressHit.Segment) {
    view::zkBoard& c = e_.Control();
    c.Redraw(n_, true);
    c.Buffer().SaveViewToBuffer(c.Picture());
    c.Draw([&](view::BoardCanvas& canvas) { canvas.DrawConnection(n_, false); });
    e_.Editing().HotConnection = n_;  // drawn highlighted over the picture while it moves
  }

  void Move(const QPointF& at) override {
    view::zkBoard& c = e_.Control();
    Board& b = e_.State();
    const QPointF bp = e_.BoardPoint(at);
    c.Buffer().RestoreView(c.Picture());
    brdConn::MoveSegment(b, n_, s_, bp.x(), bp.y(), e_.Editing().Spare, c.PressPoint.x(),
                         c.PressPoint.y());
    brdConn::Route(b, n_, false);
    c.Draw([&](view::BoardCanvas& canvas) { canvas.DrawConnection(n_, false); });
    b.Saved = false;
    c.Refresh();
    c.UpdateScrollBars();
  }

  void Release(const QPointF&, const HitInfo&) override {
    view::zkBoard& c = e_.Control();
    Board& b = e_.State();
    b.Snapshots.TakeSnapshot(b);
    Q_EMIT c.Changed();
    c.TakeContentExtent();
    c.UserControl_Show();
  }

 private:
  int32_t n_;
  int32_t s_;
};

}  // namespace

std::unique_ptr<Gesture> SegmentGesture(Editor& editor) { return std::make_unique<Segment>(editor); }

}  // namespace board::edit
