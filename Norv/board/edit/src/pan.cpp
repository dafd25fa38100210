// Panning: the view follows the mouse in grid steps; the boxes stay where they are.
#include "board/geometry.h"
#include "gestures.h"
#include "platform/numeric.h"

namespace board::edit {

namespace {

class Pan : public Gesture {
 public:
  using Gesture::Gesture;

  void Move(const QPointF& at) override {
    view::zkBoard& c = e_.Control();
    if (c.ScrollGuard()) return;
    c.setScrollGuard(true);
    scrollTo(at);
    c.Refresh();
    c.UpdateScrollBars();
    c.setScrollGuard(false);
  }

  void Release(const QPointF& at, const HitInfo&) override {
    view::zkBoard& c = e_.Control();
    const Board& b = e_.State();
    scrollTo(at);
    // The offsets are part of the workspace file.
    if (QPoint(b.ScrollH, b.ScrollV) != e_.Editing().ScrollAtPress) {
      Q_EMIT c.Changed();
      c.TakeContentExtent();
    }
    c.UserControl_Show();
  }

 private:
  void scrollTo(const QPointF& at) {
    view::zkBoard& c = e_.Control();
    const QPoint from = e_.Editing().ScrollAtPress;
    const auto offset = [&](int32_t atPress, double mouse, int32_t pressed) {
      return brdCommFun::Snap(
          e_.State(), atPress + static_cast<int32_t>(plat::roundHalfEven(mouse)) - pressed, false);
    };
    c.SCROLL(offset(from.x(), at.x(), c.PressPoint.x()), offset(from.y(), at.y(), c.PressPoint.y()));
  }
};

}  // namespace

std::unique_ptr<Gesture> PanGesture(Editor& editor) { return std::make_unique<Pan>(editor); }

}  // namespace board::edit
