// Libraries that break the process describing them, or are hostile to it, each at the first, a
// middle and the last place among good ones. For every one the same holds: the start ends; every
// good library is described; the bad one is named once with what it did; no process is left;
// the describer held no descriptor but its four; the next start of the unchanged folder starts
// no child and names the bad one at once with what it did.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "describing_support.h"
#include "process_tree.h"

namespace procdb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Kind = DescribeFailure::Kind;

constexpr std::chrono::milliseconds kLimit = 2000ms;
constexpr char kPart = '\x1e';  // between the parts of what a run reports
const int kSegv = SIGSEGV;  // the describer leaves a crash to the system, also under the sanitizer

struct Row {
  const char* what;
  const char* plugin;
  std::optional<DescribeFailure> failure;  // none: it is described as a good one
};

// The row that is timed (a crash that comes after the answer) runs first, before the busy loop
// (last) takes a core of its own.
const Row kRows[] = {
    {"a crash 300 ms after its answer", "LateCrash", DescribeFailure{Kind::Signal, kSegv}},
    {"a crash", "Crashing", DescribeFailure{Kind::Signal, kSegv}},
    {"abort()", "Aborting", DescribeFailure{Kind::Signal, SIGABRT}},
    {"exit(0)", "Exit0", DescribeFailure{Kind::Exit, 0}},
    {"_exit(3)", "QuickExit3", DescribeFailure{Kind::Exit, 3}},
    {"pause()", "Hanging", DescribeFailure{Kind::TimedOut, kLimit.count()}},
    {"SIGSTOP on itself", "Stopping", DescribeFailure{Kind::TimedOut, kLimit.count()}},
    {"SIGTERM ignored", "NoTerm", DescribeFailure{Kind::TimedOut, kLimit.count()}},
    {"a fork that sleeps, then a crash", "ForkSleep", DescribeFailure{Kind::Signal, kSegv}},
    {"a double fork with setsid(), then a crash", "Setsid", DescribeFailure{Kind::Signal, kSegv}},
    {"the parent-death signal cleared", "NoPdeathsig", DescribeFailure{Kind::TimedOut, kLimit.count()}},
    // What it started stays in its describer's process group, which goes when the describer has.
    {"its describer killed", "KillDescriber", DescribeFailure{Kind::Signal, SIGKILL}},
    {"descriptor 3 closed, running on", "CloseAnswers", DescribeFailure{Kind::ClosedChannel, 0}},
    {"descriptor 3 replaced, running on", "ReplaceAnswers", DescribeFailure{Kind::ClosedChannel, 0}},
    {"garbage", "Scribbling", DescribeFailure{Kind::Unreadable, 0}},
    {"a length of 2^31", "HugeLength", DescribeFailure{Kind::Unreadable, 0}},
    {"a frame cut short", "CutFrame", DescribeFailure{Kind::Unreadable, 0}},
    {"a frame for another library", "OtherPath", DescribeFailure{Kind::Unreadable, 0}},
    {"100 MB on standard output", "Chatty", std::nullopt},
    {"memory exhausted", "Greedy", DescribeFailure{Kind::Signal, SIGABRT}},
    {"a busy loop", "Busy", DescribeFailure{Kind::TimedOut, kLimit.count()}},
};

// The good libraries, in the folder's order, with what they describe; the bad one goes before,
// between or after them.
const struct {
  const char* name;
  std::string from;
  const char* captions;
} kGood[] = {
    {"B_Binar.so", PROCDB_TEST_BIN_LIB, " Binarisation Leerlauf"},
    {"D_Ohne.so", PROCDB_TEST_BARE_LIB, ""},
    {"F_Zeuge.so", test::plugin("Witness"), " Zeuge"},
};
const struct {
  const char* place;
  const char* name;
  size_t before;  // good libraries before it
} kPlaces[] = {{"first", "A_Fehler.so", 0}, {"middle", "C_Fehler.so", 1}, {"last", "G_Fehler.so", 3}};

// Whether the child `pid` of this process ends (and is reaped) within `grace`.
bool endsWithin(pid_t pid, std::chrono::milliseconds grace) {
  const auto until = std::chrono::steady_clock::now() + grace;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() >= until) return false;
    ::usleep(5000);
  }
  return true;
}

// Runs a row at a place in a process of its own, which takes every process started below it
// that would otherwise be left (a child subreaper), and reports: the first start, the processes
// left after it, what the witness saw, the second start (with no describer to start).
std::string runRow(const std::string& folder) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  // Where a chatty library writes; the descriptor opened for it stays open without close-on-exec,
  // as one of a program's may, and is none of the describer's.
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::setenv("ZK_TEST_WITNESS", (folder + "/witness").c_str(), 1);
  test::StartOver over{folder, folder + "/procs"};
  over.limit = kLimit;
  over.children = 1;  // one child for all, so that the bad one is among the good ones in it
  std::string report = test::start(over) + kPart;
  for (const pid_t left : detail::ChildrenOf(::getpid())) {
    // A process killed below a describer that was killed itself comes to this process and is
    // reaped here; one that has not ended within a grace time was left.
    if (endsWithin(left, 2s)) continue;
    report += std::to_string(left) + ":" + test::readFile("/proc/" + std::to_string(left) + "/cmdline") + " ";
    ::kill(left, SIGKILL);  // not left for the next test
  }
  report += kPart + test::readFile(folder + "/witness") + kPart;
  over.describer = folder + "/kein_Beschreiber";
  report += test::start(over);
  return report;
}

struct RowRun {
  const Row* row;
  size_t place;
  pid_t pid = -1;
  int answer = -1;
  std::string said{};
  std::chrono::steady_clock::time_point started{};
  bool overdue = false;
  int status = 0;
};

TEST(HostileLibraries, EachIsNamedOnceWithWhatItDidAndLeavesNothingAtTheFirstAMiddleAndTheLastPlace) {
  test::TempDir dir;
  const norvalis::testing::ScopedEnv config("NORVALIS_CONFIG_HOME", dir.file("config"));
  std::vector<RowRun> runs;
  for (const Row& row : kRows)
    for (size_t place = 0; place < std::size(kPlaces); ++place) runs.push_back({&row, place});
  // Rows run side by side, each in its own folder; a run that does not end is given up.
  constexpr size_t kAtOnce = 8;
  constexpr auto kWatchdog = 40s;
  size_t next = 0, running = 0;
  while (next < runs.size() || running > 0) {
    while (running < kAtOnce && next < runs.size()) {
      RowRun& r = runs[next++];
      const std::string folder = dir.file(std::string(r.row->plugin) + "-" + kPlaces[r.place].place);
      fs::create_directories(folder + "/procs");
      for (const auto& good : kGood) fs::copy_file(good.from, folder + "/procs/" + good.name);
      fs::copy_file(test::plugin(r.row->plugin), folder + "/procs/" + kPlaces[r.place].name);
      int ends[2];
      ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
      r.pid = ::fork();
      if (r.pid == 0) {
        const std::string said = runRow(folder);
        const bool written = ::write(ends[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(written ? 0 : 3);
      }
      ::close(ends[1]);
      r.answer = ends[0];
      r.started = std::chrono::steady_clock::now();
      ++running;
    }
    std::vector<pollfd> watches;
    std::vector<RowRun*> watched;
    for (RowRun& r : runs)
      if (r.answer >= 0) {
        watches.push_back({r.answer, POLLIN, 0});
        watched.push_back(&r);
      }
    ::poll(watches.data(), watches.size(), 100);
    for (size_t i = 0; i < watches.size(); ++i) {
      RowRun& r = *watched[i];
      bool ended = false;
      if (watches[i].revents != 0) {
        char buffer[4096];
        const ssize_t n = ::read(r.answer, buffer, sizeof buffer);
        if (n > 0) r.said.append(buffer, static_cast<size_t>(n));
        ended = n <= 0;
      }
      if (!ended && std::chrono::steady_clock::now() - r.started > kWatchdog) {
        r.overdue = true;
        ::kill(r.pid, SIGKILL);
        ended = true;
      }
      if (!ended) continue;
      ::close(r.answer);
      r.answer = -1;
      while (::waitpid(r.pid, &r.status, 0) < 0 && errno == EINTR) {
      }
      --running;
    }
  }

  for (const RowRun& r : runs) {
    const auto& place = kPlaces[r.place];
    SCOPED_TRACE(std::string(r.row->what) + " at the " + place.place + " place");
    ASSERT_FALSE(r.overdue) << "the start did not end";
    ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "the run ended with " << r.status;
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
      const size_t end = r.said.find(kPart, at);
      parts.push_back(r.said.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    ASSERT_EQ(parts.size(), 4u) << r.said;
    std::string captions;
    for (size_t i = 0; i <= std::size(kGood); ++i) {
      if (i == place.before && !r.row->failure) captions += " Gestört";
      if (i < std::size(kGood)) captions += kGood[i].captions;
    }
    const std::string bad = dir.file(std::string(r.row->plugin) + "-" + place.place) + "/procs/" + place.name;
    // Every good library described, the bad one named once with what it did.
    EXPECT_EQ(parts[0], "rebuilt:" + captions + (r.row->failure ? test::named(bad, *r.row->failure) : ""));
    EXPECT_EQ(parts[1], "") << "processes left";
    EXPECT_EQ(parts[2].substr(0, parts[2].find(';')), "0 1 2 3 ") << "the describer's descriptors";
    // The next start of the unchanged folder reads the database, asks no library (its describer
    // is not there to be started) and names the bad one at once.
    EXPECT_EQ(parts[3], "read:" + captions + (r.row->failure ? test::named(bad, *r.row->failure, true) : ""));
  }
}

}  // namespace
}  // namespace procdb
