// The chain a user runs: a workspace built in code, run in continuous mode through the run engine
// and the kernel on a grey picture held in memory:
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
#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/boxes.h"
#include "board/wiring.h"
#include "counting_allocator.h"
#include "engine/compile.h"
#include "engine/korvund_port.h"
#include "engine/run.h"
#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"

#include <oneapi/tbb/global_control.h>

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using Clock = std::chrono::steady_clock;

const std::string kProgramFolder = NORVALIS_PROGRAM_FOLDER;
const std::string kChainLibrary = CHAIN_BENCH_LIB;
constexpr int kPasses = 8;  // per continuous run; the first is not timed

const std::string kSource = "77777777-0000-0000-0000-000000000001";
const std::string kSink = "77777777-0000-0000-0000-000000000002";
const std::string kFilterKernel = "DD62A1C0-36A8-11d2-9D6A-648906C10000";  // Kerbel
const std::string kFilter = "FE6A77A0-36B0-11d2-9D6A-648906C10000";        // Kerbel
const std::string kBinarise = "A9414C61-B44F-11d1-B2D1-F8B99FED8635";      // Pixmora
const std::string kMorphKernel = "4B220DA0-2550-11d2-B2D1-F8EDCC42041A";   // Tarnel
const std::string kOpening = "575C24A0-0A9F-11d2-B2D1-B7E766052029";       // Tarnel
const std::string kContour = "F0B88640-5BEC-11d2-9D6A-ACAA06C10000";       // Zodir

// The 5 x 5 weights, 1 to 9, row by row.
std::vector<double> filterWeights() {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> weight(1, 9);
  std::vector<double> w(25);
  for (double& v : w) v = weight(rng);
  return w;
}

// Bright discs on a dark ground with noise: regions of many sizes after the chain's threshold.
std::vector<uint8_t> picture(int32_t side) {
  std::vector<uint8_t> g(static_cast<size_t>(side) * static_cast<size_t>(side), 60);
  std::mt19937 rng(37);
  std::uniform_int_distribution<int> pos(0, side - 1), radius(3, 40);
  for (int k = 0; k < side * side / 1500; ++k) {
    const int cx = pos(rng), cy = pos(rng), r = radius(rng);
    for (int y = std::max(0, cy - r); y < std::min(side, cy + r); ++y)
      for (int x = std::max(0, cx - r); x < std::min(side, cx + r); ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) g[static_cast<size_t>(y) * side + x] = 200;
  }
  std::uniform_int_distribution<int> noise(-70, 70);
  for (uint8_t& v : g) v = static_cast<uint8_t>(std::clamp(v + noise(rng), 0, 255));
  return g;
}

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

// Times each pass at its end and stops the run after kPasses passes. Allocates nothing itself.
class PassClock final : public engine::KernelListener {
 public:
  PassClock(TimingPort& port) : port_(port) {}
  void start(engine::zkNKernel& kernel) {
    kernel_ = &kernel;
    passes = 0;
  }
  void RunProgress(int32_t value, const std::string& proc, const std::string&) override {
    if (value != 100 || !proc.empty()) return;
    const auto now = Clock::now();
    if (passes == 0) {
      allocationsAfterFirst = norvbench::heapAllocations();
    } else {
      const double pass = std::chrono::duration<double, std::milli>(now - last_).count();
      if (pass < best) {
        best = pass;
        bestInCalls = std::chrono::duration<double, std::milli>(port_.inCalls - lastInCalls_).count();
      }
    }
    last_ = now;
    lastInCalls_ = port_.inCalls;
    if (++passes == kPasses) {
      allocationsAtEnd = norvbench::heapAllocations();
      kernel_->StopKernel();
    }
  }

  int passes = 0;
  double best = std::numeric_limits<double>::infinity(), bestInCalls = 0;
  uint64_t allocationsAfterFirst = 0, allocationsAtEnd = 0;

 private:
  TimingPort& port_;
  engine::zkNKernel* kernel_ = nullptr;
  Clock::time_point last_;
  Clock::duration lastInCalls_{};
};

// The workspace: the descriptions of the four libraries read through the kernel, the source and
// the output box described here.
struct ChainWorkspace {
  ChainWorkspace() {
    procdb::KorvundPort port;
    catalogue->SetKernelPort(&port);
    for (const char* library : {"Kerbel.so", "Pixmora.so", "Tarnel.so", "Zodir.so"})
      catalogue->AddFromDLL(kProgramFolder + "/" + library);
    catalogue->SetKernelPort(nullptr);
    describe(kSource, "Bild", 0, 1);
    describe(kSink, "Ablage", 1, 0);

    board.ProcessorDatabase = catalogue;
    for (const std::string& id : {kSource, kFilterKernel, kFilter, kBinarise, kMorphKernel, kOpening, kContour, kSink})
      if (!board::brdProz::AddBox(board, id)) return;
    // "Filterkernel": the 5 x 5 middle of its 11 x 11 grid, nothing outside.
    const std::vector<double> weights = filterWeights();
    for (int cell = 0; cell < 121; ++cell) {
      const int r = cell / 11 - 5, c = cell % 11 - 5;
      const bool inside = std::abs(r) <= 2 && std::abs(c) <= 2;
      board.Boxes[1].Param[cell] = procdb::Variant(inside ? weights[(r + 2) * 5 + c + 2] : 0.0);
    }
    // "Binarisation": 255 from 128 up, 0 below.
    board.Boxes[3].Param[0] = procdb::Variant(255.0);
    board.Boxes[3].Param[1] = procdb::Variant(0.0);
    board.Boxes[3].Param[2] = procdb::Variant(128.0);
    // "Morphkernel": the 3 x 3 middle of its 7 x 7 grid.
    for (int cell = 0; cell < 49; ++cell) {
      const int r = cell / 7 - 3, c = cell % 7 - 3;
      board.Boxes[4].Param[cell] = procdb::Variant(int32_t{std::abs(r) <= 1 && std::abs(c) <= 1 ? 1 : 0});
    }
    // "Kontur Erkennung": the coloured regions, no smoothing of its own.
    board.Boxes[6].Param[1] = procdb::Variant(int32_t{0});  // ausgabe: spot pictures
    board.Boxes[6].Param[3] = procdb::Variant(int32_t{0});  // morph: off
    board.Boxes[6].Param[11] = procdb::Variant(int32_t{0});  // picout: one picture per image

    // Picture streams in uint8_t, the two weight grids in the automatic type.
    struct Wire {
      int from, to, pin, type;
    };
    for (const Wire w : {Wire{1, 3, 1, 0}, Wire{2, 3, 2, -1}, Wire{3, 4, 1, 0}, Wire{4, 6, 1, 0}, Wire{5, 6, 2, -1},
                         Wire{6, 7, 1, 0}, Wire{7, 8, 1, 0}}) {
      board::pbConnector c;
      c.ProzOut = w.from;
      c.PinOut = 1;
      c.ProzIn = w.to;
      c.PinIn = w.pin;
      board.Connections.push_back(c);
      board::brdCommFun::ChooseConnectionType(board, board.ConnCount(), w.type);
    }
    compiled = compiler.Compile(board);
  }

  // A processor of the chain library with its pins, its export named "_" + caption.
  void describe(const std::string& id, const std::string& caption, int ins, int outs) {
    const auto p = catalogue->Add(id);
    p->Caption = caption;
    p->FunctionInDLL = 1;
    for (int i = 0; i < ins; ++i) p->PinIn()->Add()->DataType = 1;
    for (int i = 0; i < outs; ++i) p->PinOut()->Add()->DataType = 1;
    p->Funktion()->DLLName = std::filesystem::relative(kChainLibrary, kProgramFolder).string();
    p->Funktion()->FKTname = "_" + caption;
    p->Param = {{}};
  }

  std::shared_ptr<procdb::zkProcessors> catalogue = std::make_shared<procdb::zkProcessors>();
  board::Board board;
  engine::brdScriptCode compiler;
  bool compiled = false;
};

#if NORVALIS_BENCH_OPENCV
// The same chain in OpenCV; returns the number of regions.
struct OpenCvChain {
  explicit OpenCvChain(int32_t side) : labels(side, side, CV_32S) {
    const std::vector<double> w = filterWeights();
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
  const std::vector<uint8_t> image = picture(side);
  // The chain library stays loaded between the runs, which load and free it again, so that the
  // picture handed to it stays set.
  void* library = ::dlopen(kChainLibrary.c_str(), RTLD_NOW);
  using SetPicture = void (*)(const uint8_t*, int32_t);
  const auto setPicture = library ? reinterpret_cast<SetPicture>(::dlsym(library, "chainSetPicture")) : nullptr;
  if (setPicture == nullptr) {
    state.SkipWithError("the chain library cannot be loaded");
    return;
  }
  setPicture(image.data(), side);
  ChainWorkspace chain;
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
    ok = kernel.Start(true) && clock.passes == kPasses && ok;
    allocations = std::max(allocations, clock.allocationsAtEnd - clock.allocationsAfterFirst);
#if NORVALIS_BENCH_OPENCV
    for (int k = 0; k < kPasses; ++k) {
      const auto t0 = Clock::now();
      regions = peer(in);
      bestPeer = std::min(bestPeer, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
#endif
  }
  std::filesystem::remove_all(folder);
  ::dlclose(library);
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
