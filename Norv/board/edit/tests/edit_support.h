#pragma once
// Fixtures of the board editing tests: a shown board control with its editor, a clock that lets
// every drag move through, mouse events on the drawing surface, and drivers for the menus and
// dialogs that open modally.
#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "board/edit/editor.h"
#include "platform/messages.h"
#include "test_support.h"

namespace board::edit::test {

using namespace board::view::test;

class EditorTest : public BoardControlTest {
 protected:
  EditorTest() : editor(AttachEditor(*control)) {
    // Each reading of the clock is 100 ms after the one before, so no drag move is throttled.
    previousClock = plat::setClockSource([this] { return now += 100; });
  }
  ~EditorTest() override { plat::setClockSource(previousClock); }

  QWidget* surface() { return control->picView(); }
  EditingState& st() { return editor.Editing(); }

  // A box of the function with its top-left corner at the board point (x, y), committed.
  int32_t place(const char* funId, int32_t x, int32_t y) {
    control->Proz_Add(funId);
    pbProcessor& box = state().Boxes.back();
    box.Frame.X1 = x;
    box.Frame.Y1 = y;
    control->UserControl_Show();
    control->Commit();
    return state().BoxCount();
  }
  // The view point of a board point, and of the middle of a rectangle.
  QPoint view(int32_t x, int32_t y) { return {x + state().ScrollH, y + state().ScrollV}; }
  QPoint middle(const pbRect& r) { return view((r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2); }
  QPoint middle(const pbRectShort& r) { return view((r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2); }

  void press(Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers m = {}) {
    QTest::mousePress(surface(), b, m, at);
  }
  // A move with `held` buttons down (none: hovering).
  void move(QPoint at, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers m = {}) {
    QMouseEvent e(QEvent::MouseMove, at, surface()->mapToGlobal(at), Qt::NoButton, held, m);
    QApplication::sendEvent(surface(), &e);
  }
  void release(Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers m = {}) {
    QTest::mouseRelease(surface(), b, m, at);
  }
  // Press, move in two steps and release.
  void drag(Qt::MouseButton b, QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
    press(b, from, m);
    move((from + to) / 2, b, m);
    move(to, b, m);
    release(b, to, m);
  }

  // A rubber line from output pin 1 of box `from` to input pin 1 of box `to`.
  void wire(int32_t from, int32_t to) {
    drag(Qt::LeftButton, middle(state().box(from).OutPin(1).R), middle(state().box(to).InPin(1).R));
  }

  // Runs `act` on the next popup menu, then closes it.
  void whenMenu(std::function<void(QMenu*)> act) {
    QTimer::singleShot(0, [act] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      act(menu);
      menu->close();
    });
  }
  static QAction* entry(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
      if (a->text() == caption) return a;
    ADD_FAILURE() << "no entry " << caption.toStdString();
    return nullptr;
  }
  // Answers the next modal input dialog with the text, or cancels it.
  void whenInput(std::optional<QString> answer) {
    QTimer::singleShot(0, [answer] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (answer) {
        dialog->setTextValue(*answer);
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
  }

  Editor& editor;
  uint32_t now = 1000;
  plat::ClockSource previousClock;
};

}  // namespace board::edit::test
