// Window messages of widgets and message windows, and zkWindowProc with its size limits.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "Ostrakit/zkWindowProc.h"
#include "gui_support.h"
#include "platform/testing/recording_window.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;

using plat::testing::RecordingWindow;
using plat::testing::Seen;

// A widget that answers the messages sent to it with their number and records them.
class MessageWidget : public QWidget {
 public:
  std::vector<Seen> seen;
  bool event(QEvent* e) override {
    if (e->type() == zkMessageEvent::eventType()) {
      auto* m = static_cast<zkMessageEvent*>(e);
      seen.push_back({m->msg, m->wParam, m->lParam});
      m->result = static_cast<LRESULT>(m->msg);
      return true;
    }
    return QWidget::event(e);
  }
};

TEST(WindowProc, ModifiesCancelsAndSwitchesOffInsideTheHandler) {
  RecordingWindow w;
  zkWindowProc proc;
  proc.hwnd(w.hwnd);
  EXPECT_FALSE(proc.IsSubclassing());  // a new instance is off
  proc.Enabled(true);
  proc.AddMsg(1045);
  proc.AddMsg(1045);
  EXPECT_EQ(proc.RegisteredMessages().Count(), 1);

  int events = 0;
  proc.message = [&](HWND, UINT&, WPARAM& wp, LPARAM& lp, bool& cancel) {
    ++events;
    if (wp == 1) lp = 99;
    if (wp == 2) cancel = true;
    if (wp == 3) proc.Enabled(false);
  };
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1045, 1, 5), 7);
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1045, 2, 5), 0);
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1000, 0, 0), 7);  // not registered: no event
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1045, 3, 5), 0);  // switched off inside: swallowed
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1045, 4, 5), 7);  // then straight to the own procedure
  EXPECT_EQ(events, 3);
  EXPECT_EQ(w.seen, (std::vector<Seen>{{1045, 1, 99}, {1000, 0, 0}, {1045, 4, 5}}));
}

TEST(WindowProc, MinimumSizeMessageSetsTheLimitsAndOtherMessagesStillRaiseTheirEvents) {
  ot::app();
  MessageWidget form;
  form.resize(200, 100);
  zkWindowProc proc;
  proc.hwnd(&form);
  proc.Enabled(true);
  proc.AddMsg(1050);
  int events = 0;
  proc.message = [&](HWND, UINT&, WPARAM&, LPARAM&, bool&) { ++events; };

  proc.SetMinMaxInfo(640, 400);
  form.show();
  EXPECT_EQ(form.minimumSize(), QSize(640, 400));
  EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));  // system's values kept
  EXPECT_EQ(SendMessage(&form, 1050, 0, 0), 1050);
  EXPECT_EQ(events, 1) << "a registered message raises its event while limits are set";
  const int sizeMessages = events;
  form.resize(100, 50);  // the size message is answered by the limits, without an event
  EXPECT_EQ(events, sizeMessages);

  proc.SetMinMaxInfo();
  EXPECT_FALSE(proc.RegisteredMessages().Exists("36"));
  EXPECT_EQ(SendMessage(&form, 1050, 0, 0), 1050);
  EXPECT_EQ(events, sizeMessages + 1);
}

TEST(WindowMessages, WidgetEventsBecomeMessagesThatCanBeChangedOrCancelled) {
  ot::app();
  MessageWidget form;
  zkWindowProc proc;
  proc.hwnd(&form);
  proc.Enabled(true);
  for (int32_t m : {int32_t(WM_SHOWWINDOW), int32_t(WM_CLOSE), 1045}) proc.AddMsg(m);
  std::vector<Seen> events;
  proc.message = [&](HWND, UINT& m, WPARAM& wp, LPARAM& lp, bool& cancel) {
    events.push_back({m, wp, lp});
    if (m == WM_CLOSE) cancel = true;
    if (m == 1045) lp = 42;
  };
  form.show();
  EXPECT_FALSE(form.close());  // WM_CLOSE cancelled: the window stays open
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(SendMessage(&form, 1045, 1, 2), 1045);
  EXPECT_EQ(form.seen, (std::vector<Seen>{{1045, 1, 42}}));
  EXPECT_EQ(events, (std::vector<Seen>{{WM_SHOWWINDOW, 1, 0}, {WM_CLOSE, 0, 0}, {1045, 1, 2}}));

  proc.Enabled(false);  // the widget's own handling is back
  EXPECT_TRUE(form.close());
}
// The wheel message holds a turn's delta in 16 bits: a turn beyond them keeps its direction (40000
// wrapped to -25536, a turn towards the user).
TEST(WindowMessages, AWheelTurnBeyondSixteenBitsKeepsItsDirection) {
  ot::app();
  QWidget form;
  const struct {
    QPoint angle;
    int16_t delta;
  } cases[] = {{{0, 120}, 120}, {{0, -120}, -120}, {{0, 40000}, 32767}, {{0, -40000}, -32768}, {{70000, 0}, 32767}};
  for (const auto& c : cases) {
    QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), c.angle, Qt::NoButton, Qt::ShiftModifier,
                     Qt::NoScrollPhase, false);
    const std::vector<TranslatedMessage> messages = messagesOf(&form, &turn);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].msg, WM_MOUSEWHEEL);
    EXPECT_EQ(HIWORD_S(static_cast<intptr_t>(messages[0].wParam)), c.delta) << c.angle.x() << "," << c.angle.y();
    EXPECT_EQ(LOWORD_S(static_cast<intptr_t>(messages[0].wParam)), MK_SHIFT);
  }
}

// An instance that outlives its window leaves a stale entry; a new window at the same address can
// be watched all the same, and the old instance's end does not remove the new entry.
TEST(WindowProc, NewWindowAtTheAddressOfADestroyedOneCanBeWatched) {
  ot::app();
  alignas(MessageWidget) unsigned char place[sizeof(MessageWidget)];
  auto* gone = new (place) MessageWidget;
  auto old = std::make_unique<zkWindowProc>();
  old->hwnd(gone);
  old->Enabled(true);
  gone->~MessageWidget();

  auto* form = new (place) MessageWidget;
  zkWindowProc proc;
  proc.hwnd(form);
  proc.Enabled(true);
  proc.AddMsg(1045);
  int events = 0;
  proc.message = [&](HWND, UINT&, WPARAM&, LPARAM&, bool&) { ++events; };
  EXPECT_EQ(SendMessage(form, 1045, 0, 0), 1045);
  EXPECT_EQ(events, 1);
  old.reset();
  EXPECT_EQ(SendMessage(form, 1045, 0, 0), 1045);
  EXPECT_EQ(events, 2);
  proc.Enabled(false);
  form->~MessageWidget();
}

}  // namespace
