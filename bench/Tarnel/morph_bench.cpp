// Dilation and opening of random 0/255 images with full square elements of side 3 and 7, per
// size and element type; with the other toolkit installed, its single-threaded dilation and
// opening with the same element as the anchor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "morph.hpp"

#ifdef TARNEL_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

std::vector<BYTE> randomBinary(int32_t n) {
  std::mt19937 rng(7);
  std::vector<BYTE> v(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (BYTE& e : v) e = (rng() & 3) == 0 ? 255 : 0;
  return v;
}

tarnel::StructuringElement square(int32_t side) {
  const std::vector<BYTE> cells(static_cast<size_t>(side * side), 1);
  return tarnel::StructuringElement(cells.data(), side, side, side, 1);
}

template <class Op, class T>
void MorphBench(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const int32_t side = static_cast<int32_t>(state.range(1));
  const std::vector<BYTE> bytes = randomBinary(n);
  const std::vector<T> in(bytes.begin(), bytes.end());
  std::vector<BYTE> out(in.size());
  const zkMatrixView<const T> src(in.data(), n, n, n, 1);
  const zkMatrixView<BYTE> dst(out.data(), n, n, n, 1);
  const tarnel::StructuringElement element = square(side);
  Op::run(src, dst, element);
  // Sanity, once: the dilation of the centre pixel follows its window.
  const int32_t h = side / 2;
  const int32_t r = n / 2;
  bool any = false;
  for (int32_t k = r - h; k <= r + h; ++k)
    for (int32_t c = r - h; c <= r + h; ++c) any = any || bytes[static_cast<size_t>(k) * n + c] != 0;
  if (std::is_same_v<Op, tarnel::Dilation> && out[static_cast<size_t>(r) * n + r] != (any ? 255 : 0))
    state.SkipWithError("dilation gives a wrong pixel");
  for (auto _ : state) {
    Op::run(src, dst, element);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t side : {3, 7})
    for (int64_t n : {512, 4096}) b->Args({n, side});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(MorphBench<tarnel::Dilation, BYTE>)->Apply(sizes);
BENCHMARK(MorphBench<tarnel::Opening, BYTE>)->Apply(sizes);
BENCHMARK(MorphBench<tarnel::Dilation, float>)->Apply(sizes);
BENCHMARK(MorphBench<tarnel::Erosion, double>)->Apply(sizes);

#ifdef TARNEL_BENCH_OPENCV
template <bool kOpening>
void AnchorBench(benchmark::State& state) {
  cv::setNumThreads(1);
  const int32_t n = static_cast<int32_t>(state.range(0));
  const int32_t side = static_cast<int32_t>(state.range(1));
  std::vector<BYTE> bytes = randomBinary(n);
  const cv::Mat src(n, n, CV_8UC1, bytes.data());
  cv::Mat dst;
  const cv::Mat element = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side));
  auto run = [&] {
    if (kOpening)
      cv::morphologyEx(src, dst, cv::MORPH_OPEN, element);
    else
      cv::dilate(src, dst, element);
  };
  run();
  // The same result as ours on 0/255 images.
  std::vector<BYTE> ours(bytes.size());
  const tarnel::StructuringElement e = square(side);
  const zkMatrixView<const BYTE> s(bytes.data(), n, n, n, 1);
  const zkMatrixView<BYTE> d(ours.data(), n, n, n, 1);
  if (kOpening)
    tarnel::Opening::run(s, d, e);
  else
    tarnel::Dilation::run(s, d, e);
  if (std::memcmp(ours.data(), dst.data, ours.size()) != 0) state.SkipWithError("results differ");
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(dst.data);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}
BENCHMARK(AnchorBench<false>)->Name("AnchorDilate")->Apply(sizes);
BENCHMARK(AnchorBench<true>)->Name("AnchorOpen")->Apply(sizes);
#endif

}  // namespace
