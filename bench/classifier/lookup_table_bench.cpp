// "Lookup Table" on BYTE pictures of 512^2 to 4096^2 pixels, mapped through four pairs into a
// BYTE and into a double output, beside OpenCV's table lookup (cv::LUT, single-threaded) with the
// 256 entries those pairs make. The ratio counter is our time / OpenCV's time, from one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "lookup_table.hpp"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

namespace {

// Pairs (from, to) as a "Lookuptable" stream of BYTE objects holds them.
const BYTE kPairs[][2] = {{1, 200}, {7, 3}, {200, 1}, {7, 9}};

template <class TOut>
double mapped(BYTE v) {
  for (const auto& p : kPairs)
    if (p[0] == v) return static_cast<TOut>(p[1]);
  return static_cast<TOut>(v);
}

template <class TOut>
void LookupTableBench(benchmark::State& state) {
  const auto side = static_cast<size_t>(state.range(0));
  std::vector<BYTE> picture(side * side);
  std::mt19937 rng(1);
  for (BYTE& v : picture) v = static_cast<BYTE>(rng() % 256);
  std::vector<const BYTE*> pairs;
  for (const auto& p : kPairs) pairs.push_back(p);
  const classifier::LookupTable<BYTE, BYTE, TOut> table(pairs.data(), pairs.size());
  std::vector<TOut> out(picture.size());
  table.map(picture.data(), out.data(), picture.size());
  for (size_t i = 0; i < picture.size(); i += 4093)
    if (out[i] != mapped<TOut>(picture[i])) state.SkipWithError("a value is mapped wrongly");

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    table.map(picture.data(), out.data(), picture.size());
    benchmark::DoNotOptimize(out.data());
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * picture.size()));
#if NORVALIS_BENCH_OPENCV
  cv::setNumThreads(1);
  constexpr int kDepth = std::is_same_v<TOut, BYTE> ? CV_8U : CV_64F;
  cv::Mat lut(1, 256, kDepth), src(static_cast<int>(side), static_cast<int>(side), CV_8U, picture.data()), dst;
  for (int v = 0; v < 256; ++v) lut.at<TOut>(0, v) = static_cast<TOut>(mapped<TOut>(static_cast<BYTE>(v)));
  cv::LUT(src, lut, dst);
  if (std::memcmp(dst.data, out.data(), out.size() * sizeof(TOut)) != 0) state.SkipWithError("OpenCV maps otherwise");
  double best = 1e300;
  for (int r = 0; r < 5; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    cv::LUT(src, lut, dst);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["vs_opencv"] = ours / best;
#else
  (void)ours;
#endif
}

BENCHMARK_TEMPLATE(LookupTableBench, BYTE)->RangeMultiplier(2)->Range(512, 4096)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LookupTableBench, double)->RangeMultiplier(2)->Range(512, 4096)->Unit(benchmark::kMicrosecond);

}  // namespace
