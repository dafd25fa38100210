#pragma once
// What Optavel's benchmarks share: random BYTE images and the ratio of two operations timed in
// the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "zkView.h"

namespace optavel::bench {

inline std::vector<BYTE> randomBytes(int32_t side, unsigned seed = 1) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> v(0, 255);
  std::vector<BYTE> img(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (BYTE& e : img) e = static_cast<BYTE>(v(rng));
  return img;
}

// The shortest of `reps` runs of f, in seconds.
template <class F>
double fastest(F&& f, int reps) {
  double best = 1e300;
  for (int i = 0; i < reps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// Counter "x_anchor": ours over the anchor's time, the fastest of five runs each, alternated so
// both meet the same machine load.
template <class Ours, class Anchor>
void setRatio(benchmark::State& state, Ours&& ours, Anchor&& anchor) {
  double a = 1e300, o = 1e300;
  for (int i = 0; i < 5; ++i) {
    o = std::min(o, fastest(ours, 1));
    a = std::min(a, fastest(anchor, 1));
  }
  state.counters["x_anchor"] = o / a;
}

}  // namespace optavel::bench
