#include "child_describer.h"

#include <poll.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "describer_child.h"
#include "procdb/texts.h"

namespace procdb::detail {

namespace {

using Clock = DescriberChild::Clock;

// How often the one waiting is told at the least.
constexpr std::chrono::milliseconds kTellEvery{100};
// A child takes a bounded number of libraries, so that its command line stays within the
// system's limit however many the folder holds.
constexpr size_t kLibrariesPerChild = 64;
// And a child takes this many at least, where there are: each child loads the libraries the
// processor libraries share (the toolkit's) once more, which costs more than several libraries.
constexpr size_t kFewestPerChild = 16;

size_t cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<size_t>(std::max(1, CPU_COUNT(&set)));
}

// How long what a library left running is watched before its answers are taken: long enough
// for a crash it has in store right after its answers, and well within its limit.
std::chrono::milliseconds settleTime(std::chrono::milliseconds limit) {
  return std::min<std::chrono::milliseconds>(std::chrono::seconds(1), limit / 2);
}

}  // namespace

ChildDescriber::ChildDescriber(std::string program, std::chrono::milliseconds limit, int children,
                               std::function<void(const std::string&)> waiting)
    : program_(std::move(program)),
      limit_(limit),
      children_(children > 0 ? static_cast<size_t>(children) : cores()),
      waiting_(std::move(waiting)) {}

ChildDescriber::~ChildDescriber() = default;

void ChildDescriber::aboutToAsk(const std::vector<std::string>& libraryPaths) {
  std::vector<std::string> paths;
  for (const std::string& path : libraryPaths)
    if (!path.empty() && !answered_.contains(path) && !failed_.contains(path) &&
        std::find(paths.begin(), paths.end(), path) == paths.end())
      paths.push_back(path);
  if (paths.empty()) return;
  if (!fault_.empty()) {
    failed_.insert(paths.begin(), paths.end());
    return;
  }
  // Shared out in order over the children that run at once.
  const size_t children = std::clamp<size_t>(paths.size() / kFewestPerChild, 1, children_);
  const size_t chunk = std::min(kLibrariesPerChild, (paths.size() + children - 1) / children);
  std::deque<Job> jobs;
  for (size_t first = 0; first < paths.size(); first += chunk)
    jobs.push_back({std::vector<std::string>(paths.begin() + static_cast<std::ptrdiff_t>(first),
                                             paths.begin() + static_cast<std::ptrdiff_t>(std::min(paths.size(), first + chunk))),
                    false});
  run(std::move(jobs));
}

void ChildDescriber::run(std::deque<Job> jobs) {
  struct Running {
    std::unique_ptr<DescriberChild> child;
    bool retry;
  };
  std::vector<Running> running;
  // The one waiting hears of the first library before the first child starts.
  if (waiting_) waiting_(jobs.front().paths.front());
  auto nextTell = Clock::now() + kTellEvery;
  // A child waiting on one library this long has the libraries after it asked by another, which
  // does not wait for it; and it no longer counts among the children that work. (One that has not
  // said who it is yet asks no library: it is waited for as the describer.)
  const auto slow = limit_ / 4;
  const auto working = [&](const Running& r) {
    return !r.child->Greeted() || Clock::now() - r.child->AskedSince() < slow;
  };
  while (!jobs.empty() || !running.empty()) {
    while (fault_.empty() && static_cast<size_t>(std::count_if(running.begin(), running.end(), working)) < children_ &&
           !jobs.empty()) {
      Job job = std::move(jobs.front());
      jobs.pop_front();
      std::string failure;
      std::unique_ptr<DescriberChild> child =
          DescriberChild::Start(program_, limit_, settleTime(limit_), job.paths, failure);
      if (!child) {
        describerFailed(Text(kTxtDescriberCannotStart, {failure}));
        failed_.insert(job.paths.begin(), job.paths.end());
        break;
      }
      running.push_back({std::move(child), job.retry});
    }
    if (!fault_.empty()) {
      // Nothing more is asked of a describer that failed, and no library is blamed for it.
      for (const Job& job : jobs) failed_.insert(job.paths.begin(), job.paths.end());
      jobs.clear();
      for (Running& r : running) r.child->Abandon(Clock::now());
    }
    if (running.empty()) break;

    std::vector<pollfd> watches;
    auto until = nextTell;
    for (const Running& r : running) {
      r.child->addWatches(watches);
      until = std::min(until, r.child->deadline());
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    const int timeout = static_cast<int>(std::clamp<int64_t>(wait.count() + 1, 0, kTellEvery.count()));
    if (::poll(watches.data(), watches.size(), timeout) < 0 && errno != EINTR) {
      // Nothing can be watched: the deadlines still end every child.
      const timespec pause{0, 10000000};
      ::nanosleep(&pause, nullptr);
    }
    const auto now = Clock::now();
    for (Running& r : running) {
      r.child->watch(now);
      DescriberChild& child = *r.child;
      if (child.Done() || child.Pending() >= child.Paths().size()) continue;
      const std::string& pending = child.Paths()[child.Pending()];
      // Described or named by another child meanwhile: nothing more to wait for here.
      if (resolved(pending)) {
        child.Abandon(now);
        continue;
      }
      if (!child.Greeted() || now - child.AskedSince() < slow) continue;
      if (child.Pending() + 1 < child.Paths().size()) {
        jobs.push_back({std::vector<std::string>(child.Paths().begin() + static_cast<std::ptrdiff_t>(child.Pending()) + 1,
                                                 child.Paths().end()),
                        false});
        child.GiveUpTheRest();
      }
      // And it is asked alone at once, as it would be once it passed the limit: the limit it may
      // pass a second time then runs mostly beside the first.
      if (!r.retry && askedAgain_.insert(pending).second) jobs.push_front({{pending}, true});
    }
    for (auto it = running.begin(); it != running.end();) {
      if (!it->child->Done()) {
        ++it;
        continue;
      }
      finish(*it->child, it->retry, jobs);
      it = running.erase(it);
    }
    if (now >= nextTell && waiting_ && !running.empty()) {
      const auto longest = std::min_element(running.begin(), running.end(), [](const Running& a, const Running& b) {
        return a.child->AskedSince() < b.child->AskedSince();
      });
      const DescriberChild& child = *longest->child;
      waiting_(child.Paths()[std::min(child.Pending(), child.Paths().size() - 1)]);
      nextTell = Clock::now() + kTellEvery;
    }
  }
}

void ChildDescriber::finish(DescriberChild& child, bool retry, std::deque<Job>& jobs) {
  const std::vector<std::string>& paths = child.Paths();
  std::vector<LibraryAnswers>& answers = child.Answers();
  for (size_t i = 0; i < answers.size(); ++i) answered_[paths[i]] = std::move(answers[i]);
  const size_t pending = child.Pending();
  if (child.Ending() == DescriberChild::End::DescriberFailed) describerFailed(child.DescriberFault());
  if (child.Ending() == DescriberChild::End::Answered && pending == paths.size()) return;
  if (!fault_.empty()) {
    failed_.insert(paths.begin() + static_cast<std::ptrdiff_t>(pending), paths.end());
    return;
  }
  // The library being asked failed, or was described or named by another child; the ones after
  // it are asked in a new child.
  const std::string& path = paths[pending];
  const DescribeFailure& failure = child.Failure();
  if (pending + 1 < paths.size())
    jobs.push_front({std::vector<std::string>(paths.begin() + static_cast<std::ptrdiff_t>(pending) + 1, paths.end()),
                     false});
  if (resolved(path)) return;
  // Its child may have failed for a library answered before it, which stays loaded, and a
  // library may pass the limit once on a machine busy elsewhere: it is asked again alone (or is
  // being asked alone already, which then decides).
  if (!retry && askedAgain_.contains(path)) return;
  if (!retry && (pending > 0 || failure.kind == DescribeFailure::Kind::TimedOut)) {
    askedAgain_.insert(path);
    jobs.push_front({{path}, true});
    return;
  }
  failed_.insert(path);
  named_.emplace_back(path, failure);
}

void ChildDescriber::describerFailed(const std::string& fault) {
  if (!fault_.empty()) return;
  fault_ = fault;
  // Libraries named before are passed over all the same, but not blamed: the describer was not
  // sound.
  named_.clear();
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
