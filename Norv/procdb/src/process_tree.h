#pragma once
// What the describer program knows of the processes below it and of what runs in its own.
#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace procdb::detail {

// The processes whose parent is `parent`, as /proc lists them now.
std::vector<pid_t> ChildrenOf(pid_t parent);

// Kills every process below this one and reaps it, until none is left. This process must be a
// child subreaper, so that the children of a process killed come to it and are killed in turn.
void KillEverythingBelow();

// What runs in this process besides its main thread: its other threads and its timers (interval
// timers and POSIX timers), which may act after the code that made them has returned.
struct RunningHere {
  size_t threads = 0;
  size_t timers = 0;
  // Whether `now` has threads or timers that this snapshot had not.
  bool lessThan(const RunningHere& now) const { return now.threads > threads || now.timers > timers; }
};
RunningHere RunningNow();

// The bytes of data this process has mapped (what RLIMIT_DATA counts), or 0 where it cannot be
// read.
size_t DataNow();

}  // namespace procdb::detail
