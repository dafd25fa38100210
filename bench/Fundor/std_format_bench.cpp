// "Std Format" over four matrices of n x n elements: both passes, per element type pair.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "std_format.hpp"

namespace {

template <class TIn, class TOut>
void StdFormatBench(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(0));
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> value(0, 255);
  std::vector<std::vector<TIn>> in(4, std::vector<TIn>(n));
  for (auto& m : in)
    for (auto& v : m) v = zk::convert<TIn>(value(rng));
  std::vector<std::vector<TOut>> out(4, std::vector<TOut>(n));

  auto run = [&] {
    fundor::StdFormatStats stats(n, 50, 200);
    const auto samples = [&](auto&& take) {
      for (const auto& m : in) take(m.data(), n);
    };
    samples([&](const TIn* m, size_t count) { stats.accumulate(m, count); });
    stats.finish(samples);
    for (size_t m = 0; m < in.size(); ++m) fundor::stdFormatApply(in[m].data(), out[m].data(), n, stats);
  };
  run();
  for (size_t m = 0; m < in.size(); ++m)  // sanity: an in-range value passes unchanged
    for (size_t i = 0; i < n; i += n / 7 + 1)
      if (in[m][i] >= 50 && in[m][i] <= 200 && out[m][i] != zk::convert<TOut>(in[m][i]))
        state.SkipWithError("an in-range value changed");
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(out[0].data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 4 * n));
}

BENCHMARK(StdFormatBench<BYTE, BYTE>)->Arg(512)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(StdFormatBench<float, LONG>)->Arg(512)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(StdFormatBench<double, double>)->Arg(512)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
