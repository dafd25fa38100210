// zkSubClassing: registering, changing, cancelling and switching off inside the handler.
#include <gtest/gtest.h>

#include "Steuflor/zkSubClassing.h"
#include "support.h"
#include "norvalis/testing/errors.h"

namespace {

using namespace steuflor::testing;
using ostrakit::zkWindow;

TEST(SubClassing, RegisteredMessagesAreChangedCancelledAndSwitchedOffInside) {
  app();
  QWidget form;
  RecordingWindow w;
  auto* sc = new zkSubClassing(&form);
  sc->InitProperties();
  std::vector<std::string> changed;
  sc->PropertyChanged = [&](const std::string& name) { changed.push_back(name); };
  sc->hwnd(w.hwnd);
  EXPECT_TRUE(sc->IsSubclassing());
  sc->AddMsg(1045);
  EXPECT_EQ(norvalis::testing::errorOf([&] { sc->AddMsg(1045); }).number(), 457);
  EXPECT_EQ(sc->RegisteredMessages().Count(), 1);

  int events = 0;
  sc->message = [&](HWND, UINT& msg, WPARAM& wp, LPARAM& lp, bool& cancel) {
    ++events;
    if (wp == 1) msg = 1046, lp = 9;  // changed on the way
    if (wp == 2) cancel = true;
    if (wp == 3) sc->Enabled(false);
  };
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1045, 1, 0), 7);
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1045, 2, 0), 0);
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1044, 0, 0), 7);
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1045, 3, 0), 0);  // switched off inside: swallowed
  EXPECT_EQ(plat::SendMessage(w.hwnd, 1045, 4, 0), 7);  // then the own procedure alone
  EXPECT_EQ(events, 3);
  EXPECT_EQ(w.seen, (std::vector<Seen>{{1046, 1, 9}, {1044, 0, 0}, {1045, 4, 0}}));
  EXPECT_EQ(changed, (std::vector<std::string>{"hWnd", "Enabled"}));
}

TEST(SubClassing, MonitorAllNeedsARegisteredNumberAndOneWindowHasOneWatcher) {
  app();
  QWidget form;
  RecordingWindow w;
  auto* first = new zkSubClassing(&form);
  auto* second = new zkSubClassing(&form);
  first->InitProperties();
  second->InitProperties();
  first->hwnd(w.hwnd);
  second->hwnd(w.hwnd);  // the window has its watcher: the second stays without events
  EXPECT_FALSE(second->IsSubclassing());
  int events = 0;
  first->message = [&](HWND, UINT&, WPARAM&, LPARAM&, bool&) { ++events; };
  first->MonitorAll(true);
  plat::SendMessage(w.hwnd, 1, 0, 0);
  EXPECT_EQ(events, 0);
  first->AddMsg(1045);
  plat::SendMessage(w.hwnd, 1, 0, 0);
  plat::SendMessage(w.hwnd, 2, 0, 0);
  EXPECT_EQ(events, 2);
  first->Enabled(true);  // on already: still one event per message
  plat::SendMessage(w.hwnd, 3, 0, 0);
  EXPECT_EQ(events, 3);
  delete first;  // the window gets its own procedure back
  second->Enabled(false);
  EXPECT_EQ(plat::SendMessage(w.hwnd, 4, 0, 0), 7);
}

TEST(SubClassing, HostWindowAtLoadAndNothingAtDesignTime) {
  app();
  QWidget form;
  auto* sc = new zkSubClassing(&form);
  zkPropertyBag bag;
  sc->ReadProperties(bag);  // run mode, hWnd 0: the host form
  EXPECT_EQ(sc->hwnd(), zkWindow(&form));
  EXPECT_TRUE(sc->IsSubclassing());
  EXPECT_FALSE(sc->isVisibleTo(&form));
  sc->AddMsg(ostrakit::WM_CLOSE);
  sc->message = [](HWND, UINT&, WPARAM&, LPARAM&, bool& cancel) { cancel = true; };
  form.show();
  EXPECT_FALSE(form.close());
  sc->WriteProperties(bag);  // saving in run mode detaches
  EXPECT_FALSE(sc->IsSubclassing());
  EXPECT_EQ(sc->RegisteredMessages().Count(), 0);
  EXPECT_TRUE(form.close());

  {  // a form destroyed while its messages are watched takes its watcher with it
    auto* watched = new QWidget;
    auto* watcher = new zkSubClassing(watched);
    watcher->ReadProperties(zkPropertyBag());
    watcher->AddMsg(ostrakit::WM_SHOWWINDOW);
    ASSERT_TRUE(watcher->IsSubclassing());
    delete watched;
  }

  QWidget designer;
  zkUserControl::setDesignMode(&designer, true);
  auto* placed = new zkSubClassing(&designer);
  placed->ReadProperties(bag);
  EXPECT_FALSE(placed->IsSubclassing());
  designer.show();
  placed->resize(100, 100);
  EXPECT_EQ(placed->size(), QSize(38, 38));
}

}  // namespace
