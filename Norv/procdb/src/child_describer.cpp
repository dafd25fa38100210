#include "child_describer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

#include "platform/paths.h"
#include "procdb/describer.h"
#include "procdb/texts.h"

extern char** environ;

namespace procdb::detail {

namespace {

// The limit in whole seconds, or with the decimals it has, written as the language writes them.
std::string secondsText(std::chrono::milliseconds limit) {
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

// A child of this process running the describer, with the reading end of its pipe. It is killed
// and waited for when it is given up; `end` waits for one that ends by itself.
class Child {
 public:
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pipe_ >= 0) ::close(pipe_);
    if (ended_ >= 0) ::close(ended_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }

  // Starts `program` over the paths [first, last) of `paths`; on failure, `failure` says why.
  static std::unique_ptr<Child> Start(const std::string& program, const std::vector<std::string>& paths,
                                      size_t first, size_t last, std::string& failure) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      failure = std::strerror(errno);
      return nullptr;
    }
    // The writing end moves above the standard descriptors, so that placing it at 3 in the
    // child is a real copy, which drops its close-on-exec flag.
    const int writing = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    ::close(ends[1]);
    auto child = std::unique_ptr<Child>(new Child(ends[0]));
    if (writing < 0) {
      failure = std::strerror(errno);
      return nullptr;
    }
    const std::string native = plat::nativePath(program);
    const std::string parent = std::to_string(::getpid());
    std::vector<std::string> arguments{native, parent};
    for (size_t i = first; i < last; ++i) arguments.push_back(plat::nativePath(paths[i]));
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writing, kAnswersDescriptor);
    const int failed = ::posix_spawn(&child->pid_, native.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(writing);
    if (failed != 0) {
      child->pid_ = -1;
      failure = std::strerror(failed);
      return nullptr;
    }
    // The child's end is watched besides its pipe: a process that a library started may hold the
    // pipe open after the child has ended. Where the system cannot watch it, the pipe's end does.
    child->ended_ = static_cast<int>(::syscall(SYS_pidfd_open, child->pid_, 0));
    return child;
  }

  enum class Read { Frame, Ended, TimedOut, Unreadable };

  // Waits until `deadline` for the next frame and leaves its payload in `payload`; or the child
  // ended (its pipe closed) or did not send one in time, or sent what is no frame.
  Read next(std::chrono::steady_clock::time_point deadline, std::string& payload) {
    for (;;) {
      if (const size_t line = buffer_.find('\n'); line != std::string::npos) {
        uint64_t length = 0;
        const auto [stop, failed] = std::from_chars(buffer_.data(), buffer_.data() + line, length);
        if (line == 0 || failed != std::errc() || stop != buffer_.data() + line || length > kLargestAnswers)
          return Read::Unreadable;
        if (buffer_.size() - line - 1 >= length) {
          payload = buffer_.substr(line + 1, length);
          buffer_.erase(0, line + 1 + length);
          return Read::Frame;
        }
      } else if (buffer_.size() > 24) {
        return Read::Unreadable;  // no length is that long
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return Read::TimedOut;
      pollfd watch[2] = {{pipe_, POLLIN, 0}, {ended_, POLLIN, 0}};
      const int ready = ::poll(watch, ended_ >= 0 ? 2 : 1, static_cast<int>(std::min<int64_t>(left.count() + 1, 1 << 30)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) continue;  // the deadline is checked above
      // Ended, with all it wrote read: what is left is all there is.
      if ((watch[0].revents & (POLLIN | POLLHUP)) == 0 && (watch[1].revents & POLLIN) != 0)
        return buffer_.empty() ? Read::Ended : Read::Unreadable;
      char chunk[65536];
      const ssize_t n = ::read(pipe_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return buffer_.empty() ? Read::Ended : Read::Unreadable;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // Waits for the child, which has closed its pipe; what it ended with, as a cause.
  std::string end() {
    const int status = wait();
    if (WIFSIGNALED(status)) return Text(kTxtEndedWithSignal, {std::to_string(WTERMSIG(status))});
    return Text(kTxtEndedWithExit, {std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status)});
  }

 private:
  explicit Child(int pipe) : pipe_(pipe) {}
  int wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

  int pipe_ = -1;
  int ended_ = -1;  // readable once the child has ended
  pid_t pid_ = -1;
  std::string buffer_;
};

}  // namespace

size_t ChildDescriber::runChild(const std::vector<std::string>& paths, size_t first, size_t last, std::string& cause,
                                std::string& startFailure) {
  const std::unique_ptr<Child> child = Child::Start(program_, paths, first, last, startFailure);
  if (!child) return 0;
  size_t answered = 0;
  for (size_t i = first; i < last; ++i) {
    std::string payload;
    switch (child->next(std::chrono::steady_clock::now() + limit_, payload)) {
      case Child::Read::Frame: {
        std::optional<LibraryAnswers> answers = ParseAnswers(payload);
        if (!answers || answers->Path != plat::nativePath(paths[i])) {
          cause = Text(kTxtAnswersUnreadable);
          return answered;
        }
        answers->Path = paths[i];
        answered_[paths[i]] = std::move(*answers);
        ++answered;
        break;
      }
      case Child::Read::Ended: cause = child->end(); return answered;
      case Child::Read::TimedOut: cause = Text(kTxtDidNotAnswer, {secondsText(limit_)}); return answered;
      case Child::Read::Unreadable: cause = Text(kTxtAnswersUnreadable); return answered;
    }
  }
  return answered;  // the child, done, is given up with what it may still do at its end
}

void ChildDescriber::aboutToAsk(const std::vector<std::string>& libraryPaths) {
  std::vector<std::string> paths;
  for (const std::string& path : libraryPaths)
    if (!path.empty() && !answered_.contains(path) && !failed_.contains(path) &&
        std::find(paths.begin(), paths.end(), path) == paths.end())
      paths.push_back(path);
  for (size_t first = 0; first < paths.size();) {
    // A child takes a bounded number of libraries, so that its command line stays within the
    // system's limit however many the folder holds.
    constexpr size_t kLibrariesPerChild = 64;
    const size_t last = std::min(paths.size(), first + kLibrariesPerChild);
    std::string cause, startFailure;
    first += runChild(paths, first, last, cause, startFailure);
    if (!startFailure.empty()) {
      // Without a describer no library can be described: each one left is passed over, and the
      // program that would not start is named once.
      failures_.push_back(Text(kTxtDescriberNotStarted, {program_, startFailure}));
      for (; first < paths.size(); ++first) failed_.insert(paths[first]);
      break;
    }
    if (cause.empty()) continue;
    failed_.insert(paths[first]);
    failures_.push_back(Text(kTxtLibraryEndedDescribing, {paths[first], cause}));
    ++first;
  }
}

const LibraryAnswers* ChildDescriber::answers(const std::string& path) {
  if (!answered_.contains(path) && !failed_.contains(path)) aboutToAsk({path});
  const auto found = answered_.find(path);
  return found == answered_.end() ? nullptr : &found->second;
}

bool ChildDescriber::checkLibFn(const std::string& libraryPath, const std::string& exportName) {
  const LibraryAnswers* a = answers(libraryPath);
  if (a == nullptr) return false;
  if (exportName == kLibraryInfoExport) return a->IsProcessorLibrary;
  for (const auto& [name, there] : a->Exports)
    if (name == exportName) return there;
  return false;
}

std::optional<LibraryRecordHost> ChildDescriber::getInfosDll(const std::string& libraryPath) {
  const LibraryAnswers* a = answers(libraryPath);
  return a == nullptr ? std::nullopt : a->Library;
}

std::optional<std::vector<ProcessorRecordHost>> ChildDescriber::getInfosProcs(const std::string& libraryPath) {
  const LibraryAnswers* a = answers(libraryPath);
  return a == nullptr ? std::nullopt : a->Processors;
}

// A library passed over is named as such, not as one that does not load.
std::string ChildDescriber::loadFailure(const std::string& libraryPath) {
  const LibraryAnswers* a = answers(libraryPath);
  return a == nullptr ? std::string() : a->LoadFailure;
}

}  // namespace procdb::detail
