// Moving boxes: the pressed box, with the other selected boxes when it is selected, follows the
// mouse in grid steps.
#include "board/boxes.h"
#include "gestures.h"

namespace board::edit {

namespace {

class MoveBoxes : public Gesture {
 public:
  using Gesture::Gesture;

  void Move(const QPointF& at) override {
    Board& b = e_.State();
    const int32_t k = e_.Editing().PressHit.Box;
    const auto x = static_cast<float>(at.x());
    const auto y = static_cast<float>(at.y());
    if (b.box(k).Selected) {
      e_.Control().Proz_Move(0, x, y);
    } else {
      brdProz::ClearSelection(b);
      e_.Control().Proz_Move(k, x, y);
    }
    e_.Control().Refresh();
    e_.Control().UpdateScrollBars();
  }

  // The last partial step moves what the drag moved: the selection when the pressed box belongs
  // to it. Moves are throttled, so the release may carry most of the way; the pressed box alone
  // would leave the others behind.
  void Release(const QPointF& at, const HitInfo&) override {
    Board& b = e_.State();
    const int32_t k = e_.Editing().PressHit.Box;
    e_.Control().Proz_Move(b.box(k).Selected ? 0 : k, static_cast<float>(at.x()),
                           static_cast<float>(at.y()));
    b.Snapshots.TakeSnapshot(b);
    Q_EMIT e_.Control().Changed();
    e_.Control().TakeContentExtent();
  }
};

}  // namespace

std::unique_ptr<Gesture> MoveBoxesGesture(Editor& editor) {
  return std::make_unique<MoveBoxes>(editor);
}

}  // namespace board::edit
