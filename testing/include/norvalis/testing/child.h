#pragma once
// Runs a piece of a test in a child process, for what may end the process that runs it (a crash
// in a library, a signal) or must not change the test's own process (its user).
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

namespace norvalis::testing {

// The signal a segmentation fault ends a process with: its own, or SIGABRT where the address
// sanitizer catches the fault and aborts (the sanitizer tree runs with abort_on_error).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSegmentationFaultEnd = SIGABRT;
#else
inline constexpr int kSegmentationFaultEnd = SIGSEGV;
#endif

// How a child ended and what it answered.
struct ChildEnd {
  bool exited = false;  // ended by _exit (else by a signal)
  int code = -1;        // its exit status, or the signal that ended it
  std::string answer;   // what `f` returned, when it returned
};

// Runs `before` then `f` in a child forked from this process and waits for it. The child ends
// without running destructors (exit status 0 once `f` returned, 2 when `before` refused, 3 when
// its answer could not be handed back): `f` reports through its answer only, never through test
// assertions.
inline ChildEnd inChild(const std::function<std::string()>& f, const std::function<bool()>& before = {}) {
  ChildEnd end;
  int pipe[2];
  if (::pipe(pipe) != 0) return end;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (before && !before()) ::_exit(2);
    const std::string answer = f();
    const bool written = ::write(pipe[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipe[1]);
  if (child < 0) {
    ::close(pipe[0]);
    return end;
  }
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) end.answer.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  return end;
}

}  // namespace norvalis::testing
