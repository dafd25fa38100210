#pragma once
// A tip over a window that covers a screen's free area, shown for a text with the screen's
// pointer at a given place: what the tests of the tip's place share.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <string>

#include "Ostrakit/zkToolTip.h"

namespace ostrakit::testing {

class TipOnScreen {
 public:
  explicit TipOnScreen(const QScreen& screen) : area(screen.availableGeometry()) {
    view_.setGeometry(area);
    view_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view_));
    tip_.Init(TTS_ALWAYSTIP);
    tip_.DelayTime(TTDT_INITIAL, 0);
    tip_.MaxTipWidth(32767);
    tip_.AddTTRectCB(&view_, 0, 0, area.width(), area.height(), TTF_ABSOLUTE, 1);
    tip_.NeedText = [this](int32_t, std::string& t) { t = text_; };
    label = qobject_cast<QLabel*>(tip_.hwnd());
  }
  ~TipOnScreen() { QCursor::setPos(cursorWas_); }

  // The tip's window once shown for `text` with the pointer at `pointer` (on the screen): the
  // pointer goes there, and the view gets the move.
  QRect shownFor(const std::string& text, QPoint pointer) {
    text_ = text;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view_, &leave);
    QCursor::setPos(pointer);
    QApplication::processEvents();
    const QPoint local = view_.mapFromGlobal(pointer);
    QMouseEvent move(QEvent::MouseMove, local, pointer, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view_, &move);
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->isVisible(); }, 1000));
    return label->geometry();
  }

  const QRect area;
  QLabel* label = nullptr;

 private:
  QPoint cursorWas_ = QCursor::pos();
  QWidget view_;
  zkToolTip tip_;
  std::string text_;
};

}  // namespace ostrakit::testing
