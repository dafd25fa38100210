#include "process_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace procdb::detail {

namespace {

// The whole of a small file of /proc (its size is not known before it is read), or empty.
std::string readProc(const char* path) {
  std::string bytes;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char chunk[4096];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

template <class Number>
bool numberOf(std::string_view text, Number& value) {
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failed == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return children;
  while (const dirent* entry = ::readdir(proc)) {
    pid_t pid = 0;
    if (!numberOf(std::string_view(entry->d_name), pid)) continue;
    // "<pid> (<name>) <state> <ppid> ...": the name may hold blanks and parentheses, so the
    // fields are counted from its last ")".
    const std::string stat = readProc(("/proc/" + std::string(entry->d_name) + "/stat").c_str());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 >= stat.size()) continue;
    const size_t ppidAt = close + 4;  // ") S " and then the parent
    const size_t ppidEnd = stat.find(' ', ppidAt);
    pid_t ppid = 0;
    if (ppidEnd != std::string::npos && numberOf(std::string_view(stat).substr(ppidAt, ppidEnd - ppidAt), ppid) &&
        ppid == parent)
      children.push_back(pid);
  }
  ::closedir(proc);
  return children;
}

void KillEverythingBelow() {
  const pid_t self = ::getpid();
  for (;;) {
    // None left: nothing to look for (the usual end, which takes no look through /proc).
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = ::waitpid(-1, &status, WNOHANG)) > 0) {
    }
    if (reaped < 0 && errno == ECHILD) return;
    // Each round kills the children there are; the children of those come to this process as
    // they die, and are found by the next round.
    for (const pid_t child : ChildrenOf(self)) ::kill(child, SIGKILL);
    while ((reaped = ::waitpid(-1, &status, WNOHANG)) > 0) {
    }
    if (reaped < 0 && errno == ECHILD) return;
    // None has ended yet (a process killed takes a moment, one seen too late is killed next):
    // a short pause, never a wait on one child that may not have been killed.
    const timespec pause{0, 1000000};
    ::nanosleep(&pause, nullptr);
  }
}

namespace {

// The number after `field` ("Threads:") in /proc/self/status, or 0.
size_t statusNumber(std::string_view field) {
  const std::string status = readProc("/proc/self/status");
  const size_t at = status.find("\n" + std::string(field));
  if (at == std::string::npos) return 0;
  size_t begin = at + 1 + field.size();
  while (begin < status.size() && (status[begin] == ' ' || status[begin] == '\t')) ++begin;
  size_t end = begin;
  while (end < status.size() && status[end] >= '0' && status[end] <= '9') ++end;
  size_t number = 0;
  return numberOf(std::string_view(status).substr(begin, end - begin), number) ? number : 0;
}

}  // namespace

RunningHere RunningNow() {
  RunningHere running;
  if (const size_t threads = statusNumber("Threads:"); threads > 0) running.threads = threads - 1;
  for (const int which : {ITIMER_REAL, ITIMER_VIRTUAL, ITIMER_PROF}) {
    itimerval timer{};
    if (::getitimer(which, &timer) == 0 && (timer.it_value.tv_sec != 0 || timer.it_value.tv_usec != 0))
      ++running.timers;
  }
  // One "ID:" line for each POSIX timer of the process.
  const std::string timers = readProc("/proc/self/timers");
  for (size_t at = timers.find("ID:"); at != std::string::npos; at = timers.find("ID:", at + 3)) ++running.timers;
  return running;
}

size_t DataNow() { return statusNumber("VmData:") * 1024; }

}  // namespace procdb::detail
