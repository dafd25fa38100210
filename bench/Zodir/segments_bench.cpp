// "Strecken Detektion", the segment walk of whichout 1 (segments drawn) and 2 (segments listed)
// over a 1024 x 1024 gradient: 200 lines, twenty of them along the picture's drawn edges and the
// rest across noise, with the record defaults (window 3, 5 missed windows, threshold 20, length
// 20), per gradient type. Beside it OpenCV's probabilistic line transform on the edge image of the
// same gradient, single-threaded: it finds its lines itself where the walk is given them, so only
// the times are compared. SegmentsVsHoughLinesP runs both in turns and reports the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "segments_draw.hpp"
#include "segments_geometry.hpp"
#include "segments_walk.hpp"

#ifdef NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace zodir;

constexpr int kSide = 1024;
constexpr int kLines = 200;

// The edges drawn into the picture: (rho - W, phi) of twenty straight lines.
struct Edge {
  double distance, phi;
};
std::vector<Edge> edges() {
  std::vector<Edge> e;
  for (int k = 0; k < 20; ++k) e.push_back({100.0 + 37 * k, 5.0 + 8.5 * k});
  return e;
}

// Magnitude 0 .. 255: 200 near the edges (within 1.5 pixels), noise of 0 to 18 elsewhere.
std::vector<double> gradientValues() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> noise(0, 18);
  std::vector<double> g(static_cast<size_t>(kSide) * kSide * 2);
  const std::vector<Edge> lines = edges();
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      double m = noise(rng);
      for (const Edge& e : lines) {
        const double a = e.phi * kZodirPi / 180;
        if (std::abs(x * std::cos(a) + y * std::sin(a) - e.distance) < 1.5) m = 200;
      }
      g[(static_cast<size_t>(y) * kSide + x) * 2] = m;
      g[(static_cast<size_t>(y) * kSide + x) * 2 + 1] = 45;
    }
  return g;
}

const std::vector<double>& sharedGradient() {
  static const std::vector<double> g = gradientValues();
  return g;
}

// The 200 lines: the twenty edges and 180 others spread over distance and angle.
std::vector<SegmentLine> lines() {
  std::vector<SegmentLine> out;
  auto add = [&](double distance, double phi) {
    SegmentFrame f;
    f.imageWidth = kSide;
    f.rResolution = distance + kSide;
    f.winkelmin = f.winkelmax = phi;
    f.phiCount = 1;
    out.push_back(f.line(1, 0));
  };
  for (const Edge& e : edges()) add(e.distance, e.phi);
  for (int k = 0; out.size() < kLines; ++k) add(50.0 + (k * 97) % 900, 0.5 + (k * 37) % 180);
  return out;
}

template <class T>
std::vector<T> typed(const std::vector<double>& v) {
  std::vector<T> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<T>(v[i]);
  return out;
}

struct Counter final : SegmentSink {
  int64_t segments = 0;
  void emitSegment(const WalkState&) override { ++segments; }
};

template <class TOut>
struct Drawer final : SegmentSink {
  SegmentCanvas<TOut> canvas;
  SegmentLine line;
  WalkCase walkCase = WalkCase::Vertical;
  int64_t segments = 0;
  void emitSegment(const WalkState& s) override {
    drawSegment(canvas, line, walkCase, s);
    ++segments;
  }
};

constexpr WalkRules kRules{true, false};

// Mode 2: every line walked by the angle itself, each segment counted.
template <class TGrad>
int64_t listSegments(const zkMatrixView<const TGrad>& g, const std::vector<SegmentLine>& all) {
  SegmentWalk<TGrad, kRules> walk(g, StreckenParams{});
  Counter sink;
  for (const SegmentLine& line : all) walk.walkLine(line, walkCaseOf(sectorAngle(line.phi, 2)), sink);
  return sink.segments;
}

// Mode 1: the same walks by whole degrees, each segment drawn into a cleared one-plane picture.
template <class TGrad>
int64_t drawSegments(const zkMatrixView<const TGrad>& g, const std::vector<SegmentLine>& all,
                     std::vector<BYTE>& picture) {
  SegmentWalk<TGrad, kRules> walk(g, StreckenParams{});
  Drawer<BYTE> sink;
  sink.canvas.out = zkMatrixView<BYTE>(picture.data(), kSide, kSide, kSide, 1);
  clearCanvas(sink.canvas.out);
  for (const SegmentLine& line : all) {
    sink.line = line;
    sink.walkCase = walkCaseOf(sectorAngle(line.phi, 1));
    walk.walkLine(line, sink.walkCase, sink);
  }
  return sink.segments;
}

template <class TGrad>
zkMatrixView<const TGrad> view(const std::vector<TGrad>& data) {
  return {data.data(), ptrdiff_t{kSide} * 2, kSide, kSide, 2};
}

template <class TGrad>
void SegmentListBench(benchmark::State& state) {
  const std::vector<TGrad> data = typed<TGrad>(sharedGradient());
  const std::vector<SegmentLine> all = lines();
  const int64_t found = listSegments(view(data), all);
  if (found < 20) state.SkipWithError("the drawn edges give too few segments");
  for (auto _ : state) benchmark::DoNotOptimize(listSegments(view(data), all));
  state.counters["segments"] = static_cast<double>(found);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLines);
}
BENCHMARK(SegmentListBench<BYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(SegmentListBench<LONG>)->Unit(benchmark::kMillisecond);
BENCHMARK(SegmentListBench<double>)->Unit(benchmark::kMillisecond);

template <class TGrad>
void SegmentDrawBench(benchmark::State& state) {
  const std::vector<TGrad> data = typed<TGrad>(sharedGradient());
  const std::vector<SegmentLine> all = lines();
  std::vector<BYTE> picture(static_cast<size_t>(kSide) * kSide);
  const int64_t found = drawSegments(view(data), all, picture);
  if (found < 20) state.SkipWithError("the drawn edges give too few segments");
  for (auto _ : state) benchmark::DoNotOptimize(drawSegments(view(data), all, picture));
  state.counters["segments"] = static_cast<double>(found);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLines);
}
BENCHMARK(SegmentDrawBench<BYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(SegmentDrawBench<double>)->Unit(benchmark::kMillisecond);

#ifdef NORVALIS_BENCH_OPENCV
std::vector<unsigned char> edgeImage() {
  std::vector<unsigned char> e(static_cast<size_t>(kSide) * kSide);
  for (size_t i = 0; i < e.size(); ++i) e[i] = sharedGradient()[2 * i] >= 20 ? 255 : 0;
  return e;
}

size_t houghLinesP(const cv::Mat& edges) {
  std::vector<cv::Vec4i> found;
  cv::HoughLinesP(edges, found, 1, CV_PI / 180, 150, 20, 5);
  return found.size();
}

void OpenCvHoughLinesPBench(benchmark::State& state) {
  cv::setNumThreads(1);
  std::vector<unsigned char> e = edgeImage();
  const cv::Mat edges(kSide, kSide, CV_8UC1, e.data());
  const size_t found = houghLinesP(edges);
  if (found == 0) state.SkipWithError("the edge image gives no segment");
  for (auto _ : state) benchmark::DoNotOptimize(houghLinesP(edges));
  state.counters["segments"] = static_cast<double>(found);
}
BENCHMARK(OpenCvHoughLinesPBench)->Unit(benchmark::kMillisecond);

// Both in turns on the same gradient: ratio = walk time (mode 2, double gradient) / OpenCV time
// (below 1: the walk faster).
void SegmentsVsHoughLinesP(benchmark::State& state) {
  cv::setNumThreads(1);
  const std::vector<double>& data = sharedGradient();
  const std::vector<SegmentLine> all = lines();
  std::vector<unsigned char> e = edgeImage();
  const cv::Mat edges(kSide, kSide, CV_8UC1, e.data());
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(listSegments(view(data), all));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(houghLinesP(edges));
    theirs += Clock::now() - t1;
    ours += t1 - t0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["walk_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
  state.counters["opencv_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
}
BENCHMARK(SegmentsVsHoughLinesP)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
