#pragma once
// Benchmarks of processor exports beside their peer in OpenCV, in one run on the same data.
//
//   norvbench::ExportCall bin(PIXMORA_LIBRARY, "_BinImage", {par(255.0), par(0.0), par(128.0)});
//   bin.input(image.data(), side, side);        // input pin 0: one matrix of side x side pixels
//   bin.output(zkBYTE);                         // output pin 0
//   if (!norvbench::ready(state, bin, [&] { return bin.result<BYTE>(0)[7] == ...; })) return;
//   norvbench::besidePeer(state, bin, [&] { cv::threshold(in, out, 127, 255, cv::THRESH_BINARY); });
//   NORVALIS_BESIDE_PEER(Binarise);             // registered at 1024 x 1024 and 4096 x 4096
//
// ExportCall calls a compute export as the run engine calls it in continuous mode: the processor
// library loaded by path, the input streams written once, and per call the output streams of the
// call before emptied with their buffers kept (vbEmptyDataStream), the pin table and parameters
// handed over (vbPutData) and the export called under the kernel's catch contract
// (vbCallFnPtr); the export sizes its outputs itself.
//
// besidePeer times ours and the peer in turns, one call of each per iteration, single-threaded,
// and reports the minimum time of each and their ratio as counters: "ours_ms", "opencv_ms" and
// "ratio" (ours / OpenCV; below 1 ours is faster). The minimum is the figure that noise on a
// shared machine disturbs least. The benchmark's own time column is ours, averaged.
//
// With copyBytes, besidePeer also times a memcpy of that many bytes between two buffers of its
// own in the same turns: "memcpy_ms" and "copy_ratio" (ours / memcpy), the floor that one pass
// over the picture meets. The copy runs right before ours and right before the peer, so that
// each of the two starts after the same foreign pass over memory; without it each starts after
// the other.
//
// NORVALIS_BESIDE_PEER_EVERY_TARGET registers a benchmark once per instruction set that the
// vector kernels' dispatch can choose on this machine (the vector sets the kernels are compiled
// for and the machine has, widest first; not the portable fallback), named "<name>/<set>", with
// the dispatch fixed to that set while it runs, as the tests' forEachTarget fixes it. So a
// developer on the widest machine also measures the sets most users' machines take.
//
// besidePeerEveryCore times ours on one thread, ours on every thread of the pool and the peer with
// its default threads, in turns: "one_ms", "all_ms", "opencv_ms", "speedup" (one / all) and
// "ratio" (all / OpenCV). The time column is ours on every thread. NORVALIS_EVERY_CORE registers
// it at 4096 x 4096. OneThread limits our pool to one thread while it lives (the single-threaded
// rows that time a body directly).
// The pool's workers fall asleep during the one-thread call, and waking them costs a fixed time
// (on a virtual machine some hundred microseconds before the last one joins) that a call of a
// few hundred microseconds cannot hide. Ours on every thread is therefore timed twice: right
// after the one-thread call, with the pool woken from sleep as a single run finds it ("cold_ms"),
// and once more at once, with the pool awake as calls in a row find it ("all_ms", which speedup
// and ratio use). The peer's threads are the same pool's (OpenCV schedules on oneTBB too) and
// find it awake after ours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <hwy/targets.h>
#include <oneapi/tbb/global_control.h>

#include "KorvundEntry.h"
#include "zkConvert.h"
#include "zkInterface.h"
#include "zkTestHarness.h"
#include "zkView.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

namespace norvbench {

using korvund::testing::Param;
using korvund::testing::par;

// n random values 0..255 (a fixed sequence) in the element type T.
template <class T>
std::vector<T> randomValues(size_t n, unsigned seed = 1) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> value(0, 255);
  std::vector<T> v(n);
  for (auto& e : v) e = static_cast<T>(value(rng));
  return v;
}

#if NORVALIS_BENCH_OPENCV
// OpenCV's depth code of an element type.
template <class T>
constexpr int cvDepth() {
  if constexpr (std::is_same_v<T, BYTE>) return CV_8U;
  else if constexpr (std::is_same_v<T, LONG>) return CV_32S;
  else if constexpr (std::is_same_v<T, float>) return CV_32F;
  else return CV_64F;
}
// A matrix header over a buffer of side x side pixels with `planes` elements each.
template <class T>
cv::Mat cvImage(const std::vector<T>& buffer, int32_t side, int planes = 1) {
  return cv::Mat(side, side, CV_MAKETYPE(cvDepth<T>(), planes), const_cast<T*>(buffer.data()));
}
#endif

inline int32_t side(const benchmark::State& state) { return static_cast<int32_t>(state.range(0)); }
inline size_t pixels(const benchmark::State& state) {
  return static_cast<size_t>(side(state)) * static_cast<size_t>(side(state));
}

class ExportCall {
 public:
  ExportCall(std::string library, std::string exportName, const std::vector<Param>& params = {})
      : library_(std::move(library)), name_(std::move(exportName)),
        params_(std::make_unique<korvund::testing::ParameterSet>(params)) {
    vbVarNull();
    korvund::testing::resetKernel();
    fn_ = vbGetFnPtr(library_.c_str(), name_.c_str(), &module_);
  }
  ExportCall(const ExportCall&) = delete;
  ExportCall& operator=(const ExportCall&) = delete;
  ~ExportCall() {
    vbPutData(nullptr, nullptr, nullptr);
    korvund::testing::resetKernel();
    if (module_ != nullptr) vbFreeLib(&module_);
  }

  // One more input pin, its stream holding one matrix of x * y pixels of `planes` elements.
  template <class T>
  void input(const T* data, int32_t x, int32_t y, int32_t planes = 1) {
    const int32_t stream = nextStream_++;
    inputs_.push_back({stream, zkTypeOf<T>});
    writeMatrix(stream, zkTypeOf<T>, data, x, y, planes, sizeof(T));
  }
  void unconnectedInput(zkType type) { inputs_.push_back({-1, type}); }
  // One more output pin, connected or not.
  void output(zkType type) { outputs_.push_back({nextStream_++, type}); }
  void unconnectedOutput(zkType type) { outputs_.push_back({-1, type}); }

  // One call; the error text when it failed, "" otherwise.
  std::string operator()() {
    if (!table_) table_ = std::make_unique<korvund::testing::PinTable>(inputs_, outputs_);
    for (const auto& pin : outputs_)
      if (pin.first >= 0) {
        const LONG n = pin.first;
        vbEmptyDataStream(&n);
      }
    vbPutData(nullptr, params_->arrays(), table_->get());
    const int32_t done = vbCallFnPtr(&fn_, library_.c_str(), name_.c_str());
    if (done != 0) return {};
    const std::string error = korvund::testing::takeText(vbGetError);
    return error.empty() ? name_ + " failed without a text" : error;
  }

  // The elements of matrix `m` of output pin `pin` after the last call.
  template <class T>
  std::vector<T> result(size_t pin, LONG m = 0) const {
    korvund::testing::PinTable table({{outputs_.at(pin).first, zkTypeOf<T>}}, {});
    vbPutData(nullptr, nullptr, table.get());
    std::vector<T> values;
    try {
      zkInterface::zkSetPin(0);
      zkInterface::zkSetMatrix(m);
      const auto view = zkInterface::zkGetIView<T>();
      values.assign(view.data, view.data + view.size());
    } catch (zkEx* e) {
      delete e;
    }
    vbPutData(nullptr, nullptr, nullptr);
    return values;
  }

 private:
  static void writeMatrix(int32_t stream, zkType type, const void* data, int32_t x, int32_t y, int32_t planes,
                          size_t elementSize) {
    korvund::testing::PinTable table({}, {{stream, type}});
    vbPutData(nullptr, nullptr, table.get());
    try {
      zkInterface::zkSetPin(0);
      zkInterface::zkSetMatrix(0);
      zkMInfo info;
      info.x = x;
      info.y = y;
      info.planes = planes;
      std::memcpy(zkInterface::zkGetOVector(&info), data,
                  static_cast<size_t>(x) * static_cast<size_t>(y) * static_cast<size_t>(planes) * elementSize);
    } catch (zkEx* e) {
      const std::string text = e->GetInfoTxt();
      delete e;
      vbPutData(nullptr, nullptr, nullptr);
      throw std::runtime_error("writing an input: " + text);
    }
    vbPutData(nullptr, nullptr, nullptr);
  }

  std::string library_, name_;
  std::unique_ptr<korvund::testing::ParameterSet> params_;
  plat::HMODULE module_ = nullptr;
  zkProcFn fn_ = nullptr;
  std::vector<std::pair<int32_t, int32_t>> inputs_, outputs_;
  std::unique_ptr<korvund::testing::PinTable> table_;
  int32_t nextStream_ = 0;
};

// One call before the timing: false, with the benchmark skipped, when it fails or check() says
// the result is wrong.
template <class Check>
bool ready(benchmark::State& state, ExportCall& call, Check&& check) {
  const std::string error = call();
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return false;
  }
  if (!check()) {
    state.SkipWithError("wrong result");
    return false;
  }
  return true;
}

class OneThread {
 public:
  OneThread() : control_(tbb::global_control::max_allowed_parallelism, 1) {}

 private:
  tbb::global_control control_;
};

template <class Ours, class Peer>
void besidePeer(benchmark::State& state, Ours&& ours, Peer&& peer, size_t copyBytes = 0) {
#if NORVALIS_BENCH_OPENCV
  cv::setNumThreads(1);
#endif
  const OneThread one;
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  std::vector<unsigned char> from(copyBytes, 1), to(copyBytes, 2);
  double bestOurs = std::numeric_limits<double>::infinity(), bestPeer = bestOurs, bestCopy = bestOurs;
  auto copy = [&] {
    if (copyBytes == 0) return;
    const auto t0 = Clock::now();
    std::memcpy(to.data(), from.data(), copyBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    bestCopy = std::min(bestCopy, seconds(t0, Clock::now()));
  };
  for (auto _ : state) {
    copy();
    const auto t0 = Clock::now();
    ours();
    const auto t1 = Clock::now();
    copy();
    const auto t2 = Clock::now();
    peer();
    const auto t3 = Clock::now();
    state.SetIterationTime(seconds(t0, t1));
    bestOurs = std::min(bestOurs, seconds(t0, t1));
    bestPeer = std::min(bestPeer, seconds(t2, t3));
  }
  state.counters["ours_ms"] = bestOurs * 1e3;
  state.counters["opencv_ms"] = bestPeer * 1e3;
  state.counters["ratio"] = bestOurs / bestPeer;
  if (copyBytes > 0) {
    state.counters["memcpy_ms"] = bestCopy * 1e3;
    state.counters["copy_ratio"] = bestOurs / bestCopy;
  }
}

// Times ours() alone, single-threaded, where no peer does the same: the fastest call as "ours_ms".
template <class Ours>
void timeAlone(benchmark::State& state, Ours&& ours) {
  const OneThread one;
  double best = std::numeric_limits<double>::infinity();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ours();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    best = std::min(best, seconds);
  }
  state.counters["ours_ms"] = best * 1e3;
}

// The vector sets the dispatch can choose here, widest first (see NORVALIS_BESIDE_PEER_EVERY_TARGET).
inline std::vector<int64_t> vectorTargets() {
  std::vector<int64_t> targets;
  for (int64_t target : ::hwy::SupportedAndGeneratedTargets())
    if (target != HWY_SCALAR && target != HWY_EMU128) targets.push_back(target);
  return targets;
}

// Fixes every kernel's dispatch to one instruction set while it lives.
class OnTarget {
 public:
  explicit OnTarget(int64_t target) { ::hwy::SetSupportedTargetsForTest(target); }
  OnTarget(const OnTarget&) = delete;
  OnTarget& operator=(const OnTarget&) = delete;
  ~OnTarget() { ::hwy::SetSupportedTargetsForTest(0); }
};

// Registers run(state) as "<name>/<set>" for every vector set, at the sizes of NORVALIS_BESIDE_PEER.
template <class Run>
bool registerEveryTarget(const char* name, Run run) {
  for (int64_t target : vectorTargets()) {
    const std::string full = std::string(name) + "/" + ::hwy::TargetName(target);
    auto onTarget = [target, run](benchmark::State& state) {
      const OnTarget fixed(target);
      run(state);
    };
    benchmark::RegisterBenchmark(full.c_str(), onTarget)
        ->Arg(1024)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(full.c_str(), onTarget)
        ->Arg(4096)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  return true;
}

template <class Ours, class Peer>
void besidePeerEveryCore(benchmark::State& state, Ours&& ours, Peer&& peer) {
#if NORVALIS_BENCH_OPENCV
  cv::setNumThreads(-1);
#endif
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  double bestOne = std::numeric_limits<double>::infinity(), bestCold = bestOne, bestAll = bestOne,
         bestPeer = bestOne;
  for (auto _ : state) {
    {
      const OneThread one;
      const auto t0 = Clock::now();
      ours();
      bestOne = std::min(bestOne, seconds(t0, Clock::now()));
    }
    const auto t0 = Clock::now();
    ours();
    bestCold = std::min(bestCold, seconds(t0, Clock::now()));
    const auto t1 = Clock::now();
    ours();
    const auto t2 = Clock::now();
    peer();
    const auto t3 = Clock::now();
    state.SetIterationTime(seconds(t1, t2));
    bestAll = std::min(bestAll, seconds(t1, t2));
    bestPeer = std::min(bestPeer, seconds(t2, t3));
  }
  state.counters["one_ms"] = bestOne * 1e3;
  state.counters["cold_ms"] = bestCold * 1e3;
  state.counters["all_ms"] = bestAll * 1e3;
  state.counters["opencv_ms"] = bestPeer * 1e3;
  state.counters["speedup"] = bestOne / bestAll;
  state.counters["ratio"] = bestAll / bestPeer;
}

}  // namespace norvbench

// Registers a benchmark of besidePeer at 1024 x 1024 and at 4096 x 4096 pixels, with iterations
// enough for a steady minimum.
#define NORVALIS_BESIDE_PEER(...)                                                                   \
  BENCHMARK(__VA_ARGS__)->Arg(1024)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond); \
  BENCHMARK(__VA_ARGS__)->Arg(4096)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond)
#define NORVALIS_BENCH_CONCAT_(a, b) a##b
#define NORVALIS_BENCH_CONCAT(a, b) NORVALIS_BENCH_CONCAT_(a, b)
#define NORVALIS_BESIDE_PEER_EVERY_TARGET(...)                                                            \
  [[maybe_unused]] static const bool NORVALIS_BENCH_CONCAT(norvalis_every_target_, __LINE__) =           \
      ::norvbench::registerEveryTarget(#__VA_ARGS__, [](benchmark::State& state) { __VA_ARGS__(state); })
#define NORVALIS_EVERY_CORE(...) \
  BENCHMARK(__VA_ARGS__)->Arg(4096)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond)
