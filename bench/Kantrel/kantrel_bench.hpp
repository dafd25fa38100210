#pragma once
// What Kantrel's benchmarks share: random BYTE images, and the time of ours over the anchor's,
// both run in turn inside one benchmark so that they meet the same machine load.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <random>
#include <vector>

#include "zkView.h"

namespace kantrel::bench {

inline std::vector<BYTE> randomBytes(int32_t side) {
  std::mt19937 rng(1);
  std::vector<BYTE> img(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (BYTE& e : img) e = static_cast<BYTE>(rng());
  return img;
}

// The processor time the calling thread has used, in seconds: unlike the wall clock it leaves out
// the time other programs of a shared machine take the processor away.
inline double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// After one untimed run of each (which allocates their outputs), each iteration runs ours, then
// the anchor; the counter "x_anchor" is the sum of our thread times over the sum of the anchor's.
template <class Ours, class Anchor>
void timeAgainst(benchmark::State& state, Ours&& ours, Anchor&& anchor) {
  ours();
  anchor();
  double mine = 0, theirs = 0;
  for (auto _ : state) {
    const double t0 = threadSeconds();
    ours();
    const double t1 = threadSeconds();
    anchor();
    theirs += threadSeconds() - t1;
    mine += t1 - t0;
  }
  state.counters["x_anchor"] = mine / theirs;
}

}  // namespace kantrel::bench
