// "RGB to HSI" over one n x n colour image, per type pair; and the three-stream form with only
// the intensity connected, which must skip the hue and saturation.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "hsi.hpp"

namespace {

template <class TIn>
std::vector<TIn> colours(size_t n) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> value(0, 255);
  std::vector<TIn> in(3 * n);
  for (auto& v : in) v = static_cast<TIn>(value(rng));
  in[0] = 255, in[1] = 0, in[2] = 255;  // magenta: a wrapped hue
  return in;
}

template <class TIn, class TOut>
void RgbToHsiBench(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(0));
  const auto in = colours<TIn>(n);
  std::vector<TOut> out(3 * n);
  auto run = [&] { vidrel::hsiPixels<vidrel::HsiCombinedRule>(in.data(), n, out.data(), out.data() + 1, out.data() + 2, 3); };
  run();
  if (out[2] != zk::convert<TOut>(170) || !(out[0] > TOut(200))) state.SkipWithError("wrong magenta");
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

BENCHMARK(RgbToHsiBench<BYTE, BYTE>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(RgbToHsiBench<double, double>)->Arg(4096)->Unit(benchmark::kMillisecond);

void HsiIntensityOnlyBench(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(0));
  const auto in = colours<BYTE>(n);
  std::vector<BYTE> intensity(n);
  auto run = [&] {
    vidrel::hsiPixels<vidrel::HsiSplitRule<BYTE>>(in.data(), n, static_cast<BYTE*>(nullptr), static_cast<BYTE*>(nullptr),
                                                  intensity.data(), 1);
  };
  run();
  if (intensity[0] != 170) state.SkipWithError("wrong intensity");
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(intensity.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(HsiIntensityOnlyBench)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
