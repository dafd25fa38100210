// The rubber band: a dotted rectangle from the press point; the boxes it touches are the
// selection, whatever was selected before.
#include "board/boxes.h"
#include "gestures.h"
#include "platform/numeric.h"

namespace board::edit {

namespace {

class RubberBand : public Gesture {
 public:
  explicit RubberBand(Editor& editor) : Gesture(editor) {
    EditingState& st = e_.Editing();
    const QPoint press = e_.Control().PressPoint;
    st.BandRect = {press.x(), press.x(), press.y(), press.y()};
    st.BandShown = true;
    select();
  }

  void Move(const QPointF& at) override {
    pbRectShort& band = e_.Editing().BandRect;
    band.X2 = static_cast<int32_t>(plat::roundHalfEven(at.x()));
    band.Y2 = static_cast<int32_t>(plat::roundHalfEven(at.y()));
    select();
    e_.Control().Refresh();
  }

  void Release(const QPointF&, const HitInfo&) override {
    e_.Editing().BandShown = false;
    select();
  }

 private:
  void select() {
    const EditingState& st = e_.Editing();
    const pbRectShort& band = st.BandRect;
    brdProz::SelectInRect(e_.State(), band.X1, band.Y1, band.X2, band.Y2);
  }
};

}  // namespace

std::unique_ptr<Gesture> RubberBandGesture(Editor& editor) {
  return std::make_unique<RubberBand>(editor);
}

}  // namespace board::edit
