// "Filter" over square images of BYTE and float elements with 3 x 3, 5 x 5 and 11 x 11 kernels,
// one plane, BYTE and float outputs; with OpenCV present, its 2-D filter on the same data,
// single-threaded, as the anchor.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "filter.hpp"

#if KERBEL_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

template <class T>
struct Image {
  int32_t side;
  std::vector<T> in, out;
  std::vector<double> kernel;
  Image(int32_t s, int n) : side(s), in(static_cast<size_t>(s) * s), out(in.size()), kernel(static_cast<size_t>(n) * n) {
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> value(0, 255), weight(1, 9);
    for (auto& v : in) v = static_cast<T>(value(rng));
    for (auto& w : kernel) w = weight(rng);
  }
  zkMatrixView<const T> inView() const { return {in.data(), side, side, side, 1}; }
  zkMatrixView<T> outView() { return {out.data(), side, side, side, 1}; }
};

template <class T>
void FilterBench(benchmark::State& state) {
  const int n = static_cast<int>(state.range(1));
  Image<T> img(static_cast<int32_t>(state.range(0)), n);
  const kerbel::FilterWeights k(img.kernel.data(), n, n);
  kerbel::filterImage(img.inView(), img.outView(), k);
  // sanity: one interior pixel against the rule written out
  const int32_t r = img.side / 2, c = img.side / 3, h = k.half();
  double sum = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) sum += k.at(i, j) * static_cast<double>(img.in[(r - h + i) * img.side + c - h + j]);
  if (img.out[r * img.side + c] != zk::convert<T>(sum / k.divisor())) state.SkipWithError("wrong interior value");
  for (auto _ : state) {
    kerbel::filterImage(img.inView(), img.outView(), k);
    benchmark::DoNotOptimize(img.out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(img.in.size()));
}

#if KERBEL_BENCH_OPENCV
template <class T>
void OpenCvFilter2D(benchmark::State& state) {
  cv::setNumThreads(1);
  const int n = static_cast<int>(state.range(1));
  Image<T> img(static_cast<int32_t>(state.range(0)), n);
  const int type = std::is_same_v<T, BYTE> ? CV_8U : CV_32F;
  const cv::Mat in(img.side, img.side, type, img.in.data());
  cv::Mat out(img.side, img.side, type, img.out.data());
  cv::Mat kernel(n, n, CV_32F);
  double total = 0;
  for (int i = 0; i < n * n; ++i) total += img.kernel[i];
  for (int i = 0; i < n * n; ++i) kernel.at<float>(i / n, i % n) = static_cast<float>(img.kernel[i] / total);
  for (auto _ : state) {
    cv::filter2D(in, out, -1, kernel);
    benchmark::DoNotOptimize(img.out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(img.in.size()));
}
BENCHMARK(OpenCvFilter2D<BYTE>)->ArgsProduct({{512, 4096}, {3, 5, 11}})->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCvFilter2D<float>)->ArgsProduct({{512, 4096}, {3, 5, 11}})->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(FilterBench<BYTE>)->ArgsProduct({{512, 4096}, {3, 5, 11}})->Unit(benchmark::kMillisecond);
BENCHMARK(FilterBench<float>)->ArgsProduct({{512, 4096}, {3, 5, 11}})->Unit(benchmark::kMillisecond);

}  // namespace
