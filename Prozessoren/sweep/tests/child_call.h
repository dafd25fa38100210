#pragma once
// Runs a series of test calls in a forked child process with a time limit per call and a fill
// pattern for fresh and freed heap memory, and hands each call's answer back through a pipe. A
// crash, a sanitizer report or a hang ends only the child; the parent reports it with the
// child's last words on standard error, and the caller goes on after the call that failed.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace norvalis::sweep {

struct ChildOutcome {
  enum class Kind { Answered, Crashed, TimedOut } kind = Kind::Answered;
  std::vector<std::string> answers;  // one per call answered, in order
  std::string cause;                 // for the call after the last answer: the exit status or signal, and the
                                     // tail of standard error (Crashed, TimedOut)
};

using Answering = std::function<void(const std::string&)>;

// Runs body(answer) in a child, which calls answer once per call it made. `fill` is the byte
// fresh memory is filled with (as MALLOC_PERTURB_ sets it); `limit` bounds each call.
ChildOutcome runInChild(const std::function<void(const Answering&)>& body, int fill, std::chrono::milliseconds limit);

}  // namespace norvalis::sweep
