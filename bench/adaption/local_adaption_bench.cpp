// "Lokale Adaption" with the box average on one plane of random values 0 .. 255, 512^2 to 4096^2:
// the running sums along the rows and the columns, then method 0 or 1, single-threaded; and the
// running sums of one line alone, row after row.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "local_adaption.hpp"

namespace {

std::vector<double> randomPlane(int32_t n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> value(0, 255);
  std::vector<double> plane(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (double& v : plane) v = value(rng);
  return plane;
}

void BoxAdaption(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  adaption::AdaptionParams params;
  params.Method = static_cast<int32_t>(state.range(1));
  params.BoxSize = 5;
  const std::vector<double> plane = randomPlane(n);
  std::vector<double> out(plane.size());
  adaption::LocalAdaption work(params);
  for (auto _ : state) {
    work.run(plane.data(), n, n, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}
BENCHMARK(BoxAdaption)->ArgsProduct({{512, 4096}, {0, 1}})->Unit(benchmark::kMillisecond);

void BoxLine(benchmark::State& state) {
  const int32_t n = 4096;
  const std::vector<double> plane = randomPlane(n);
  std::vector<double> out(plane.size());
  for (auto _ : state) {
    for (int32_t i = 0; i < n; ++i) {
      const size_t row = static_cast<size_t>(i) * static_cast<size_t>(n);
      adaption::boxLine(plane.data() + row, n, state.range(0), out.data() + row);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}
BENCHMARK(BoxLine)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
