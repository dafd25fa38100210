#include "platform/remote_messages.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/testing/remote_listener.h"
#include "platform_testing.h"

namespace {

using namespace plat;
using plat::testing::RemoteListener;
using plat::testing::RemoteMessage;
using plat_testing::ScopedEnv;
using plat_testing::TempDir;

constexpr const char* kCaption = "Norvalis Messages Test";

// Each test has a message folder of its own, so that programs running beside the tests are
// neither reached nor in the way.
class RemoteMessages : public ::testing::Test {
 protected:
  TempDir runtime_;
  ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.path()};
  std::string folder() const { return runtime_.path() + "/norvalis-messages"; }
  size_t socketCount() const {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder())) n += e.is_socket();
    return n;
  }
};

TEST_F(RemoteMessages, ReachWindowsOfTheCaptionInOtherProcessesAndWaitForThem) {
  RemoteListener other(kCaption);
  RemoteListener stranger("Another caption");
  EXPECT_EQ(SendMessageToWindows(kCaption, WM_USER + 63, 7, -9, 5000), 1);
  EXPECT_EQ(other.received(1), (std::vector<RemoteMessage>{{WM_USER + 63, 7, -9}}));
  EXPECT_TRUE(stranger.received(1, 200).empty());
  EXPECT_EQ(SendMessageToWindows("Norvalis Messages", 1, 0, 0, 5000), 0);  // exact captions only
}

TEST_F(RemoteMessages, WindowsOfThisProcessAreCalledDirectly) {
  std::vector<UINT> got;
  HWND own = CreateMessageWindow(kCaption, [&got](HWND, UINT m, WPARAM, LPARAM) {
    got.push_back(m);
    return LRESULT{0};
  });
  ASSERT_GE(PublishMessageWindow(own), 0);
  EXPECT_EQ(SendMessageToWindows(kCaption, 1087, 0, 0, 5000), 1);  // once, not again by socket
  EXPECT_EQ(got, std::vector<UINT>{1087});
  UnpublishMessageWindow(own);
  EXPECT_EQ(socketCount(), 0u);
  DestroyMessageWindow(own);
}

TEST_F(RemoteMessages, TheSocketOfAnEndedProgramIsSkippedAndRemoved) {
  { RemoteListener crashed(kCaption, false); }
  ASSERT_EQ(socketCount(), 1u);
  EXPECT_EQ(SendMessageToWindows(kCaption, 1087, 0, 0, 5000), 0);
  EXPECT_EQ(socketCount(), 0u);
}

TEST_F(RemoteMessages, OnlyAMessageFromAnotherProcessCarriesTheRemoteMark) {
  std::vector<bool> marks;
  HWND inner = CreateMessageWindow("inner", [&marks](HWND, UINT, WPARAM, LPARAM) {
    marks.push_back(TakeRemoteMessageMark());
    return LRESULT{0};
  });
  HWND own = CreateMessageWindow(kCaption, [&marks, inner](HWND, UINT, WPARAM, LPARAM) {
    marks.push_back(TakeRemoteMessageMark());
    SendMessage(inner, 1, 0, 0);  // sent on inside this process: no mark
    return LRESULT{0};
  });
  const int fd = PublishMessageWindow(own);
  ASSERT_GE(fd, 0);
  const pid_t child = ::fork();
  if (child == 0) {
    DestroyMessageWindow(own);  // the child's copy: only the parent's window is to be reached
    ::_exit(SendMessageToWindows(kCaption, 5, 0, 0, 5000) == 1 ? 0 : 1);
  }
  pollfd ready{fd, POLLIN, 0};
  ASSERT_EQ(::poll(&ready, 1, 5000), 1);
  EXPECT_EQ(DispatchRemoteMessages(own), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SendMessage(own, 6, 0, 0);
  EXPECT_EQ(marks, (std::vector<bool>{true, false, false, false}));
  UnpublishMessageWindow(own);
  DestroyMessageWindow(own);
  DestroyMessageWindow(inner);
}

TEST_F(RemoteMessages, AFolderOpenToOthersIsNotUsed) {
  std::filesystem::create_directory(folder());
  ::chmod(folder().c_str(), 0755);
  HWND own = CreateMessageWindow(kCaption, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });
  EXPECT_EQ(PublishMessageWindow(own), -1);
  DestroyMessageWindow(own);
}

}  // namespace
