// "RGB to grey" over one n x n colour image, per type pair.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "grey.hpp"

namespace {

template <class TIn, class TOut>
void RgbToGreyBench(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(0));
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> value(0, 255);
  std::vector<TIn> in(3 * n);
  for (auto& v : in) v = static_cast<TIn>(value(rng));
  std::vector<TOut> out(n);
  vidrel::rgbToGrey(in.data(), 3, n, out.data());
  const double g = (0.3 * in[0] + 0.11 * in[2]) + 0.59 * in[1];
  if (out[0] != zk::convert<TOut>(g)) state.SkipWithError("wrong grey value");
  for (auto _ : state) {
    vidrel::rgbToGrey(in.data(), 3, n, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

BENCHMARK(RgbToGreyBench<BYTE, BYTE>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(RgbToGreyBench<float, double>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(RgbToGreyBench<double, double>)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
