#include "procdb/describer.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <string>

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

}  // namespace

int RunDescriber(KernelPort& port, int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string_view parentText = argv[1];
  pid_t parent = 0;
  const auto [end, failed] = std::from_chars(parentText.data(), parentText.data() + parentText.size(), parent);
  if (failed != std::errc() || end != parentText.data() + parentText.size() || parent <= 0) return 2;
  // A start that is killed takes its describer with it: a library that hangs must not keep a
  // process alive that nobody waits for.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) return 1;
  // Each library is loaded once for all its questions and stays loaded while the others are
  // asked: a library's own dependencies (the toolkit's libraries) are then loaded once, not once
  // per library. The process ends without freeing them.
  port.keepLoaded(true);
  for (int i = 2; i < argc; ++i)
    if (!writeAll(kAnswersDescriptor, FrameAnswers(AskLibrary(port, argv[i])))) return 1;
  return 0;
}

}  // namespace procdb
