#include "platform/messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace plat;

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received&) const = default;
};

// Each test starts and ends with an empty queue, no hook and the real clock.
class MessageWindows : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    for (HWND h : windows_) DestroyMessageWindow(h);
    reset();
  }
  static void reset() {
    setPumpHook({});
    setClockSource({});
    while (deliverPostedMessage(PM_REMOVE)) {
    }
  }
  HWND recordingWindow(const std::string& caption, std::vector<Received>& log) {
    HWND h = CreateMessageWindow(caption, [&log](HWND w, UINT m, WPARAM wp, LPARAM lp) {
      log.push_back({w, m, wp, lp});
      return static_cast<LRESULT>(m + wp);
    });
    windows_.push_back(h);
    return h;
  }
  std::vector<HWND> windows_;
};

TEST_F(MessageWindows, SendCallsTheProcedureAtOnceAndReturnsItsResult) {
  std::vector<Received> log;
  HWND w = recordingWindow("Norvalis Messages", log);
  EXPECT_EQ(SendMessage(w, WM_USER + 21, 5, -7), static_cast<LRESULT>(WM_USER + 26));
  EXPECT_EQ(log, (std::vector<Received>{{w, WM_USER + 21, 5, -7}}));
  EXPECT_FALSE(hasPendingMessages());
}

TEST_F(MessageWindows, PostedMessagesWaitAndArriveOneByOneInOrder) {
  std::vector<Received> log;
  HWND a = recordingWindow("a", log);
  HWND b = recordingWindow("b", log);
  ASSERT_TRUE(PostMessage(a, 1, 0, 0));
  ASSERT_TRUE(PostMessage(b, 2, 0, 0));
  EXPECT_TRUE(log.empty());

  EXPECT_TRUE(pumpOneMessage(PM_NOREMOVE));  // peeks only
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(pumpOneMessage());
  EXPECT_EQ(log, (std::vector<Received>{{a, 1, 0, 0}}));
  EXPECT_TRUE(pumpOneMessage());
  EXPECT_EQ(log.back(), (Received{b, 2, 0, 0}));
  EXPECT_FALSE(hasPendingMessages());
  EXPECT_FALSE(pumpOneMessage());
}

TEST_F(MessageWindows, UnknownAndDestroyedWindowsGetNothingAndTheirQueuedMessagesAreDropped) {
  std::vector<Received> log;
  HWND gone = recordingWindow("gone", log);
  HWND stays = recordingWindow("stays", log);
  PostMessage(gone, 1, 0, 0);
  PostMessage(stays, 2, 0, 0);
  DestroyMessageWindow(gone);
  DestroyMessageWindow(gone);  // twice is harmless
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(PostMessage(gone, 3, 0, 0));
  EXPECT_EQ(SendMessage(gone, 4, 0, 0), 0);
  while (pumpOneMessage()) {
  }
  EXPECT_EQ(log, (std::vector<Received>{{stays, 2, 0, 0}}));

  HWND fresh = recordingWindow("gone", log);
  EXPECT_NE(fresh, gone);  // handles are not reused
}

TEST_F(MessageWindows, AProcedureMayDestroyItsOwnWindowAndSendNestedMessages) {
  std::vector<Received> log;
  HWND inner = recordingWindow("inner", log);
  auto witness = std::make_shared<int>(42);
  HWND self = nullptr;
  self = CreateMessageWindow("self", [&, witness](HWND h, UINT m, WPARAM, LPARAM) -> LRESULT {
    LRESULT r = SendMessage(inner, m + 1, 0, 0);
    PostMessage(inner, m + 2, 0, 0);
    DestroyMessageWindow(h);
    return r + *witness;  // the procedure's own state is still alive here
  });
  std::weak_ptr<int> watch = witness;
  witness.reset();

  PostMessage(self, 10, 0, 0);
  EXPECT_TRUE(pumpOneMessage());
  EXPECT_FALSE(IsWindow(self));
  EXPECT_TRUE(watch.expired());  // freed once the delivery was over
  EXPECT_TRUE(pumpOneMessage());
  EXPECT_EQ(log, (std::vector<Received>{{inner, 11, 0, 0}, {inner, 12, 0, 0}}));
  EXPECT_EQ(SendMessage(self, 1, 0, 0), 0);
}

TEST_F(MessageWindows, AnInstalledHookHandlesThePumpAndCanDeliverThePostedMessages) {
  std::vector<Received> log;
  HWND w = recordingWindow("w", log);
  PostMessage(w, 7, 0, 0);
  std::vector<unsigned> calls;
  PumpHook previous = setPumpHook([&calls](unsigned option) {
    calls.push_back(option);
    return false;
  });
  EXPECT_FALSE(previous);
  EXPECT_FALSE(pumpOneMessage(PM_REMOVE));
  EXPECT_FALSE(pumpOneMessage(PM_NOREMOVE));
  EXPECT_EQ(calls, (std::vector<unsigned>{PM_REMOVE, PM_NOREMOVE}));
  EXPECT_TRUE(log.empty());

  PumpHook counting = setPumpHook([&calls](unsigned option) {
    calls.push_back(option);
    return deliverPostedMessage(option);
  });
  EXPECT_TRUE(counting);
  EXPECT_TRUE(pumpOneMessage());
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(calls.size(), 3u);

  setPumpHook({});
  PostMessage(w, 8, 0, 0);
  EXPECT_TRUE(pumpOneMessage());
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(MessageWindows, CaptionsFindTheFirstWindowAndFollowRenames) {
  std::vector<Received> log;
  HWND first = recordingWindow("Norvalis Messages", log);
  HWND second = recordingWindow("Norvalis Messages", log);
  EXPECT_EQ(FindWindow("Norvalis Messages"), first);
  EXPECT_EQ(FindWindow("norvalis messages"), nullptr);
  EXPECT_TRUE(SetWindowText(first, "anders"));
  EXPECT_EQ(GetWindowText(first), "anders");
  EXPECT_EQ(FindWindow("Norvalis Messages"), second);
  DestroyMessageWindow(first);
  EXPECT_FALSE(SetWindowText(first, "x"));
  EXPECT_EQ(GetWindowText(first), "");
}

TEST_F(MessageWindows, ReplacedProcedureReceivesAndCanForwardToTheOldOne) {
  std::vector<Received> log;
  HWND w = recordingWindow("sub", log);
  WindowProc old = SetWindowProc(w, nullptr);
  ASSERT_TRUE(old);
  SetWindowProc(w, [&old](HWND h, UINT m, WPARAM wp, LPARAM lp) {
    return m == 7 ? LRESULT(-1) : old(h, m + 1, wp, lp);
  });
  EXPECT_EQ(SendMessage(w, 7, 0, 0), -1);
  EXPECT_EQ(SendMessage(w, 10, 2, 3), 13);
  EXPECT_EQ(log, (std::vector<Received>{{w, 11, 2, 3}}));
  EXPECT_FALSE(SetWindowProc(reinterpret_cast<HWND>(uintptr_t(999999)), old));
}

TEST_F(MessageWindows, ClockCanBeFakedAndIntervalsSurviveTheWrapAround) {
  uint32_t now = 0xFFFFFFF0u;
  ClockSource previous = setClockSource([&now] { return now; });
  EXPECT_FALSE(previous);
  uint32_t start = timeGetTime();
  now += 0x20;  // past 2^32
  EXPECT_EQ(timeGetTime(), 0x10u);
  EXPECT_EQ(timeGetTime() - start, 0x20u);
  EXPECT_TRUE(setClockSource({}));

  // The real clock is the monotonic clock in milliseconds, reduced modulo 2^32.
  auto ms = [] {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  };
  uint32_t before = ms();
  uint32_t t = timeGetTime();
  uint32_t after = ms();
  EXPECT_LE(t - before, after - before);
}

}  // namespace
