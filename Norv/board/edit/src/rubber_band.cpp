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
    st.BandStart = st.BandEnd = e_.Control().PressPoint;
    st.BandShown = true;
    select();
  }

  void Move(const QPointF& at) override {
    e_.Editing().BandEnd = {static_cast<int>(plat::roundHalfEven(at.x())),
                            static_cast<int>(plat::roundHalfEven(at.y()))};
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
    brdProz::SelectInRect(e_.State(), st.BandStart.x(), st.BandStart.y(), st.BandEnd.x(),
                          st.BandEnd.y());
  }
};

}  // namespace

std::unique_ptr<Gesture> RubberBandGesture(Editor& editor) {
  return std::make_unique<RubberBand>(editor);
}

}  // namespace board::edit
