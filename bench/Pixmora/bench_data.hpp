#pragma once
// Random warm-up images for Pixmora's benchmarks, and the plain std::transform each point
// operation is measured against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "zkConvert.h"

namespace pixmora::bench {

template <class T>
std::vector<T> randomImage(size_t n) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> d(0, 255);
  std::vector<T> v(n);
  for (auto& e : v) e = zk::convert<T>(d(rng));
  return v;
}

inline size_t side(const benchmark::State& state) { return static_cast<size_t>(state.range(0)); }

// Times body(in, out, n) over an n x n image after checking its result once against check(in,
// out), and reports bytes read and written per second.
template <class TIn, class TOut, class Body, class Check>
void runPoint(benchmark::State& state, Body body, Check check) {
  const size_t n = side(state) * side(state);
  const std::vector<TIn> in = randomImage<TIn>(n);
  std::vector<TOut> out(n);
  body(in.data(), out.data(), n);
  for (size_t j = 0; j < n; j += n / 97 + 1)
    if (!check(in[j], out[j])) {
      state.SkipWithError("wrong result");
      return;
    }
  for (auto _ : state) {
    body(in.data(), out.data(), n);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n * (sizeof(TIn) + sizeof(TOut))));
}

}  // namespace pixmora::bench

#define PIXMORA_SIZES ->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond)
