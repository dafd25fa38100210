// Scaling feature vectors by their extremes (the row of "Normalisierer (T)" and "Normalisierer
// (R)"): n x n features, per type triple, single-threaded. No peer library scales by per-feature
// extremes in one pass, so the rows stand alone.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "normalise.hpp"

namespace {

template <class T>
std::vector<T> values(size_t count, double lo, double hi, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> value(lo, hi);
  std::vector<T> v(count);
  for (auto& e : v) e = zk::convert<T>(value(rng));
  return v;
}

// One vector of n features per row of an n x n picture, the extremes per feature.
template <class TF, class TM, class TOut>
void ScaleRowBench(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const std::vector<TF> features = values<TF>(n * n, 0.0, 250.0, 1);
  const std::vector<TM> maxima = values<TM>(n, 250.0, 255.0, 2), minima = values<TM>(n, 0.0, 5.0, 3);
  std::vector<TOut> out(n * n);
  auto scaleAll = [&] {
    for (size_t r = 0; r < n; ++r)
      feldrun::scaleRow(features.data() + r * n, maxima.data(), minima.data(), n, out.data() + r * n);
    benchmark::DoNotOptimize(out.data());
  };
  scaleAll();
  if (out.back() != zk::convert<TOut>(feldrun::scaled(features.back(), maxima.back(), minima.back())))
    state.SkipWithError("the last feature is not scaled by its extremes");
  for (auto _ : state) scaleAll();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(features.size()));
}

BENCHMARK(ScaleRowBench<double, double, double>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(ScaleRowBench<float, float, float>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(ScaleRowBench<BYTE, BYTE, BYTE>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(ScaleRowBench<LONG, double, float>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
