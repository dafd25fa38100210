// The 3 x 3 median, minimum and maximum of a random BYTE image into BYTE, 512^2 to 4096^2; with the
// other toolkit installed, each beside its single-threaded 3 x 3 counterpart (median blur, erosion,
// dilation), whose interior must be ours to the byte.
#include <benchmark/benchmark.h>

#include <cstring>

#include "kantrel_bench.hpp"
#include "rank.hpp"

#ifdef NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using kantrel::Rank;
using kantrel::bench::randomBytes;

template <Rank R>
void RankBytes(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const std::vector<BYTE> in = randomBytes(n);
  std::vector<BYTE> out(in.size(), 0);
  for (auto _ : state) {
    kantrel::rankFilter<R>(in.data(), out.data(), n, 0, 0, n, n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}
BENCHMARK(RankBytes<Rank::Median>)->Name("MedianBytes")->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(RankBytes<Rank::Minimum>)->Name("MinimumBytes")->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(RankBytes<Rank::Maximum>)->Name("MaximumBytes")->Arg(4096)->Unit(benchmark::kMillisecond);

template <class T>
void MedianOf(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const std::vector<BYTE> bytes = randomBytes(n);
  const std::vector<T> in(bytes.begin(), bytes.end());
  std::vector<T> out(in.size(), 0);
  for (auto _ : state) {
    kantrel::rankFilter<Rank::Median>(in.data(), out.data(), n, 0, 0, n, n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}
BENCHMARK(MedianOf<float>)->Name("MedianFloat")->Arg(4096)->Unit(benchmark::kMillisecond);

#ifdef NORVALIS_BENCH_OPENCV
// Beside the single-threaded 3 x 3 median blur, erosion and dilation (square element): the
// interiors must be ours to the byte.
template <Rank R>
void RankAgainstAnchor(benchmark::State& state) {
  cv::setNumThreads(1);
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<BYTE> in = randomBytes(n);
  std::vector<BYTE> out(in.size(), 0);
  const cv::Mat src(n, n, CV_8UC1, in.data());
  cv::Mat dst;
  auto ours = [&] { kantrel::rankFilter<R>(in.data(), out.data(), n, 0, 0, n, n); };
  auto anchor = [&] {
    if constexpr (R == Rank::Median)
      cv::medianBlur(src, dst, 3);
    else if constexpr (R == Rank::Minimum)
      cv::erode(src, dst, cv::Mat());
    else
      cv::dilate(src, dst, cv::Mat());
  };
  ours();
  anchor();
  for (int32_t r = 1; r < n - 1; ++r)
    if (std::memcmp(out.data() + static_cast<size_t>(r) * n + 1, dst.ptr<BYTE>(r) + 1, static_cast<size_t>(n - 2)) !=
        0) {
      state.SkipWithError("the rank values differ");
      return;
    }
  kantrel::bench::timeAgainst(state, ours, anchor);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}
BENCHMARK(RankAgainstAnchor<Rank::Median>)
    ->Name("MedianBytes_vs_cvMedianBlur")
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RankAgainstAnchor<Rank::Minimum>)->Name("MinimumBytes_vs_cvErode")->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(RankAgainstAnchor<Rank::Maximum>)->Name("MaximumBytes_vs_cvDilate")->Arg(4096)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
