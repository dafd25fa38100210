// "Korrelator"'s template search: a 32 x 32 template over images of 512^2 to 2048^2 pixels, BYTE
// and double, as the export runs it per image and template (image copied into the work form,
// template taken, every position summed and the best kept). With OpenCV present each benchmark
// also times cv::matchTemplate with TM_SQDIFF (single-threaded; BYTE, and float for the double
// search, which OpenCV does not offer in double) in the same run and reports the ratio as a
// counter (search time / OpenCV time). The template is cut out of the random image, so both find
// it at the same place; that and a sample of the sums are checked once outside the timed loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "correlator.hpp"
#include "norvalis/bench/timing.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using norvalis::bench::secondsPerRun;

constexpr int32_t kTemplate = 32;

template <class T>
struct Data {
  int32_t size;
  std::vector<T> image, tmpl;
  int32_t row, col;  // where the template was cut out

  explicit Data(int32_t n) : size(n), image(static_cast<size_t>(n) * n), tmpl(kTemplate * kTemplate) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> value(0, 255);
    for (T& v : image) v = static_cast<T>(value(rng));
    row = n * 300 / 1024;
    col = n * 200 / 1024;
    for (int32_t r = 0; r < kTemplate; ++r)
      for (int32_t c = 0; c < kTemplate; ++c) tmpl[static_cast<size_t>(r * kTemplate + c)] = image[static_cast<size_t>((row + r) * n + col + c)];
  }
  classifier::GreyPlane<T> imagePlane() const { return {image.data(), size, size, size}; }
  classifier::GreyPlane<T> templatePlane() const { return {tmpl.data(), kTemplate, kTemplate, kTemplate}; }
};

// One image against one template, as the export does it; the sums go to `sums` when given.
template <class T>
classifier::Match search(const Data<T>& d, std::vector<double>* sums = nullptr) {
  classifier::TemplateSearch<T, T> s;
  s.setImage(d.imagePlane());
  s.setTemplate(d.templatePlane(), static_cast<const classifier::GreyPlane<BYTE>*>(nullptr));
  return s.run([&](int32_t, int32_t, double v) {
    if (sums != nullptr) sums->push_back(v);
  });
}

#if NORVALIS_BENCH_OPENCV
// The same search in OpenCV: BYTE as 8-bit, double as float.
template <class T>
struct Peer {
  cv::Mat image, tmpl, result;
  explicit Peer(const Data<T>& d) {
    cv::setNumThreads(1);
    const int type = std::is_same_v<T, BYTE> ? CV_8U : CV_32F;
    cv::Mat(d.size, d.size, std::is_same_v<T, BYTE> ? CV_8U : CV_64F, const_cast<T*>(d.image.data())).convertTo(image, type);
    cv::Mat(kTemplate, kTemplate, std::is_same_v<T, BYTE> ? CV_8U : CV_64F, const_cast<T*>(d.tmpl.data())).convertTo(tmpl, type);
  }
  void run() { cv::matchTemplate(image, tmpl, result, cv::TM_SQDIFF); }
};
#endif

template <class T>
void CorrelatorSearchBench(benchmark::State& state) {
  const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);  // beside one-threaded peers
  const Data<T> data(static_cast<int32_t>(state.range(0)));
  std::vector<double> sums;
  const classifier::Match m = search(data, &sums);
  if (m.row != data.row || m.col != data.col || m.sum != 0) state.SkipWithError("the template is not found where it was cut");
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(search(data));
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
#if NORVALIS_BENCH_OPENCV
  Peer<T> peer(data);
  peer.run();
  double minValue = 0;
  cv::Point at;
  cv::minMaxLoc(peer.result, &minValue, nullptr, &at, nullptr);
  if (at.y != data.row || at.x != data.col) state.SkipWithError("OpenCV finds the template elsewhere");
  const int positions = data.size - kTemplate + 1;
  for (size_t k = 0; k < sums.size(); k += 9973) {
    const double theirs = peer.result.template at<float>(static_cast<int>(k) / positions, static_cast<int>(k) % positions);
    if (std::fabs(theirs - sums[k]) > 1e-3 * sums[k] + 1) state.SkipWithError("the sums differ from OpenCV's");
  }
  state.counters["vs_opencv"] = ours / secondsPerRun([&] { peer.run(); }, 3);
#else
  static_cast<void>(ours);  // the peer's ratio is the only use
#endif
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sums.size()));
}

BENCHMARK(CorrelatorSearchBench<BYTE>)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(CorrelatorSearchBench<double>)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

#if NORVALIS_BENCH_OPENCV
template <class T>
void OpenCvMatchTemplateBench(benchmark::State& state) {
  const Data<T> data(static_cast<int32_t>(state.range(0)));
  Peer<T> peer(data);
  for (auto _ : state) {
    peer.run();
    benchmark::DoNotOptimize(peer.result.data);
  }
}
BENCHMARK(OpenCvMatchTemplateBench<BYTE>)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCvMatchTemplateBench<double>)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
