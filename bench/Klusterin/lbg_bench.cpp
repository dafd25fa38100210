// The LBG clustering of 10^4 random feature vectors of 16 values into 64 cells in 10 iterations,
// with the protocol lines formatted and dropped. No other toolkit offers the same procedure.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "lbg.hpp"

namespace {

void LbgClustering(benchmark::State& state) {
  const int32_t samples = 10000, length = 16;
  klusterin::LbgSettings s;
  s.codeBookType = 0;
  s.count = 64;
  s.iterations = static_cast<int32_t>(state.range(0));
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> value(0, 255);
  std::vector<double> x(static_cast<size_t>(samples) * length);
  for (double& v : x) v = value(rng);
  size_t lines = 0;
  const klusterin::Protocol protocol = [&lines](const std::string&) { ++lines; };
  const std::vector<double> book = klusterin::lbgCodeBook(s, x, samples, length, protocol);
  if (book.size() != static_cast<size_t>(s.count) * length) state.SkipWithError("the code book has the wrong size");
  for (auto _ : state) benchmark::DoNotOptimize(klusterin::lbgCodeBook(s, x, samples, length, protocol));
  // Samples assigned per second, over all iterations of the clustering.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * s.iterations * samples);
}
BENCHMARK(LbgClustering)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
