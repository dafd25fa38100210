// The row bands cover the range once each, split only when there are threads and work enough,
// and carry a body's exception to the caller.
#include "zkRowBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "zkEx.h"
#include "zkThreadCounts.h"

namespace {

struct Split {
  std::vector<std::pair<ptrdiff_t, ptrdiff_t>> bands;  // sorted
  size_t threads = 0;
};

Split split(ptrdiff_t first, ptrdiff_t last, double workPerRow, ptrdiff_t minRows = 1) {
  std::mutex lock;
  Split s;
  std::vector<std::thread::id> ids;
  zk::forRowBands(first, last, workPerRow, [&](ptrdiff_t y0, ptrdiff_t y1) {
    const std::lock_guard<std::mutex> guard(lock);
    s.bands.emplace_back(y0, y1);
    if (std::find(ids.begin(), ids.end(), std::this_thread::get_id()) == ids.end()) ids.push_back(std::this_thread::get_id());
  }, minRows);
  std::sort(s.bands.begin(), s.bands.end());
  s.threads = ids.size();
  return s;
}

void expectCover(const Split& s, ptrdiff_t first, ptrdiff_t last) {
  ptrdiff_t next = first;
  for (const auto& [y0, y1] : s.bands) {
    EXPECT_EQ(y0, next);
    EXPECT_LT(y0, y1);
    next = y1;
  }
  EXPECT_EQ(next, last);
}

TEST(RowBands, BandsCoverTheRangeOnceOnEveryThreadCount) {
  for (const size_t n : {size_t{2}, size_t{3}, size_t{8}}) {
    SCOPED_TRACE(n);
    const zk::testing::ThreadLimit limit(n);
    EXPECT_EQ(zk::rowBandThreads(), static_cast<int>(n));
    const Split s = split(5, 4101, 4096.0 * 100);
    expectCover(s, 5, 4101);
    EXPECT_GT(s.bands.size(), 1u);
  }
}

// Bands of a body that pays a start per band hold at least the rows it asks for, however the
// range falls: just long enough for two bands, and long enough for many.
TEST(RowBands, EveryBandHoldsTheLeastRowsAskedFor) {
  const zk::testing::ThreadLimit limit(8);
  for (const auto& [rows, minRows] : {std::pair<ptrdiff_t, ptrdiff_t>{56, 28}, {60, 28}, {4096, 28}, {4096, 48}, {1000, 7}}) {
    SCOPED_TRACE(::testing::Message() << rows << " rows, at least " << minRows);
    const Split s = split(0, rows, 4096.0 * 100, minRows);
    expectCover(s, 0, rows);
    EXPECT_GT(s.bands.size(), 1u);
    for (const auto& [y0, y1] : s.bands) EXPECT_GE(y1 - y0, minRows) << y0;
  }
}

TEST(RowBands, OneThreadOrLittleWorkRunsOneBandOnTheCaller) {
  struct Case {
    size_t threads;
    ptrdiff_t rows;
    double workPerRow;
  };
  for (const Case c : {Case{1, 4096, 4096.0 * 100}, Case{8, 16, 64}, Case{8, 1, 1e9}}) {
    const zk::testing::ThreadLimit limit(c.threads);
    std::vector<std::pair<ptrdiff_t, ptrdiff_t>> bands;
    std::thread::id where;
    zk::forRowBands(0, c.rows, c.workPerRow, [&](ptrdiff_t y0, ptrdiff_t y1) {
      bands.emplace_back(y0, y1);
      where = std::this_thread::get_id();
    });
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0], std::make_pair(ptrdiff_t{0}, c.rows));
    EXPECT_EQ(where, std::this_thread::get_id());
  }
  int calls = 0;
  zk::forRowBands(3, 3, 1e9, [&](ptrdiff_t, ptrdiff_t) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(RowBands, ABandsProcessorErrorReachesTheCaller) {
  const zk::testing::ThreadLimit limit(8);
  std::atomic<int> started{0};
  try {
    zk::forRowBands(0, 4096, 1e6, [&](ptrdiff_t y0, ptrdiff_t y1) {
      ++started;
      if (y0 <= 2000 && 2000 < y1) throw new zkProcEx("Zeile 2000");
    });
    FAIL() << "no exception";
  } catch (zkProcEx* e) {
    EXPECT_STREQ(e->GetInfoTxt(), "Prozessor-Fehler: Zeile 2000");
    delete e;
  }
  EXPECT_GT(started.load(), 0);
}

}  // namespace
