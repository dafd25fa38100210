// zkSpinButton, zkTimer, zkButton and zkMouseWheel.
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>
#include <QTest>

#include "Steuflor/zkButton.h"
#include "Steuflor/zkMouseWheel.h"
#include "Steuflor/zkSpinButton.h"
#include "platform/automation_error.h"
#include "Steuflor/zkTimer.h"
#include "platform/qt/testing/wait.h"
#include "support.h"

namespace {

using namespace steuflor::testing;

TEST(SpinButton, TypingMovesTheValueInRangeAndLeavingCorrectsTheText) {
  app();
  QWidget form;
  auto* spin = new zkSpinButton(&form);
  auto* other = new QLineEdit(&form);
  spin->InitProperties();
  spin->resize(100, 24);
  form.show();
  int changes = 0;
  spin->Change = [&] { ++changes; };
  struct Case {
    const char* typed;
    int32_t valueWhileTyping;
    const char* textAfterLeaving;
    int32_t valueAfterLeaving;
  };
  // The words for an infinity and for no number are no numbers: leaving gives the value back.
  const Case cases[] = {{"7", 7, "7", 7},      {"12", 7, "10", 10},  {"-3", 10, "0", 0},
                        {"abc", 0, "0", 0},    {"007", 7, "7", 7},   {"inf", 7, "7", 7},
                        {"-inf", 7, "7", 7},   {"nan", 7, "7", 7}};
  for (const Case& c : cases) {
    spin->Text1()->setFocus();
    spin->Text1()->setText(c.typed);
    EXPECT_EQ(spin->Value(), c.valueWhileTyping) << c.typed;
    other->setFocus();
    QApplication::processEvents();
    if (!spin->Text1()->hasFocus()) {
      QFocusEvent out(QEvent::FocusOut);
      QApplication::sendEvent(spin->Text1(), &out);
    }
    EXPECT_EQ(spin->Text1()->text().toStdString(), c.textAfterLeaving) << c.typed;
    EXPECT_EQ(spin->Value(), c.valueAfterLeaving) << c.typed;
  }
  EXPECT_EQ(changes, 4);  // 7, 10, 0, 7: each change of Value once
  // "nan" typed into a range that reaches the smallest 32-bit number moves nothing either.
  spin->Min(INT32_MIN);
  spin->Text1()->setText("nan");
  EXPECT_EQ(spin->Value(), 7);
  spin->Min(0);
  spin->UpButton()->click();
  EXPECT_EQ(spin->Value(), 8);
  EXPECT_EQ(spin->Text1()->geometry(), QRect(2, 3, 100 - 6 - spin->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 19));
}

TEST(Timer, TicksWhileEnabledWithAnInterval) {
  app();
  QWidget form;
  auto* timer = new zkTimer(&form);
  timer->InitProperties();
  int ticks = 0;
  timer->Timer = [&] { ++ticks; };
  plat::qt::testing::waitPast(30);
  EXPECT_EQ(ticks, 0);  // a new timer (interval 0) is silent
  timer->Enabled(false);
  timer->Interval(5);
  plat::qt::testing::waitPast(30);
  EXPECT_EQ(ticks, 0);
  timer->Enabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
  zkPropertyBag bag;
  zkTimer fresh;
  fresh.WriteProperties(bag);
  EXPECT_TRUE(bag.Values().empty());
  fresh.resize(100, 100);
  fresh.show();
  EXPECT_EQ(fresh.size(), QSize(32, 32));
}

TEST(Button, SmallestSizeAndTheHoverLayout) {
  app();
  QWidget form;
  auto* button = new zkButton(&form);
  button->InitProperties();
  button->ResizeTwips(30, 25);
  EXPECT_EQ(button->SizeTwips(), QSizeF(40, 40));
  EXPECT_EQ(button->ButtonTwips(), QRectF(20, 20, 5, 5));
  button->ResizeTwips(1485, 375);
  form.resize(300, 200);
  form.show();
  // The pointer comes from outside the button, wherever an earlier test left it.
  QTest::mouseMove(&form, button->geometry().bottomRight() + QPoint(20, 20));
  QTest::mouseMove(button->Command1(), {10, 5});
  EXPECT_EQ(button->ButtonTwips(), QRectF(5, 5, 1475, 365));
  EXPECT_EQ(button->Frame1()->frameStyle(), QFrame::NoFrame);
  button->Animation(false);
  EXPECT_EQ(button->ButtonTwips(), QRectF(0, 0, 1485, 375));
  int clicks = 0;
  button->Click = [&] { ++clicks; };
  button->Value(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->Caption(), "Button_ZK");
}

// The cancel flag: Escape clicks the button wherever the focus is in its window.
TEST(Button, CancelButtonAnswersEscape) {
  app();
  QWidget form;
  auto* button = new zkButton(&form);
  auto* edit = new QLineEdit(&form);
  edit->move(0, 40);
  button->InitProperties();
  int clicks = 0;
  button->Click = [&] { ++clicks; };
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(clicks, 0);
  button->Cancel(true);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(clicks, 1);

  zkPropertyBag bag;  // kept through the form's property bag
  button->WriteProperties(bag);
  zkButton loaded;
  loaded.ReadProperties(bag);
  EXPECT_TRUE(loaded.Cancel());
  button->Cancel(false);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(clicks, 1);
}

// A stored value of the wrong kind ends the read at its key with the error for the container:
// the keys before it are taken, the keys after it keep the control's current values.
TEST(Button, ReadingStopsAtTheFirstKeyOfTheWrongKind) {
  app();
  struct Row {
    const char* key;
    QVariant value;
    int32_t error;
  };
  const Row rows[] = {
      {"RightToLeft", QString("vielleicht"), 13},
      {"DownPicture", 5, 13},
      {"FontSize", QString("gross"), 13},
      {"MousePointer", 40000, 6},
      {"ToolTipText", QImage(2, 2, QImage::Format_RGB32), 13},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    zkPropertyBag bag;
    bag.WriteProperty("Default", true, false);
    bag.WriteProperty(row.key, row.value);
    bag.WriteProperty("Caption", "Gelesen", "Button");
    zkButton button;
    button.InitProperties();
    try {
      button.ReadProperties(bag);
      ADD_FAILURE() << "the read went on past the key";
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.number(), row.error);
    }
    EXPECT_TRUE(button.Default()) << "a key before it is taken";
    EXPECT_EQ(button.Caption(), "Button_ZK") << "a key after it keeps its value";
  }

  // Numbers stored as texts and truth values stored as numbers are of the key's kind.
  zkPropertyBag bag;
  bag.WriteProperty("Enabled", 0);
  bag.WriteProperty("FontSize", QString("12"));
  bag.WriteProperty("Caption", 42);
  zkButton button;
  button.ReadProperties(bag);
  EXPECT_FALSE(button.Command1()->isEnabled());
  EXPECT_EQ(button.FontSize(), 12.0f);
  EXPECT_EQ(button.Caption(), "42");

  // A colour is read stored either way round; beyond both 32-bit ranges it overflows.
  const struct {
    QVariant stored;
    int32_t error;
  } colours[] = {{-2147483643, 0}, {2147483653.0, 0}, {4294967296.0, 6}, {-2147483649.0, 6}};
  for (const auto& c : colours) {
    SCOPED_TRACE(c.stored.toString().toStdString());
    zkPropertyBag colour;
    colour.WriteProperty("BackColor", c.stored);
    zkButton coloured;
    int32_t error = 0;
    try {
      coloured.ReadProperties(colour);
    } catch (const plat::AutomationError& e) {
      error = e.number();
    }
    EXPECT_EQ(error, c.error);
    if (c.error == 0) {
      EXPECT_EQ(coloured.BackColor(), 0x80000005u);
    }
  }
}

TEST(MouseWheel, ScrollsScrollBarsAndHandsTheTurnToTheOwner) {
  app();
  QWidget form;
  auto* wheel = new zkMouseWheel(&form);
  auto* bar = new QScrollBar(Qt::Vertical, &form);
  bar->setRange(0, 100);
  wheel->Scroll(bar, -120, 3);
  EXPECT_EQ(bar->value(), 3);
  wheel->Scroll(bar, 0);  // 0 scrolls down too
  EXPECT_EQ(bar->value(), 4);
  wheel->Scroll(bar, 120, 1, true);
  EXPECT_EQ(bar->value(), 0);

  wheel->ReadProperties(zkPropertyBag());
  wheel->AutoMode(iwActiveControl);
  bar->setFocusPolicy(Qt::StrongFocus);
  form.show();
  bar->setFocus();
  wheel->ScrollLines();
  std::vector<int> deltas;
  wheel->WheelTurn = [&](int16_t& d, int16_t&, int16_t&, float&, float&, bool& cancel) {
    deltas.push_back(d);
    cancel = d > 0;
  };
  wheel->RaiseWheelTurn(static_cast<int16_t>(0xFF88), 0, 0, QPoint());
  wheel->RaiseWheelTurn(120, 0, 0, QPoint());  // cancelled: no scrolling
  EXPECT_EQ(deltas, (std::vector<int>{-120, 120}));
  EXPECT_EQ(bar->value(), QApplication::wheelScrollLines());
}

// A new control scrolls in its automatic mode without its lines asked for first: by the system's.
TEST(MouseWheel, AutomaticModeOfANewControlScrollsByTheSystemsLines) {
  app();
  QWidget form;
  form.resize(300, 200);
  auto* label = new QLabel("Merkmal", &form);
  label->setGeometry(10, 10, 100, 30);
  auto* bar = new QScrollBar(Qt::Vertical, &form);
  bar->setGeometry(270, 0, 20, 200);
  bar->setRange(0, 100);
  bar->setFocusPolicy(Qt::StrongFocus);
  auto* wheel = new zkMouseWheel(&form);
  wheel->InitProperties();
  zkPropertyBag bag;
  wheel->WriteProperties(bag);
  wheel->ReadProperties(bag);
  wheel->AutoMode(iwActiveControl);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  bar->setFocus();
  const QPoint at(40, 20);  // on the label, which does not scroll
  QWheelEvent turn(at, form.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(form.windowHandle(), &turn);
  ASSERT_GT(QApplication::wheelScrollLines(), 0);
  EXPECT_EQ(bar->value(), QApplication::wheelScrollLines());
}

// One turn over a label inside a panel: the window hands it to the label and on to the panel and
// the form, and the owner hears of it once.
TEST(MouseWheel, OneTurnIsOneEvent) {
  app();
  QWidget form;
  form.resize(300, 200);
  auto* panel = new QFrame(&form);
  panel->setGeometry(20, 20, 200, 120);
  auto* label = new QLabel("Merkmal", panel);
  label->setGeometry(10, 10, 100, 30);
  auto* wheel = new zkMouseWheel(&form);
  wheel->ReadProperties(zkPropertyBag());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  std::vector<std::pair<int, QPointF>> turns;
  wheel->WheelTurn = [&](int16_t& d, int16_t&, int16_t&, float& x, float& y, bool&) {
    turns.emplace_back(d, QPointF(x, y));
  };
  const QPoint at(40, 40);  // on the label
  QWheelEvent turn(at, form.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(form.windowHandle(), &turn);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0].first, -120);
  EXPECT_EQ(turns[0].second, QPointF(40, 40));
}

// Only the vertical wheel turns: a sideways tilt raises nothing and scrolls nothing, while a turn
// with Alt held, which the X11 platform hands on as sideways, is still the vertical wheel's.
TEST(MouseWheel, ASidewaysTiltIsNoTurn) {
  app();
  QWidget form;
  form.resize(300, 200);
  auto* label = new QLabel("Merkmal", &form);
  label->setGeometry(10, 10, 100, 30);
  auto* bar = new QScrollBar(Qt::Vertical, &form);
  bar->setGeometry(270, 0, 20, 200);
  bar->setRange(0, 100);
  bar->setFocusPolicy(Qt::StrongFocus);
  auto* wheel = new zkMouseWheel(&form);
  wheel->ReadProperties(zkPropertyBag());
  wheel->AutoMode(iwActiveControl);
  wheel->ScrollLines();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  bar->setFocus();
  std::vector<std::pair<int, int>> turns;  // delta, shift
  wheel->WheelTurn = [&](int16_t& d, int16_t&, int16_t& s, float&, float&, bool&) { turns.emplace_back(d, s); };
  const struct {
    const char* name;
    QPoint angle;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::pair<int, int>> turns;
  } cases[] = {
      {"tilted right", {-120, 0}, Qt::NoModifier, {}},
      {"tilted left with Shift", {120, 0}, Qt::ShiftModifier, {}},
      {"turned towards the user with Alt, handed on as sideways", {-120, 0}, Qt::AltModifier, {{-120, 4}}},
      {"turned towards the user", {0, -120}, Qt::NoModifier, {{-120, 0}}},
      // A turn beyond the 16 bits of a delta keeps its direction.
      {"turned far away from the user", {0, 40000}, Qt::NoModifier, {{32767, 0}}},
      {"turned far towards the user", {0, -40000}, Qt::NoModifier, {{-32768, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    turns.clear();
    bar->setValue(50);
    const QPoint at(40, 20);  // on the label, away from the bar
    QWheelEvent turn(at, form.mapToGlobal(at), QPoint(), c.angle, Qt::NoButton, c.modifiers, Qt::NoScrollPhase,
                     false);
    QCoreApplication::sendEvent(form.windowHandle(), &turn);
    EXPECT_EQ(turns, c.turns);
    // Up for a turn away from the user, down for one towards the user.
    const int lines = QApplication::wheelScrollLines();
    EXPECT_EQ(bar->value(), c.turns.empty() ? 50 : c.turns[0].first > 0 ? 50 - lines : 50 + lines) << "lines scrolled";
  }
}

}  // namespace
