// The buttons of a box: the close button deletes, the lamp switches the box on and off, the info
// button opens the parameters. Each acts on the button under the pointer at the release, which
// need not be the pressed one.
#include "gestures.h"

namespace board::edit {

namespace {

class CloseButton : public Gesture {
 public:
  using Gesture::Gesture;
  void Release(const QPointF&, const HitInfo& at) override {
    if (!at.OnClose) return;
    // A close button of a selected box deletes the whole selection.
    const bool selection = e_.State().box(at.Box).Selected;
    e_.Editing().HotConnection = 0;
    e_.DeleteBoxes(selection ? 0 : at.Box, selection);
    e_.Commit();
    e_.Control().TakeContentExtent();
  }
};

class Switch : public Gesture {
 public:
  using Gesture::Gesture;
  void Release(const QPointF&, const HitInfo& at) override {
    if (!at.OnSwitch) return;
    Board& b = e_.State();
    const bool enable = !b.box(at.Box).Enabled();
    for (int32_t k = 1; k <= b.BoxCount(); ++k) {
      const bool switched = b.box(at.Box).Selected ? b.box(k).Selected : k == at.Box;
      if (!switched) continue;
      b.box(k).EnableSwitch.Pressed = enable;
      e_.Control().Draw([&](view::BoardCanvas& c) { c.DrawBox(k, view::BoxPart::EnableSwitch); });
    }
    e_.Commit();
  }
};

class InfoButton : public Gesture {
 public:
  using Gesture::Gesture;
  void Release(const QPointF&, const HitInfo& at) override {
    if (at.OnInfo) e_.ShowBoxProperties(at.Box);
  }
};

}  // namespace

std::unique_ptr<Gesture> CloseButtonGesture(Editor& editor) {
  return std::make_unique<CloseButton>(editor);
}
std::unique_ptr<Gesture> SwitchGesture(Editor& editor) { return std::make_unique<Switch>(editor); }
std::unique_ptr<Gesture> InfoButtonGesture(Editor& editor) {
  return std::make_unique<InfoButton>(editor);
}

}  // namespace board::edit
