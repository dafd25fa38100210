// Cutting an n x n picture of 3 planes into 64 x 64 tiles (the copy of "Extrakt Mult" and
// "Extrakt"), per type pair, beside OpenCV's region copy and conversion.
#include <benchmark/benchmark.h>

#include <random>
#include <type_traits>
#include <vector>

#include "region.hpp"

#ifdef NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

namespace {

constexpr int32_t kTile = 64;
constexpr int32_t kPlanes = 3;

template <class T>
std::vector<T> picture(int32_t n) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> value(-20.0, 300.0);
  std::vector<T> v(static_cast<size_t>(n) * n * kPlanes);
  for (auto& e : v) e = zk::convert<T>(value(rng));
  return v;
}

template <class TIn, class TOut>
void TileCopyBench(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  const std::vector<TIn> in = picture<TIn>(n);
  const zkMatrixView<const TIn> src(in.data(), static_cast<ptrdiff_t>(n) * kPlanes, n, n, kPlanes);
  std::vector<TOut> tile(static_cast<size_t>(kTile) * kTile * kPlanes);
  const zkMatrixView<TOut> dst(tile.data(), kTile * kPlanes, kTile, kTile, kPlanes);
  auto cutAll = [&] {
    for (int32_t y = 0; y + kTile <= n; y += kTile)
      for (int32_t x = 0; x + kTile <= n; x += kTile) {
        feldrun::copyRegion<TIn, TOut>(src, {x, x + kTile, y, y + kTile, 0, kPlanes}, dst);
        benchmark::DoNotOptimize(tile.data());
      }
  };
  cutAll();
  const size_t last = in.size() - 1;
  if (tile.back() != zk::convert<TOut>(in[last])) state.SkipWithError("the last tile is not the picture's corner");
  for (auto _ : state) cutAll();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}

BENCHMARK(TileCopyBench<BYTE, BYTE>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(TileCopyBench<BYTE, double>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(TileCopyBench<double, float>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

#ifdef NORVALIS_BENCH_OPENCV
template <class T>
constexpr int cvType() {
  if constexpr (std::is_same_v<T, BYTE>) return CV_8UC3;
  else if constexpr (std::is_same_v<T, float>) return CV_32FC3;
  else return CV_64FC3;
}

template <class TIn, class TOut>
void OpenCvTileCopyBench(benchmark::State& state) {
  cv::setNumThreads(1);
  const auto n = static_cast<int32_t>(state.range(0));
  std::vector<TIn> in = picture<TIn>(n);
  const cv::Mat src(n, n, cvType<TIn>(), in.data());
  cv::Mat tile(kTile, kTile, cvType<TOut>());
  auto cutAll = [&] {
    for (int32_t y = 0; y + kTile <= n; y += kTile)
      for (int32_t x = 0; x + kTile <= n; x += kTile) {
        const cv::Mat roi = src(cv::Rect(x, y, kTile, kTile));
        if constexpr (std::is_same_v<TIn, TOut>)
          roi.copyTo(tile);
        else
          roi.convertTo(tile, cvType<TOut>());
        benchmark::DoNotOptimize(tile.data);
      }
  };
  for (auto _ : state) cutAll();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}

BENCHMARK(OpenCvTileCopyBench<BYTE, BYTE>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCvTileCopyBench<BYTE, double>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCvTileCopyBench<double, float>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
