// The chain a user runs (engine/testing/chain_workspace.h): a workspace built in code, run in
// continuous mode through the run engine and the kernel on a grey picture held in memory:
//
//   picture -> "Filter" 5 x 5 (Kerbel, weights from "Filterkernel") -> "Binarisation" (Pixmora)
//           -> "Opening" 3 x 3 (Tarnel, element from "Morphkernel") -> "Kontur Erkennung" (Zodir)
//           -> an output box that draws nothing
//
// Beside it, in the same run, the same chain written with OpenCV: filter2D, threshold,
// morphologyEx (opening) and connectedComponents (4-connected). Chain runs both on one thread;
// ChainEveryCore (4096 x 4096) runs ours with the pool's every thread (NORVALIS_THREADS limits
// it) and OpenCV with its default threads. Counters:
//   ours_ms, opencv_ms    the quickest pass of each (a pass after the first, for ours)
//   ratio                 ours_ms / opencv_ms
//   passes_per_s, opencv_passes_per_s
//   engine_share          of our quickest pass, the part outside the processor calls (the engine's
//                         command loop, events, the kernel's hand-over and stream emptying)
//   allocs_per_pass       heap allocations per pass after the first, over the whole process
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "engine/run.h"
#include "engine/testing/chain_workspace.h"
#include "kernel_client/korvund_port.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using Clock = std::chrono::steady_clock;

const std::string kProgramFolder = NORVALIS_PROGRAM_FOLDER;
const std::string kChainLibrary = CHAIN_BENCH_LIB;
constexpr int kPasses = 8;  // per continuous run; the first is not timed

// The real kernel port, timing the processor calls.
class TimingPort final : public engine::KorvundPort {
 public:
  bool callFunction(void* function, const std::string& path, const std::string& name) override {
    const auto t0 = Clock::now();
    const bool done = engine::KorvundPort::callFunction(function, path, name);
    inCalls += Clock::now() - t0;
    return done;
  }
  Clock::duration inCalls{};
};

// Times each pass at its end: the quickest pass after the first, and the time in processor calls
// during it. Allocates nothing itself.
class PassClock final : public engine::testing::ChainPasses {
 public:
  explicit PassClock(TimingPort& port) : ChainPasses(kPasses), port_(port) {}

  double best = std::numeric_limits<double>::infinity(), bestInCalls = 0;

 private:
  void passEnded(int pass) override {
    const auto now = Clock::now();
    if (pass > 0) {
      const double time = std::chrono::duration<double, std::milli>(now - last_).count();
      if (time < best) {
        best = time;
        bestInCalls = std::chrono::duration<double, std::milli>(port_.inCalls - lastInCalls_).count();
      }
    }
    last_ = now;
    lastInCalls_ = port_.inCalls;
  }

  TimingPort& port_;
  Clock::time_point last_;
  Clock::duration lastInCalls_{};
};

#if NORVALIS_BENCH_OPENCV
// The same chain in OpenCV; returns the number of regions.
struct OpenCvChain {
  explicit OpenCvChain(int32_t side) : labels(side, side, CV_32S) {
    const std::vector<double> w = engine::testing::chainFilterWeights();
    double sum = 0;
    for (double v : w) sum += v;
    kernel.create(5, 5, CV_32F);
    for (int i = 0; i < 25; ++i) kernel.at<float>(i / 5, i % 5) = static_cast<float>(w[i] / sum);
    element = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  }
  int operator()(const cv::Mat& in) {
    cv::filter2D(in, filtered, -1, kernel);
    cv::threshold(filtered, binary, 127, 255, cv::THRESH_BINARY);
    cv::morphologyEx(binary, opened, cv::MORPH_OPEN, element);
    return cv::connectedComponents(opened, labels, 4, CV_32S);
  }
  cv::Mat kernel, element, filtered, binary, opened, labels;
};
#endif

template <bool kEveryCore>
void Chain(benchmark::State& state) {
  // Our libraries' row bands on the calling thread alone, or on every thread of the pool.
  std::unique_ptr<tbb::global_control> oneThread;
  if (!kEveryCore) oneThread = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
  const auto side = static_cast<int32_t>(state.range(0));
  const std::vector<uint8_t> image = engine::testing::chainPicture(side);
  const engine::testing::ChainPicture source(kChainLibrary, image.data(), side);
  if (!source.ok()) {
    state.SkipWithError("the chain library cannot be loaded");
    return;
  }
  const engine::testing::ChainWorkspace chain(kProgramFolder, kChainLibrary);
  if (!chain.compiled) {
    state.SkipWithError(("the workspace did not compile: " + chain.compiler.ScriptError).c_str());
    return;
  }
  // A folder of its own for the pass log, and settings that are all missing (their defaults).
  std::string folder = (std::filesystem::temp_directory_path() / "chain-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  ::setenv("NORVALIS_CONFIG_HOME", folder.c_str(), 1);
  TimingPort port;
  PassClock clock(port);
  engine::zkNKernel kernel(port, &clock);
  kernel.SetAppPath(folder);
  kernel.SetProcPath(kProgramFolder);
  kernel.SetfLoop(true);

#if NORVALIS_BENCH_OPENCV
  cv::setNumThreads(kEveryCore ? -1 : 1);
  const cv::Mat in(side, side, CV_8UC1, const_cast<uint8_t*>(image.data()));
  OpenCvChain peer(side);
  double bestPeer = std::numeric_limits<double>::infinity();
  int regions = 0;
#endif
  bool ok = true;
  uint64_t allocations = 0;
  for (auto _ : state) {
    kernel.SetScript(chain.compiler.Script());
    clock.start(kernel);
    ok = kernel.Start(true) && clock.passes() == kPasses && ok;
    allocations = std::max(allocations, clock.allocationsAfterFirst());
#if NORVALIS_BENCH_OPENCV
    for (int k = 0; k < kPasses; ++k) {
      const auto t0 = Clock::now();
      regions = peer(in);
      bestPeer = std::min(bestPeer, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
#endif
  }
  std::filesystem::remove_all(folder);
  if (!ok) {
    state.SkipWithError("the run failed");
    return;
  }
  state.counters["ours_ms"] = clock.best;
  state.counters["passes_per_s"] = 1000.0 / clock.best;
  state.counters["engine_share"] = 1.0 - clock.bestInCalls / clock.best;
  state.counters["allocs_per_pass"] = static_cast<double>(allocations) / (kPasses - 1);
#if NORVALIS_BENCH_OPENCV
  state.counters["opencv_ms"] = bestPeer;
  state.counters["opencv_passes_per_s"] = 1000.0 / bestPeer;
  state.counters["ratio"] = clock.best / bestPeer;
  state.counters["regions"] = regions - 1;
#endif
}
BENCHMARK(Chain<false>)->Name("Chain")->Arg(1024)->Arg(4096)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Chain<true>)->Name("ChainEveryCore")->Arg(4096)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
