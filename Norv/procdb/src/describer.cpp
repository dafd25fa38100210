#include "procdb/describer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

#include "process_tree.h"
#include "procdb/library_answers.h"

namespace procdb {

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

template <class Number>
bool numberOf(std::string_view text, Number& value) {
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failed == std::errc() && end == text.data() + text.size();
}

void sleepMs(int ms) {
  timespec pause{ms / 1000, static_cast<long>(ms % 1000) * 1000000};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// The asker: asks each library and writes its answers.
int ask(KernelPort& port, int settleMs, int argc, char** argv) {
  // A library that takes memory without end fails its own allocations here rather than the
  // machine's: describing a library takes a few megabytes. The share is on top of what the
  // process holds already (under the address sanitizer, its shadow).
  constexpr rlim_t kShare = rlim_t{256} << 20;
  const rlim_t limit = static_cast<rlim_t>(detail::DataNow()) + kShare;
  const rlimit memory{limit, limit};
  ::setrlimit(RLIMIT_DATA, &memory);
  // Each library is loaded once for all its questions and stays loaded while the others are
  // asked: a library's own dependencies (the toolkit's libraries) are then loaded once, not once
  // per library, and nothing a library left running loses the code it runs. The process ends
  // without freeing them.
  port.keepLoaded(true);
  for (int i = 3; i < argc; ++i) {
    const detail::RunningHere before = detail::RunningNow();
    const LibraryAnswers answers = AskLibrary(port, argv[i]);
    // What the library left running may still end this process: it is watched for the settle
    // time, or until it has gone, while the library is still the one being asked.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(settleMs);
    while (before.lessThan(detail::RunningNow()) && std::chrono::steady_clock::now() < until) sleepMs(5);
    if (!writeAll(kAnswersDescriptor, FrameAnswers(answers))) return 1;
  }
  return 0;
}

// Ends this process as `status` says the asker ended: with its exit status, or by its signal
// (with no core dump of this process).
[[noreturn]] void endAs(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    ::prctl(PR_SET_DUMPABLE, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(signal, &dfl, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

}  // namespace

int RunDescriber(KernelPort& port, int argc, char** argv) {
  if (argc < 3) return 2;
  pid_t parent = 0;
  int settleMs = 0;
  if (!numberOf(std::string_view(argv[1]), parent) || parent <= 0 || !numberOf(std::string_view(argv[2]), settleMs) ||
      settleMs < 0)
    return 2;
  // The end of the asker, the parent's end and the parent's word to stop are waited for here,
  // never handled in between: blocked from the start, so that none is lost.
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGCHLD);
  sigaddset(&watched, SIGTERM);
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &watched, &before);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  ::sigaction(SIGCHLD, &dfl, nullptr);  // an ignored SIGCHLD would reap the asker unseen
  // A start that ends takes its describer with it, and so everything a library started.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) return 1;
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  if (!writeAll(kAnswersDescriptor, FrameHello({std::string(kDescriberProgram), kDescriberProtocol}))) return 1;

  const pid_t self = ::getpid();
  const pid_t asker = ::fork();
  if (asker < 0) return 1;
  if (asker == 0) {
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    // The asker ends with the describer, whatever a library does to it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != self) ::_exit(1);
    ::_exit(ask(port, settleMs, argc, argv));
  }
  // Only the asker writes answers: the channel closes when it, and what it started, let go of it.
  ::close(kAnswersDescriptor);
  for (;;) {
    siginfo_t info{};
    if (::sigwaitinfo(&watched, &info) < 0) continue;
    if (info.si_signo == SIGTERM) {
      detail::KillEverythingBelow();
      ::_exit(0);
    }
    int status = 0;
    for (pid_t ended; (ended = ::waitpid(-1, &status, WNOHANG)) > 0;) {
      if (ended != asker) continue;  // a process a library started, come to this one
      const int askerStatus = status;
      detail::KillEverythingBelow();
      endAs(askerStatus);
    }
  }
}

}  // namespace procdb
