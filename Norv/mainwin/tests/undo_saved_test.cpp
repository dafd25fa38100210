// Edit > Undo and the workspace's saved state as the user meets them: boxes moved and dropped with
// the mouse, File > Save and Edit > Undo from the menu, and the workspace window closed by its
// close box. Where the board no longer equals its file, the caption keeps its "*" and closing
// asks whether to save; Cancel keeps the window and the board, No closes it.
#include <QMimeData>
#include <QMouseEvent>

#include "board/view/zkBoard.h"
#include "docs/workspace_window.h"
#include "platform/messages.h"
#include "platform/qt/pump_hook.h"
#include "platform/qt/testing/drag_drop.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using norvalis::testing::readFile;

// The program's own message pump and a clock that moves 100 ms at every reading, so that no drag
// move on the board is held back.
class UndoAndSaved : public MainWindowTest {
 protected:
  UndoAndSaved()
      : previousPump_(plat::setPumpHook(plat::qt::qtPumpHook())),
        previousClock_(plat::setClockSource([this] { return now_ += 100; })) {}
  ~UndoAndSaved() override {
    plat::setClockSource(previousClock_);
    plat::setPumpHook(std::move(previousPump_));
  }

  board::view::zkBoard& control() { return window->WorkspaceWindow()->zkBoard1(); }
  board::Board& state() { return control().State(); }
  QWidget* surface() { return control().picView(); }
  QPoint view(int32_t x, int32_t y) { return {x + state().ScrollH, y + state().ScrollV}; }

  // Box k taken by its caption and put down two grid steps further right.
  void moveBox(int32_t k) {
    const auto& r = state().box(k).Caption.R;
    const QPoint from = view((r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2);
    QTest::mousePress(surface(), Qt::LeftButton, {}, from);
    for (const QPoint step : {QPoint(15, 0), QPoint(30, 0)}) {
      QMouseEvent e(QEvent::MouseMove, from + step, surface()->mapToGlobal(from + step), Qt::NoButton, Qt::LeftButton,
                    {});
      QApplication::sendEvent(surface(), &e);
    }
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, from + QPoint(30, 0));
  }
  // A processor dragged from the project tree onto an empty place of the board.
  void drop(const char* funId, int32_t x, int32_t y) {
    QMimeData data;
    data.setText(funId);
    EXPECT_TRUE(plat::qt::testing::dragTo(surface(), data, view(x, y), true)) << "the board takes " << funId;
  }
  void menu(const char* item) {
    QApplication::setActiveWindow(window.get());
    control().setFocus();
    QApplication::processEvents();
    window->Item(item)->trigger();
    QApplication::processEvents();
  }
  // The workspace window's close box, answered with `answer`; the questions it asked.
  std::vector<std::string> closeAnswering(int answer) {
    messages.boxes.clear();
    messages.answerWith(answer);
    window->WorkspaceWindow()->parentWidget()->close();
    QApplication::processEvents();
    return messages.texts();
  }

 private:
  plat::PumpHook previousPump_;
  uint32_t now_ = 1000;
  plat::ClockSource previousClock_;
};

TEST_F(UndoAndSaved, AStateUndoneAndOverwrittenIsNotTakenForTheSavedOne) {
  const std::string path = writeWorkspace(data, "w.zkp");
  window->OpenWorkspace(path);
  ASSERT_EQ(window->WorkspaceWindow()->Caption(), "w.zkp");
  moveBox(2);  // A
  menu("mnuFileSave");
  ASSERT_EQ(window->WorkspaceWindow()->Caption(), "w.zkp");
  const std::string saved = readFile(path);
  const int32_t savedX = state().box(2).Frame.X1;
  menu("mnuEditUndo");
  ASSERT_EQ(window->WorkspaceWindow()->Caption(), "w.zkp*");
  moveBox(1);  // B
  moveBox(1);  // C
  menu("mnuEditUndo");
  const int32_t heldX = state().box(1).Frame.X1;
  EXPECT_NE(state().box(2).Frame.X1, savedX) << "the board holds B, the file A";
  EXPECT_FALSE(window->WorkspaceWindow()->Saved());
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "w.zkp*");

  EXPECT_EQ(closeAnswering(plat::IDCANCEL), std::vector<std::string>{"Soll die Datei 'w.zkp' gespeichert werden?"});
  ASSERT_NE(window->WorkspaceWindow(), nullptr) << "Cancel keeps the window";
  EXPECT_EQ(state().box(1).Frame.X1, heldX);
  EXPECT_EQ(closeAnswering(plat::IDNO).size(), 1u);
  EXPECT_EQ(window->WorkspaceWindow(), nullptr);
  EXPECT_EQ(readFile(path), saved);
}

TEST_F(UndoAndSaved, AnEmptyWorkspaceWithABoxAddedIsNotTakenForItsFile) {
  const std::string path = writeWorkspace(data, "leer.zkp", {});
  window->OpenWorkspace(path);
  ASSERT_EQ(window->WorkspaceWindow()->Caption(), "leer.zkp");
  ASSERT_EQ(state().BoxCount(), 0);
  drop(kSourceId, 60, 60);     // B
  drop(kNegateId, 270, 60);    // C
  ASSERT_EQ(state().BoxCount(), 2);
  menu("mnuEditUndo");
  EXPECT_EQ(state().BoxCount(), 1);
  EXPECT_FALSE(window->WorkspaceWindow()->Saved());
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "leer.zkp*");

  EXPECT_EQ(closeAnswering(plat::IDCANCEL), std::vector<std::string>{"Soll die Datei 'leer.zkp' gespeichert werden?"});
  ASSERT_NE(window->WorkspaceWindow(), nullptr);
  EXPECT_EQ(state().BoxCount(), 1);
  EXPECT_EQ(closeAnswering(plat::IDNO).size(), 1u);
  EXPECT_EQ(window->WorkspaceWindow(), nullptr);
}

}  // namespace
}  // namespace mainwin::test
