// Moving and selecting boxes, the rubber band, panning and the box buttons, driven by mouse
// events on the board's drawing surface.
#include "edit_support.h"

namespace board::edit::test {
namespace {

using Gestures = EditorTest;

TEST_F(Gestures, MovingBoxesGoesInGridStepsAndEndsInOneSnapshot) {
  const int32_t a = place(kNegateId, 60, 60);
  const int32_t b = place(kNegateId, 240, 60);
  const int32_t undo = control->UndoCount();
  const int changes = changed;
  screenshot(*control, "edit_before_move");

  drag(Qt::LeftButton, middle(state().box(a).Caption.R),
       middle(state().box(a).Caption.R) + QPoint(64, 31));
  EXPECT_EQ(state().box(a).Frame.X1, 120);
  EXPECT_EQ(state().box(a).Frame.Y1, 90);
  EXPECT_EQ(state().box(b).Frame.X1, 240);
  EXPECT_EQ(control->UndoCount(), undo + 1);
  EXPECT_EQ(changed, changes + 1);
  EXPECT_EQ(st().Mode, EditMode::Idle);
  screenshot(*control, "edit_after_move");

  // Shift+click adds a box to the selection; dragging a selected box moves the selection.
  EXPECT_TRUE(state().box(a).Selected);
  press(Qt::LeftButton, middle(state().box(b).Caption.R), Qt::ShiftModifier);
  release(Qt::LeftButton, middle(state().box(b).Caption.R), Qt::ShiftModifier);
  EXPECT_TRUE(state().box(a).Selected && state().box(b).Selected);
  drag(Qt::LeftButton, view(150, 120), view(180, 120));  // a's margin
  EXPECT_EQ(state().box(a).Frame.X1, 150);
  EXPECT_EQ(state().box(b).Frame.X1, 270);
  EXPECT_EQ(control->UndoCount(), undo + 2);

  // Shift+click on a selected box takes it out; a press on empty board clears the selection.
  press(Qt::LeftButton, middle(state().box(b).Caption.R), Qt::ShiftModifier);
  release(Qt::LeftButton, middle(state().box(b).Caption.R), Qt::ShiftModifier);
  EXPECT_FALSE(state().box(b).Selected);
  // Shift alone holds a drag: the box does not follow.
  press(Qt::LeftButton, middle(state().box(a).Caption.R));
  move(middle(state().box(a).Caption.R) + QPoint(90, 0), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(state().box(a).Frame.X1, 150);
  release(Qt::LeftButton, middle(state().box(a).Caption.R));
}

TEST_F(Gestures, ASelectionMovedInOneStepAtTheReleaseMovesWhole) {
  const int32_t a = place(kNegateId, 60, 60);
  const int32_t b = place(kNegateId, 240, 60);
  state().box(a).Selected = state().box(b).Selected = true;
  // No move gets through before the release (as when moves are dropped by the throttle).
  const QPoint from = middle(state().box(a).Caption.R);
  press(Qt::LeftButton, from);
  release(Qt::LeftButton, from + QPoint(60, 30));
  EXPECT_EQ(state().box(a).Frame.X1, 120);
  EXPECT_EQ(state().box(a).Frame.Y1, 90);
  EXPECT_EQ(state().box(b).Frame.X1, 300) << "the other selected box keeps its place beside it";
  EXPECT_EQ(state().box(b).Frame.Y1, 90);
}

TEST_F(Gestures, TheRubberBandSelectsExactlyTheBoxesItTouches) {
  const int32_t a = place(kNegateId, 60, 60);
  const int32_t b = place(kNegateId, 240, 60);
  const int32_t c = place(kNegateId, 60, 240);
  const int32_t undo = control->UndoCount();
  state().box(c).Selected = true;
  for (auto [from, to] : {std::pair{view(40, 40), view(200, 130)},
                          std::pair{view(200, 130), view(40, 40)}}) {
    drag(Qt::RightButton, from, to);
    EXPECT_TRUE(state().box(a).Selected);
    EXPECT_FALSE(state().box(b).Selected);
    EXPECT_FALSE(state().box(c).Selected);
  }
  // Touching a corner is enough.
  drag(Qt::RightButton, view(40, 40), view(240, 60));
  EXPECT_TRUE(state().box(a).Selected && state().box(b).Selected);
  EXPECT_EQ(control->UndoCount(), undo);  // selecting is no change
}

TEST_F(Gestures, PanningMovesTheViewNotTheBoxes) {
  const int32_t a = place(kNegateId, 60, 60);
  const int changes = changed;
  drag(Qt::LeftButton, QPoint(300, 300), QPoint(364, 331));
  EXPECT_EQ(state().ScrollH, 60);
  EXPECT_EQ(state().ScrollV, 30);
  EXPECT_EQ(state().box(a).Frame.X1, 60);
  EXPECT_EQ(changed, changes + 1);
  // A pan that ends where it started changes nothing.
  drag(Qt::LeftButton, QPoint(300, 300), QPoint(305, 300));
  EXPECT_EQ(changed, changes + 1);
  // A middle press does nothing.
  drag(Qt::MiddleButton, QPoint(300, 300), QPoint(400, 300));
  EXPECT_EQ(state().ScrollH, 60);
}

TEST_F(Gestures, BoxButtonsActWhereTheButtonIsReleased) {
  const int32_t a = place(kThresholdId, 60, 60);
  const int32_t b = place(kNegateId, 240, 60);
  const int32_t undo = control->UndoCount();

  // The lamp switches the box off; the close button pops up again when released elsewhere.
  press(Qt::LeftButton, middle(state().box(a).EnableSwitch));
  release(Qt::LeftButton, middle(state().box(a).EnableSwitch));
  EXPECT_FALSE(state().box(a).Enabled());
  EXPECT_EQ(control->UndoCount(), undo + 1);
  press(Qt::LeftButton, middle(state().box(a).CloseButton));
  EXPECT_TRUE(state().box(a).CloseButton.Pressed);
  release(Qt::LeftButton, view(400, 300));
  EXPECT_FALSE(state().box(a).CloseButton.Pressed);
  EXPECT_EQ(state().BoxCount(), 2);

  // A release on another box's close button deletes that box.
  press(Qt::LeftButton, middle(state().box(a).CloseButton));
  release(Qt::LeftButton, middle(state().box(b).CloseButton));
  ASSERT_EQ(state().BoxCount(), 1);
  EXPECT_EQ(state().box(1).FunID, kThresholdId);
  EXPECT_EQ(control->UndoCount(), undo + 2);
}

TEST_F(Gestures, TheCornerBetweenTheScrollBarsResizesTheHostWindow) {
  QWidget host;
  host.resize(700, 450);
  control->setParent(&host);
  control->setGeometry(10, 10, 640, 400);
  host.show();
  const auto hoverControl = [&](QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(control.get(), &e);
    return control->cursor().shape();
  };
  EXPECT_EQ(hoverControl(QPoint(637, 397)), Qt::SizeFDiagCursor);
  EXPECT_EQ(hoverControl(QPoint(1, 200)), Qt::ArrowCursor);
  host.showMaximized();
  EXPECT_EQ(hoverControl(QPoint(637, 397)), Qt::ArrowCursor);  // only a normal window
  control->setParent(nullptr);
}

}  // namespace
}  // namespace board::edit::test
