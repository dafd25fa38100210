#include "describer_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "procdb/describer.h"
#include "procdb/texts.h"

extern char** environ;

namespace procdb::detail {

namespace {

// How long a describer told to stop has to end before it is killed with its group.
constexpr std::chrono::seconds kStopGrace{2};

std::string endText(const siginfo_t& end) {
  if (end.si_code == CLD_EXITED) return Text(kTxtEndedWithExit, {std::to_string(end.si_status)});
  return Text(kTxtEndedWithSignal, {std::to_string(end.si_status)});
}

}  // namespace

std::string SecondsText(std::chrono::milliseconds limit) {
  const auto ms = limit.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    const auto thousandths = ms % 1000;
    std::string fraction{static_cast<char>('0' + thousandths / 100), static_cast<char>('0' + thousandths / 10 % 10),
                         static_cast<char>('0' + thousandths % 10)};
    while (fraction.back() == '0') fraction.pop_back();
    text += (CurrentLanguage() == Language::German ? "," : ".") + fraction;
  }
  return text;
}

std::unique_ptr<DescriberChild> DescriberChild::Start(const std::string& program, std::chrono::milliseconds limit,
                                                      std::chrono::milliseconds settle, std::vector<std::string> paths,
                                                      std::string& failure) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    failure = std::strerror(errno);
    return nullptr;
  }
  // Reading never waits: the parent polls.
  ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  // The writing end moves above the standard descriptors, so that placing it at 3 in the
  // child is a real copy, which drops its close-on-exec flag.
  const int writing = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
  const int dupFailure = errno;
  ::close(ends[1]);
  if (writing < 0) {
    ::close(ends[0]);
    failure = std::strerror(dupFailure);
    return nullptr;
  }
  const std::string native = plat::nativePath(program);
  std::vector<std::string> arguments{native, std::to_string(::getpid()),
                                     std::to_string(std::chrono::milliseconds(settle).count())};
  for (const std::string& path : paths) arguments.push_back(plat::nativePath(path));
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Only standard input (empty), output and error and the answers' descriptor go over; every
  // other descriptor of this process stays here, whether it is marked close-on-exec or not.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writing, kAnswersDescriptor);
  posix_spawn_file_actions_addclosefrom_np(&actions, kAnswersDescriptor + 1);
  // A process group of its own, every signal as the system sets it and none blocked, whatever
  // this process changed for itself.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, native.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(writing);
  if (failed != 0) {
    ::close(ends[0]);
    failure = std::strerror(failed);
    return nullptr;
  }
  auto child = std::unique_ptr<DescriberChild>(new DescriberChild(pid, ends[0], std::move(paths), limit));
  // Where the system cannot watch the end itself, the deadlines and each round of polling do.
  child->ended_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  return child;
}

DescriberChild::DescriberChild(pid_t pid, int pipe, std::vector<std::string> paths, std::chrono::milliseconds limit)
    : pid_(pid), pipe_(pipe), paths_(std::move(paths)), limit_(limit) {
  askedSince_ = Clock::now();
  deadline_ = askedSince_ + limit_;
}

DescriberChild::~DescriberChild() {
  if (pipe_ >= 0) ::close(pipe_);
  if (!done_) {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (ended_ >= 0) ::close(ended_);
}

void DescriberChild::addWatches(std::vector<pollfd>& watches) const {
  if (done_) return;
  if (pipe_ >= 0 && !decided_) watches.push_back({pipe_, POLLIN, 0});
  if (ended_ >= 0) watches.push_back({ended_, POLLIN, 0});
}

bool DescriberChild::processEnded() const {
  siginfo_t end{};
  return ::waitid(P_PID, static_cast<id_t>(pid_), &end, WEXITED | WNOHANG | WNOWAIT) == 0 && end.si_pid == pid_;
}

void DescriberChild::readPipe() {
  if (pipe_ < 0) return;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(pipe_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
      // A describer that writes without end is not read without end: what it wrote is read once
      // this round's frames are taken.
      if (buffer_.size() > kLargestAnswers + 64) return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    // Closed by every process that held it (or failed): nothing more comes.
    ::close(pipe_);
    pipe_ = -1;
    pipeClosed_ = true;
    return;
  }
}

void DescriberChild::takeFrames() {
  const auto now = Clock::now();
  std::string payload;
  while (!decided_) {
    const FrameTake take = TakeFrame(buffer_, payload);
    if (take == FrameTake::Incomplete) return;
    if (take == FrameTake::Unreadable) {
      if (!hello_) {
        fault_ = Text(kTxtDescriberOtherVersion, {plat::messageText(buffer_.substr(0, 40)),
                                                  std::string(kDescriberProgram) + " " +
                                                      std::to_string(kDescriberProtocol)});
        decide(End::DescriberFailed, now);
      } else {
        failure_ = {DescribeFailure::Kind::Unreadable, 0};
        decide(End::LibraryFailed, now);
      }
      return;
    }
    if (!hello_) {
      const std::optional<DescriberHello> hello = ParseHello(payload);
      const DescriberHello ours{std::string(kDescriberProgram), kDescriberProtocol};
      if (hello != ours) {
        const std::string said = hello ? hello->Program + " " + std::to_string(hello->Version) : payload.substr(0, 40);
        fault_ = Text(kTxtDescriberOtherVersion,
                      {plat::messageText(said), std::string(kDescriberProgram) + " " + std::to_string(kDescriberProtocol)});
        decide(End::DescriberFailed, now);
        return;
      }
      hello_ = true;
    } else {
      // Answers past the last library asked are none a describer gives: they are not read.
      if (answers_.size() == paths_.size()) return;
      std::optional<LibraryAnswers> answers = ParseAnswers(payload);
      // A frame that names another library than the one asked is none of its answers.
      if (!answers || answers->Path != plat::nativePath(paths_[answers_.size()])) {
        failure_ = {DescribeFailure::Kind::Unreadable, 0};
        decide(End::LibraryFailed, now);
        return;
      }
      answers->Path = paths_[answers_.size()];
      answers_.push_back(std::move(*answers));
      // What it would ask next is asked elsewhere.
      if (answers_.size() == paths_.size() && gaveUp_) {
        decide(End::Answered, now);
        return;
      }
    }
    askedSince_ = now;
    deadline_ = now + limit_;
  }
}

void DescriberChild::watch(Clock::time_point now) {
  if (done_) return;
  if (!decided_) {
    readPipe();
    takeFrames();
  }
  if (!decided_ && processEnded()) {
    // All it wrote before its end is read first.
    readPipe();
    takeFrames();
    if (!decided_) {
      siginfo_t end{};
      ::waitid(P_PID, static_cast<id_t>(pid_), &end, WEXITED | WNOHANG | WNOWAIT);
      if (!hello_) {
        fault_ = Text(kTxtDescriberEndedEarly, {endText(end)});
        decide(End::DescriberFailed, now);
      } else if (answers_.size() == paths_.size()) {
        decide(End::Answered, now);
      } else if (!buffer_.empty()) {
        failure_ = {DescribeFailure::Kind::Unreadable, 0};
        decide(End::LibraryFailed, now);
      } else {
        failure_ = {end.si_code == CLD_EXITED ? DescribeFailure::Kind::Exit : DescribeFailure::Kind::Signal,
                    end.si_status};
        decide(End::LibraryFailed, now);
      }
    }
  }
  if (!decided_ && now >= deadline_) {
    if (!hello_) {
      fault_ = Text(kTxtDescriberSilent, {SecondsText(limit_)});
      decide(End::DescriberFailed, now);
    } else if (answers_.size() == paths_.size()) {
      decide(End::Answered, now);  // it answered everything, and is only slow to end
    } else {
      if (!buffer_.empty())
        failure_ = {DescribeFailure::Kind::Unreadable, 0};
      else if (pipeClosed_)
        failure_ = {DescribeFailure::Kind::ClosedChannel, 0};
      else
        failure_ = {DescribeFailure::Kind::TimedOut, limit_.count()};
      decide(End::LibraryFailed, now);
    }
  }
  if (decided_ && !done_) {
    if (processEnded()) {
      reap(now);
    } else if (now >= deadline_) {
      if (!killed_) {
        // Told to stop and still there: killed, with everything in its group.
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        killed_ = true;
        deadline_ = now + kStopGrace;
      } else {
        reap(now);  // killed: its end cannot be far
      }
    }
  }
}

void DescriberChild::Abandon(Clock::time_point now) {
  if (!decided_) decide(End::Answered, now);
}

void DescriberChild::GiveUpTheRest() {
  if (answers_.size() < paths_.size()) paths_.resize(answers_.size() + 1);
  gaveUp_ = true;
}

void DescriberChild::decide(End end, Clock::time_point now) {
  decided_ = true;
  end_ = end;
  if (pipe_ >= 0) {
    ::close(pipe_);
    pipe_ = -1;
  }
  if (processEnded())
    reap(now);
  else
    stop(now);
}

void DescriberChild::stop(Clock::time_point now) {
  // The describer kills everything below it and ends; a describer stopped by a signal of its
  // group's goes on to do so.
  ::kill(pid_, SIGTERM);
  ::kill(pid_, SIGCONT);
  stopping_ = true;
  deadline_ = now + kStopGrace;
}

void DescriberChild::reap(Clock::time_point) {
  // Its group goes before it is reaped, while its id cannot name another group yet.
  ::kill(-pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  done_ = true;
}

}  // namespace procdb::detail
