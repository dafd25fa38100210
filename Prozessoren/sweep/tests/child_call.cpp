#include "child_call.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "zkTestHarness.h"

namespace norvalis::sweep {
namespace {

#ifndef NORVALIS_SWEEP_LEAN
// The heap's per-thread cache hands a freed block out again as it was, without the fill pattern,
// so a call's scratch memory would hold the same old bytes in both children. The sweep's program
// starts itself once more with that cache off, before anything runs; where it cannot, the sweep
// runs with the cache and finds fewer unwritten bytes. (The sanitizers' heap takes no pattern.)
__attribute__((constructor)) void startWithoutTheHeapCache(int, char** argv, char**) {
  constexpr const char* kOff = "glibc.malloc.tcache_count=0";
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables != nullptr && std::strstr(tunables, kOff) != nullptr) return;
  const std::string value = tunables != nullptr && *tunables != 0 ? std::string(tunables) + ":" + kOff : kOff;
  ::setenv("GLIBC_TUNABLES", value.c_str(), 1);
  ::execv("/proc/self/exe", argv);
}
#endif

void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

constexpr size_t kStderrTail = 4096;

}  // namespace

ChildOutcome runInChild(const std::function<void(const Answering&)>& body, int fill, std::chrono::milliseconds limit) {
  int answerPipe[2];
  int errorPipe[2];
  if (::pipe2(answerPipe, O_CLOEXEC) != 0 || ::pipe2(errorPipe, O_CLOEXEC) != 0)
    return {ChildOutcome::Kind::Crashed, {}, std::string("pipe: ") + std::strerror(errno)};
  const pid_t pid = ::fork();
  if (pid < 0) {
    for (int fd : {answerPipe[0], answerPipe[1], errorPipe[0], errorPipe[1]}) ::close(fd);
    return {ChildOutcome::Kind::Crashed, {}, std::string("fork: ") + std::strerror(errno)};
  }
  if (pid == 0) {
    ::close(answerPipe[0]);
    ::close(errorPipe[0]);
    ::dup2(errorPipe[1], STDERR_FILENO);
    ::mallopt(M_PERTURB, fill);
    korvund::testing::setFreshMemoryFill(fill);  // the harness's own fill would hide the pattern
    try {
      body([&](const std::string& answer) {
        const uint64_t n = answer.size();
        writeAll(answerPipe[1], std::string(reinterpret_cast<const char*>(&n), sizeof n) + answer);
      });
    } catch (const std::exception& e) {
      writeAll(STDERR_FILENO, std::string("exception: ") + e.what() + "\n");
      ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(answerPipe[1]);
  ::close(errorPipe[1]);
  ChildOutcome outcome;
  std::string errors, pending;
  auto deadline = std::chrono::steady_clock::now() + limit;
  bool answerOpen = true, errorOpen = true, timedOut = false;
  while (answerOpen || errorOpen) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd fds[2] = {{answerOpen ? answerPipe[0] : -1, POLLIN, 0}, {errorOpen ? errorPipe[0] : -1, POLLIN, 0}};
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    char buffer[65536];
    for (int k = 0; k < 2; ++k) {
      if ((fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
      if (n <= 0) {
        (k == 0 ? answerOpen : errorOpen) = false;
        continue;
      }
      (k == 0 ? pending : errors).append(buffer, static_cast<size_t>(n));
      uint64_t length = 0;
      while (pending.size() >= sizeof length) {
        std::memcpy(&length, pending.data(), sizeof length);
        if (pending.size() < sizeof length + length) break;
        outcome.answers.push_back(pending.substr(sizeof length, length));
        pending.erase(0, sizeof length + length);
        deadline = std::chrono::steady_clock::now() + limit;
      }
      if (errors.size() > 2 * kStderrTail) errors.erase(0, errors.size() - kStderrTail);
    }
  }
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(answerPipe[0]);
  ::close(errorPipe[0]);
  if (errors.size() > kStderrTail) errors.erase(0, errors.size() - kStderrTail);
  if (timedOut) {
    outcome.kind = ChildOutcome::Kind::TimedOut;
    outcome.cause = "no answer within " + std::to_string(limit.count()) + " ms; " + errors;
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    outcome.kind = ChildOutcome::Kind::Crashed;
    outcome.cause = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                        : "exit status " + std::to_string(WEXITSTATUS(status));
    outcome.cause += "; " + errors;
  }
  return outcome;
}

}  // namespace norvalis::sweep
