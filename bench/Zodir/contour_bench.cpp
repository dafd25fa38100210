// "Kontur Erkennung", labelling: the grey ranges of a 2048 x 2048 picture (eight ranges, split at
// the seven minima of a histogram vector) and its 4-connected regions, per image type. Beside it
// the connected components of OpenCV (4-connectivity, 32-bit labels, single-threaded) on the
// two-valued picture of the same regions' parity; it labels one foreground against background,
// so it does less than the body. ContourVsConnectedComponents runs both in turns and reports the
// ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "contour_ranges.hpp"
#include "contour_regions.hpp"

#ifdef NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kSide = 2048;

// Discs and boxes of eight grey levels (16, 48, ... 240) over a background of grey 16, with some
// noise: each level lies in its own range.
std::vector<BYTE> picture() {
  std::vector<BYTE> g(static_cast<size_t>(kSide) * kSide, 16);
  std::mt19937 rng(37);
  std::uniform_int_distribution<int> pos(0, kSide - 1), size(4, 60), level(0, 7);
  for (int k = 0; k < 6000; ++k) {
    const int cx = pos(rng), cy = pos(rng), r = size(rng);
    const BYTE v = static_cast<BYTE>(16 + 32 * level(rng));
    const bool disc = k % 2 == 0;
    for (int y = std::max(0, cy - r); y < std::min(kSide, cy + r); ++y)
      for (int x = std::max(0, cx - r); x < std::min(kSide, cx + r); ++x)
        if (!disc || (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) g[static_cast<size_t>(y) * kSide + x] = v;
  }
  std::uniform_int_distribution<int> noise(-6, 6);
  for (BYTE& v : g) v = static_cast<BYTE>(v + noise(rng));
  return g;
}

const std::vector<BYTE>& sharedPicture() {
  static const std::vector<BYTE> p = picture();
  return p;
}

// The borders "Histo Segmentation" would mark between the eight levels.
zodir::RangeBorders eightRanges() {
  std::vector<LONG> vector(256, 1);
  for (int k = 1; k < 8; ++k) vector[32 * k] = -1;
  return zodir::bordersFromHistogram(zkMatrixView<const LONG>(vector.data(), 1, 1, 256, 1));
}

template <class T>
std::vector<T> typed(const std::vector<BYTE>& v) {
  return std::vector<T>(v.begin(), v.end());
}

template <class T>
int32_t labelling(const std::vector<T>& data, const zodir::RangeBorders& b, zodir::LabelPlane& ranges,
                  zodir::LabelPlane& regions) {
  const zkMatrixView<const T> view(data.data(), kSide, kSide, kSide, 1);
  zodir::labelRanges(view, b, true, ranges);
  return zodir::labelRegions(ranges, regions);
}

template <class T>
void ContourLabellingBench(benchmark::State& state) {
  const std::vector<T> data = typed<T>(sharedPicture());
  const zodir::RangeBorders b = eightRanges();
  zodir::LabelPlane ranges(kSide, kSide), regions(kSide, kSide);
  const int32_t n = labelling(data, b, ranges, regions);
  if (n < 1000) state.SkipWithError("the picture gives too few regions");
  for (auto _ : state) benchmark::DoNotOptimize(labelling(data, b, ranges, regions));
  state.counters["regions"] = n;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
BENCHMARK(ContourLabellingBench<BYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(ContourLabellingBench<double>)->Unit(benchmark::kMillisecond);

#ifdef NORVALIS_BENCH_OPENCV
// 255 where the range label is odd, 0 where it is even: a two-valued picture with regions of the
// same sizes and borders.
cv::Mat binaryPicture() {
  zodir::LabelPlane ranges(kSide, kSide);
  const zodir::RangeBorders b = eightRanges();
  zodir::labelRanges(zkMatrixView<const BYTE>(sharedPicture().data(), kSide, kSide, kSide, 1), b, true, ranges);
  cv::Mat m(kSide, kSide, CV_8UC1);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) m.at<uchar>(y, x) = ranges.at(x, y) % 2 != 0 ? 255 : 0;
  return m;
}

void OpenCvConnectedComponentsBench(benchmark::State& state) {
  cv::setNumThreads(1);
  const cv::Mat binary = binaryPicture();
  cv::Mat labels(kSide, kSide, CV_32S);
  const int n = cv::connectedComponents(binary, labels, 4, CV_32S);
  for (auto _ : state) benchmark::DoNotOptimize(cv::connectedComponents(binary, labels, 4, CV_32S));
  state.counters["regions"] = n - 1;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
BENCHMARK(OpenCvConnectedComponentsBench)->Unit(benchmark::kMillisecond);

// Both in turns: ratio = labelling time / OpenCV time (below 1: the body is faster).
void ContourVsConnectedComponents(benchmark::State& state) {
  cv::setNumThreads(1);
  const cv::Mat binary = binaryPicture();
  cv::Mat labels(kSide, kSide, CV_32S);
  const std::vector<BYTE>& data = sharedPicture();
  const zodir::RangeBorders b = eightRanges();
  zodir::LabelPlane ranges(kSide, kSide), regions(kSide, kSide);
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(labelling(data, b, ranges, regions));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(cv::connectedComponents(binary, labels, 4, CV_32S));
    theirs += Clock::now() - t1;
    ours += t1 - t0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["contour_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
  state.counters["opencv_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
}
BENCHMARK(ContourVsConnectedComponents)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
