#pragma once
// A message window of another process, for the tests of senders: a child process publishes a
// window of the given caption, delivers what reaches it and reports every message back.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/remote_messages.h"

namespace plat::testing {

struct RemoteMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const RemoteMessage&) const = default;
};

class RemoteListener {
 public:
  // Starts the child and returns once its window is published; its procedure answers msg + 1.
  // With stayPublished false the child ends at once and leaves its socket behind, as a program
  // that crashed would.
  explicit RemoteListener(const std::string& caption, bool stayPublished = true) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::close(fds[0]);
      runChild(caption, fds[1], stayPublished);
    }
    ::close(fds[1]);
    pipe_ = fds[0];
    char ready = 0;
    if (!readAll(&ready, 1, 5000) || ready != 'R') throw std::runtime_error("listener did not start");
    if (!stayPublished) ::waitpid(std::exchange(pid_, -1), nullptr, 0);
  }
  ~RemoteListener() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(pipe_);
  }
  RemoteListener(const RemoteListener&) = delete;
  RemoteListener& operator=(const RemoteListener&) = delete;

  // The messages the child received, waiting at most timeoutMs for `count` of them.
  std::vector<RemoteMessage> received(size_t count, unsigned timeoutMs = 5000) {
    std::vector<RemoteMessage> out;
    RemoteMessage m{};
    while (out.size() < count && readAll(&m, sizeof m, timeoutMs)) out.push_back(m);
    return out;
  }

 private:
  [[noreturn]] static void runChild(const std::string& caption, int report, bool stayPublished) {
    HWND hwnd = CreateMessageWindow(caption, [report](HWND, UINT msg, WPARAM w, LPARAM l) {
      RemoteMessage m{msg, w, l};
      [[maybe_unused]] ssize_t n = ::write(report, &m, sizeof m);
      return static_cast<LRESULT>(msg + 1);
    });
    int fd = PublishMessageWindow(hwnd);
    char ready = fd >= 0 ? 'R' : 'F';
    [[maybe_unused]] ssize_t n = ::write(report, &ready, 1);
    if (!stayPublished || fd < 0) ::_exit(0);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) DispatchRemoteMessages(hwnd);
    }
    ::_exit(0);
  }

  bool readAll(void* data, size_t size, unsigned timeoutMs) {
    auto* p = static_cast<char*>(data);
    for (size_t done = 0; done < size;) {
      pollfd pf{pipe_, POLLIN, 0};
      if (::poll(&pf, 1, static_cast<int>(timeoutMs)) <= 0) return false;
      ssize_t n = ::read(pipe_, p + done, size - done);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  pid_t pid_ = -1;
  int pipe_ = -1;
};

}  // namespace plat::testing
