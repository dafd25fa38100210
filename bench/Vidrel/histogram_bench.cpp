// "Histogramm" over one n x n image: counting and storing 256 bins, per input type; beside it the
// same histogram of a byte image by OpenCV, single-threaded, when it is installed.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "histogram.hpp"

#ifdef VIDREL_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

template <class T>
std::vector<T> image(size_t n) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> value(0, 255);
  std::vector<T> v(n);
  for (auto& e : v) e = static_cast<T>(value(rng));
  return v;
}

template <class T>
void HistogramBench(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const size_t n = static_cast<size_t>(side) * side;
  const auto in = image<T>(n);
  const zkMatrixView<const T> view(in.data(), side, side, side, 1);
  vidrel::HistogramCounts counts;
  std::vector<double> out(256);
  counts.count(view);
  counts.store(8, true, 1.0, out.data());
  if (out[255] != static_cast<double>(n)) state.SkipWithError("the cumulated histogram misses pixels");
  for (auto _ : state) {
    counts.count(view);
    counts.store(8, false, 1.0, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

BENCHMARK(HistogramBench<BYTE>)->Arg(512)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(HistogramBench<LONG>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(HistogramBench<double>)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

#ifdef VIDREL_BENCH_OPENCV
void OpenCvCalcHistBench(benchmark::State& state) {
  cv::setNumThreads(1);
  const int side = static_cast<int>(state.range(0));
  auto in = image<BYTE>(static_cast<size_t>(side) * side);
  const cv::Mat img(side, side, CV_8UC1, in.data());
  const int channels[] = {0};
  const int bins[] = {256};
  const float range[] = {0, 256};
  const float* ranges[] = {range};
  cv::Mat hist;
  cv::calcHist(&img, 1, channels, cv::Mat(), hist, 1, bins, ranges);
  if (cv::sum(hist)[0] != static_cast<double>(in.size())) state.SkipWithError("the histogram misses pixels");
  for (auto _ : state) {
    cv::calcHist(&img, 1, channels, cv::Mat(), hist, 1, bins, ranges);
    benchmark::DoNotOptimize(hist.data);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(OpenCvCalcHistBench)->Arg(512)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
