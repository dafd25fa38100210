#pragma once
// One describer process (procdb/describer.h) that the parent started over some libraries, watched
// without blocking: the parent polls its answers' pipe and its end (a pidfd) with every other
// child it runs, and calls `watch` whenever one of them is ready or a deadline may have passed.
//
// Every stage has one deadline over both: the describer's hello within the limit of its start,
// each library's answers within the limit of the answers before, and its end within the limit of
// the last answers. A describer that ends, whose pipe closes, or that passes a deadline is done:
// one still running is told to stop (its describer kills everything below it) and, when it does
// not end within a grace time, killed with its process group; before it is reaped, its process
// group is killed in any case, so that nothing in it outlives it.
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "procdb/describe_failure.h"
#include "procdb/library_answers.h"

struct pollfd;

namespace procdb::detail {

class DescriberChild {
 public:
  using Clock = std::chrono::steady_clock;

  // How a child ended, once Done().
  enum class End {
    Answered,         // it answered every library
    LibraryFailed,    // the library at Pending() made it fail (Failure() says how)
    DescriberFailed,  // it was no describer of this version, or ended before it said so
  };

  // Starts `program` over `paths`; null with `failure` (the system's words) when it cannot be
  // started.
  static std::unique_ptr<DescriberChild> Start(const std::string& program, std::chrono::milliseconds limit,
                                               std::chrono::milliseconds settle, std::vector<std::string> paths,
                                               std::string& failure);
  ~DescriberChild();
  DescriberChild(const DescriberChild&) = delete;
  DescriberChild& operator=(const DescriberChild&) = delete;

  // Appends the descriptors to poll while it runs.
  void addWatches(std::vector<pollfd>& watches) const;
  // Reads what is there, sees whether it ended, and checks the deadline (nothing ever blocks).
  void watch(Clock::time_point now);
  // When `watch` is due again at the latest.
  Clock::time_point deadline() const { return deadline_; }

  const std::vector<std::string>& Paths() const { return paths_; }
  // The answers received so far, in the order of Paths(); taken by the caller.
  std::vector<LibraryAnswers>& Answers() { return answers_; }
  // The position in Paths() of the library being asked (the one a failure is of).
  size_t Pending() const { return answers_.size(); }
  // Since when the library being asked has been asked.
  Clock::time_point AskedSince() const { return askedSince_; }

  // Whether it has said who it is: until then no library is being asked.
  bool Greeted() const { return hello_; }
  bool Done() const { return done_; }
  End Ending() const { return end_; }
  // What the library at Pending() did, for End::LibraryFailed.
  const DescribeFailure& Failure() const { return failure_; }
  // What was wrong with the describer (the part of the text after its name), for
  // End::DescriberFailed.
  const std::string& DescriberFault() const { return fault_; }

  // Stops a child that still runs, as when its deadline passed, and blames nobody.
  void Abandon(Clock::time_point now);
  // The libraries after the one being asked go to another child: this one is stopped once it
  // has answered that one.
  void GiveUpTheRest();

 private:
  DescriberChild(pid_t pid, int pipe, std::vector<std::string> paths, std::chrono::milliseconds limit);

  void readPipe();
  void takeFrames();
  // The child is to end with `end`: stopped when it still runs.
  void decide(End end, Clock::time_point now);
  void stop(Clock::time_point now);
  // The process has ended: its group is killed, it is reaped, and the verdict is final.
  void reap(Clock::time_point now);
  // Whether the process has ended (its pidfd, or where there is none, waitid without waiting).
  bool processEnded() const;

  pid_t pid_;
  int pipe_;
  int ended_ = -1;  // pidfd, readable once the process has ended
  std::vector<std::string> paths_;
  std::chrono::milliseconds limit_;
  std::string buffer_;
  std::vector<LibraryAnswers> answers_;
  bool hello_ = false;
  bool pipeClosed_ = false;
  bool decided_ = false;  // the verdict is known; the process is being stopped or reaped
  bool stopping_ = false;
  bool killed_ = false;
  bool gaveUp_ = false;  // the libraries after the one being asked went to another child
  bool done_ = false;
  End end_ = End::Answered;
  DescribeFailure failure_;
  std::string fault_;
  Clock::time_point askedSince_;
  Clock::time_point deadline_;
};

// The limit as the box says it: whole seconds, or with the decimals it has, written as the
// language writes them ("0,5").
std::string SecondsText(std::chrono::milliseconds limit);

}  // namespace procdb::detail
