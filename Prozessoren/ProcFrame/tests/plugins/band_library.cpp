// A processor library made for the unload test of a host that does not link the kernel library:
// loading it brings the kernel library in, and its compute export splits work into row bands on
// the kernel library's pool, as every banded processor does.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "zkProcExports.h"
#include "zkRowBands.h"

namespace {

constexpr ptrdiff_t kRows = 64;
constexpr uint32_t kRowLength = 1 << 14;

// A row's worth of work whose result the export checks, so that no band can be left out.
uint32_t rowSum(ptrdiff_t row) {
  uint32_t sum = 0;
  for (uint32_t i = 0; i < kRowLength; ++i) sum += (static_cast<uint32_t>(row) * 31u + i) % 251u;
  return sum;
}

}  // namespace

// Splits kRows rows of work into bands of one row each: 1 when every row was done, else 0. A band
// on a pool thread takes a while longer than one on the caller's, so that a pool thread, not the
// caller, most often ends the last band and wakes the caller, also where the pool has two threads.
ZK_EXPORT_UNDERSCORED(Bands) {
  std::vector<uint32_t> sums(kRows);
  const std::thread::id caller = std::this_thread::get_id();
  zk::forRowBands(0, kRows, zk::kBandWork, [&](ptrdiff_t y0, ptrdiff_t y1) {
    for (ptrdiff_t y = y0; y < y1; ++y) sums[static_cast<size_t>(y)] = rowSum(y);
    if (std::this_thread::get_id() != caller) std::this_thread::sleep_for(std::chrono::microseconds(500));
  });
  for (ptrdiff_t y = 0; y < kRows; ++y)
    if (sums[static_cast<size_t>(y)] != rowSum(y)) return 0;
  return 1;
}

// The number of threads band work may use.
ZK_EXPORT_UNDERSCORED(BandThreads) { return zk::rowBandThreads(); }
