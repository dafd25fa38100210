// Undo and the blue marking of what the undone step had changed.
#include "edit_support.h"
#include "platform/qt/testing/wait.h"

namespace board::edit::test {
namespace {

using Undoing = EditorTest;

const QColor kBlue(8, 175, 255);

TEST_F(Undoing, TheUndoneParameterChangeShowsItsBoxInBlue) {
  const int32_t thr = place(kThresholdId, 60, 60);
  QObject::connect(control.get(), &view::zkBoard::ShowProperty,
                   [](QString&, procdb::VariantArray& v) { v[1] = 7.0; });
  press(Qt::LeftButton, middle(state().box(thr).InfoButton));
  release(Qt::LeftButton, middle(state().box(thr).InfoButton));
  EXPECT_EQ(state().box(thr).Param[1].doubleVal(), 7.0);
  const int32_t undo = control->UndoCount();
  const int changes = changed;

  EXPECT_FALSE(control->Undo());
  EXPECT_EQ(control->UndoCount(), undo - 1);
  EXPECT_EQ(state().box(thr).Param[1].doubleVal(), 128.0);
  EXPECT_EQ(changed, changes + 1);
  const QPoint body = view(state().box(thr).Frame.X1 + 30, state().box(thr).Frame.Y1 + 30);
  screenshot(*control, "edit_undo_blue");
  EXPECT_EQ(pixel(control->Picture(), body.x(), body.y()), kBlue);
  EXPECT_TRUE(editor.BlueMarkingShown());
  plat::qt::testing::waitPast(300);
  EXPECT_FALSE(editor.BlueMarkingShown());
  EXPECT_EQ(pixel(control->Picture(), body.x(), body.y()), QColor(128, 128, 128));
  screenshot(*control, "edit_undo_after");
}

TEST_F(Undoing, AParameterChangedOnlyInLetterCaseMarksTheWorkspaceChangedAndIsOneStep) {
  const int32_t src = place(kSourceId, 60, 60);
  std::string answer = "wfile://\\Bild.BMP";
  QObject::connect(control.get(), &view::zkBoard::ShowProperty,
                   [&answer](QString&, procdb::VariantArray& v) { v[1] = answer; });
  const auto clickInfo = [&] {
    press(Qt::LeftButton, middle(state().box(src).InfoButton));
    release(Qt::LeftButton, middle(state().box(src).InfoButton));
  };
  clickInfo();
  control->setSaved(true);  // as after a save
  const int32_t undo = control->UndoCount();
  const int changes = changed;

  answer = "wfile://\\bild.bmp";
  clickInfo();
  EXPECT_EQ(state().box(src).Param[1].text(), answer);
  EXPECT_FALSE(control->Saved()) << "a close must ask before the change is lost";
  EXPECT_EQ(changed, changes + 1);
  EXPECT_EQ(control->UndoCount(), undo + 1);
  control->Undo();
  EXPECT_EQ(state().box(src).Param[1].text(), "wfile://\\Bild.BMP");

  // A dialog closed without a change is still no step.
  const int32_t steps = control->UndoCount();
  answer = "wfile://\\Bild.BMP";
  clickInfo();
  EXPECT_EQ(control->UndoCount(), steps);
}

TEST_F(Undoing, TheUndoneTypeChangeShowsEveryWireOfItsPinInBlue) {
  const int32_t src = place(kSourceId, 60, 60);
  const int32_t a = place(kNegateId, 240, 60);
  const int32_t b = place(kNegateId, 240, 180);
  wire(src, a);
  wire(src, b);
  whenMenu([](QMenu* menu) { entry(menu, "Byte")->trigger(); });
  press(Qt::RightButton, middle(state().conn(1).Segments[0]));
  release(Qt::RightButton, middle(state().conn(1).Segments[0]));
  ASSERT_EQ(state().conn(2).DataType, 0);

  control->Undo();
  EXPECT_EQ(state().conn(1).DataType, 4);
  for (int32_t n : {1, 2}) {
    const QPoint wire = middle(state().conn(n).Segments[0]);
    EXPECT_EQ(pixel(control->Picture(), wire.x(), wire.y()), kBlue) << n;
  }
  screenshot(*control, "edit_undo_blue_wires");
  editor.tmrBlueProc_Timer();
  const QPoint wire = middle(state().conn(2).Segments[0]);
  EXPECT_NE(pixel(control->Picture(), wire.x(), wire.y()), kBlue);
}

}  // namespace
}  // namespace board::edit::test
