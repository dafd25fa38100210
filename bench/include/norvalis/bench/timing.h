#pragma once
// Timing helpers shared by the benchmarks: a peer's time taken inside a benchmark's own loop, so
// that the ratio of the two comes from one run.
#include <algorithm>
#include <chrono>

namespace norvalis::bench {

// The fastest of `runs` calls of f, in seconds.
template <class F>
double secondsPerRun(F&& f, int runs) {
  double fastest = 1e300;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    f();
    fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return fastest;
}

}  // namespace norvalis::bench
