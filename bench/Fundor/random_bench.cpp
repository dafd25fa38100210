// "Random" filling n x n elements with the 15-bit generator, per element type.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/crtrand.h"
#include "random.hpp"

namespace {

template <class T>
void RandomBench(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0)) * static_cast<size_t>(state.range(0));
  std::vector<T> out(n);
  plat::crtSrand(1);
  fundor::randomFill(out.data(), n, 0, 255, [] { return plat::crtRand(); });
  for (T v : out)
    if (!(v >= 0 && v <= 255)) state.SkipWithError("a value outside the range");
  for (auto _ : state) {
    fundor::randomFill(out.data(), n, 0, 255, [] { return plat::crtRand(); });
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

BENCHMARK(RandomBench<BYTE>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(RandomBench<double>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
