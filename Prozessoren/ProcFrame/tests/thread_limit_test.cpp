// NORVALIS_THREADS, whatever it holds, leaves the row bands a thread count from 1 to the machine's,
// and a value that is not used as written is said once on standard error. The variable is read
// once per process, so each value is tried in a fresh process of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <oneapi/tbb/info.h>

#include "zkRowBands.h"

namespace {

// In the fresh process: the variable set to `value` (unset for none), two splits of work enough
// for every thread, and the thread count and the rows covered on standard error.
[[noreturn]] void reportBandThreads(const char* value) {
  if (value != nullptr)
    ::setenv("NORVALIS_THREADS", value, 1);
  else
    ::unsetenv("NORVALIS_THREADS");
  std::atomic<ptrdiff_t> rows{0};
  for (int pass = 0; pass < 2; ++pass)
    zk::forRowBands(0, 4096, 1e6, [&](ptrdiff_t y0, ptrdiff_t y1) { rows += y1 - y0; });
  std::fprintf(stderr, "%d threads, %td rows\n", zk::rowBandThreads(), rows.load());
  std::exit(0);
}

// A text as a regular expression that matches it alone.
std::string literally(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string_view("\\.^$|()[]{}*+?").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

class DeathTestStyle {
 public:
  explicit DeathTestStyle(const char* style) : before_(GTEST_FLAG_GET(death_test_style)) {
    GTEST_FLAG_SET(death_test_style, style);
  }
  DeathTestStyle(const DeathTestStyle&) = delete;
  DeathTestStyle& operator=(const DeathTestStyle&) = delete;
  ~DeathTestStyle() { GTEST_FLAG_SET(death_test_style, before_); }

 private:
  std::string before_;
};

TEST(ThreadLimit, AnyValueGivesFromOneToTheMachinesThreadsAndANoteWhenNotUsedAsWritten) {
  const int machine = tbb::info::default_concurrency();
  const std::string all = std::to_string(machine);
  const std::string more = " is more than the machine's " + all + " threads: band work uses " + all + ".\n";
  const std::string notWhole = " is not a whole number: band work uses all " + all + " threads.\n";
  struct Case {
    const char* value;
    int threads;
    std::string note;
  };
  const Case cases[] = {
      {nullptr, machine, ""},
      {"0", machine, ""},
      {"-1", machine, ""},
      {"-99999999999999999999999", machine, ""},
      {"1", 1, ""},
      {all.c_str(), machine, ""},
      {"abc", machine, notWhole},
      {"4x", machine, notWhole},
      {"", machine, ""},
      {"10000000", machine, more},
      {"1000000000", machine, more},
      {"2147483648", machine, more},
      {"4294967296", machine, more},
      {"99999999999999999999999", machine, more},
  };
  const DeathTestStyle freshProcess("threadsafe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "unset");
    const std::string note = c.note.empty() ? "" : "NORVALIS_THREADS=" + std::string(c.value) + c.note;
    const std::string report = note + std::to_string(c.threads) + " threads, 8192 rows\n";
    EXPECT_EXIT(reportBandThreads(c.value), ::testing::ExitedWithCode(0), "^" + literally(report) + "$");
  }
}

}  // namespace
