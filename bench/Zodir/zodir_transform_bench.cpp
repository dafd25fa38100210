// "Zodir Geraden" on a 1024 x 1024 gradient image (lines, a rectangle, a circle and noise, with
// the gradient the gradient filter would give): voting, thresholding and cleaning with the
// record's defaults, per input type. Beside it the standard line transform of OpenCV on the edge
// image of the same gradient (the pixels that reach the magnitude threshold), single-threaded;
// the two differ in what they compute (one vote per pixel here, one per pixel and angle there),
// so only the times are compared. ZodirVsHoughLines runs both in turns and reports the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "houghdaten.hpp"
#include "zodir_transform.hpp"

#ifdef NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kSide = 1024;

// The grey picture the gradient is taken of.
std::vector<double> picture() {
  std::vector<double> g(static_cast<size_t>(kSide) * kSide, 40.0);
  auto at = [&](int x, int y) -> double& { return g[static_cast<size_t>(y) * kSide + x]; };
  for (int y = 200; y < 700; ++y)
    for (int x = 300; x < 800; ++x) at(x, y) = 160;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double dx = x - 600.0, dy = y - 750.0;
      if (dx * dx + dy * dy < 150.0 * 150.0) at(x, y) = 220;
      if (std::abs(x + 2 * y - 1300) < 3 || std::abs(3 * x - y - 400) < 4) at(x, y) = 250;
    }
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0.0, 4.0);
  for (double& v : g) v += noise(rng);
  return g;
}

// Gradientendaten of the picture: Sobel magnitude scaled to 255 at its largest, and the direction
// in half degrees, atan2(gx, gy) + pi mapped onto 0 .. 180 (0 where the magnitude is not above
// 10), so that a pixel on an edge votes for the edge's line.
struct Gradient {
  std::vector<double> data;  // two planes
  std::vector<unsigned char> edges;
};

Gradient gradient() {
  const std::vector<double> g = picture();
  auto at = [&](int x, int y) { return g[static_cast<size_t>(y) * kSide + x]; };
  std::vector<double> mag(g.size(), 0.0), dir(g.size(), 0.0);
  double largest = 0;
  for (int y = 1; y + 1 < kSide; ++y)
    for (int x = 1; x + 1 < kSide; ++x) {
      const double gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) - 2 * at(x - 1, y) -
                        at(x - 1, y + 1);
      const double gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) - 2 * at(x, y - 1) -
                        at(x + 1, y - 1);
      const size_t i = static_cast<size_t>(y) * kSide + x;
      mag[i] = std::sqrt(gx * gx + gy * gy);
      dir[i] = (std::atan2(gx, gy) + zodir::kZodirPi) / zodir::kZodirPi * 90;
      largest = std::max(largest, mag[i]);
    }
  Gradient out;
  out.data.resize(g.size() * 2);
  out.edges.resize(g.size());
  for (size_t i = 0; i < g.size(); ++i) {
    const double m = mag[i] / largest * 255;
    out.data[2 * i] = m;
    out.data[2 * i + 1] = m > 10 && dir[i] >= 1 ? dir[i] : 0;
    out.edges[i] = m >= 10 ? 255 : 0;
  }
  return out;
}

const Gradient& sharedGradient() {
  static const Gradient g = gradient();
  return g;
}

template <class T>
std::vector<T> typed(const std::vector<double>& v) {
  std::vector<T> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<T>(v[i]);
  return out;
}

// One input matrix as the processor handles it: accumulator, votes, threshold, cleaning.
template <class T>
int32_t transform(const std::vector<T>& data, const zodir::ZodirParams& p) {
  const zkMatrixView<const T> view(data.data(), ptrdiff_t{kSide} * 2, kSide, kSide, 2);
  const zodir::HoughCells cells = zodir::houghCells(kSide, kSide, p.winkelmin, p.winkelmax, p.solution, p.solution_r);
  zodir::ZodirAccumulator acc(static_cast<int32_t>(cells.distances), static_cast<int32_t>(cells.angles));
  zodir::voteZodir(view, zodir::VoteGeometry::of(p, kSide), acc);
  zodir::thresholdZodir(acc, p);
  return zodir::cleanZodir(acc, p);
}

template <class T>
void ZodirTransformBench(benchmark::State& state) {
  const std::vector<T> data = typed<T>(sharedGradient().data);
  const zodir::ZodirParams p;
  const int32_t lines = transform(data, p);
  if (lines < 4) state.SkipWithError("the drawn lines and edges give too few peaks");
  for (auto _ : state) benchmark::DoNotOptimize(transform(data, p));
  state.counters["lines"] = lines;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
BENCHMARK(ZodirTransformBench<BYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(ZodirTransformBench<double>)->Unit(benchmark::kMillisecond);

#ifdef NORVALIS_BENCH_OPENCV
size_t houghLines(const cv::Mat& edges) {
  std::vector<cv::Vec2f> found;
  cv::HoughLines(edges, found, 1, CV_PI / 180, 150);
  return found.size();
}

cv::Mat edgeImage() {
  return cv::Mat(kSide, kSide, CV_8UC1, const_cast<unsigned char*>(sharedGradient().edges.data()));
}

void OpenCvHoughLinesBench(benchmark::State& state) {
  cv::setNumThreads(1);
  const cv::Mat edges = edgeImage();
  const size_t lines = houghLines(edges);
  if (lines == 0) state.SkipWithError("the edge image gives no line");
  for (auto _ : state) benchmark::DoNotOptimize(houghLines(edges));
  state.counters["lines"] = static_cast<double>(lines);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}
BENCHMARK(OpenCvHoughLinesBench)->Unit(benchmark::kMillisecond);

// Both in turns on the same gradient: ratio = Zodir time / OpenCV time (below 1: Zodir faster).
void ZodirVsHoughLines(benchmark::State& state) {
  cv::setNumThreads(1);
  const std::vector<double> data = sharedGradient().data;
  const cv::Mat edges = edgeImage();
  const zodir::ZodirParams p;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(transform(data, p));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(houghLines(edges));
    theirs += Clock::now() - t1;
    ours += t1 - t0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["zodir_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
  state.counters["opencv_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
}
BENCHMARK(ZodirVsHoughLines)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
