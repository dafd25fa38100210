// The run engine's cost per command: a compiled workspace of 100 trivial boxes in a chain (100
// call commands and 99 delete commands) run in continuous mode for 100 passes per iteration.
// With the fake port recording nothing the figure is the engine's own share (events, pumping, stop test, pin table
// hand-over); through the kernel library it adds the kernel's hand-over, call and deletion.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/boxes.h"
#include "engine/compile.h"
#include "engine/run.h"
#include "engine/testing/fake_kernel_port.h"
#include "kernel_client/korvund_port.h"
#include "procdb/catalogue.h"

namespace {

constexpr int kBoxes = 100;
constexpr int kPasses = 100;
const std::string kLibraryPath = ENGINE_BENCH_LIB;

// Stops a continuous run after its passes.
class PassCounter final : public engine::KernelListener {
 public:
  void RunProgress(int32_t value, const std::string& proc, const std::string&) override {
    if (value == 100 && proc.empty() && ++passes == kPasses) kernel->StopKernel();
  }
  engine::zkNKernel* kernel = nullptr;
  int passes = 0;
};

// The chain compiled from a board; the catalogue and the compiler stay alive with it.
struct Workspace {
  Workspace() {
    const auto p = catalogue->Add("66666666-0000-0000-0000-000000000001");
    p->Caption = "Leer";
    p->FunctionInDLL = 1;
    p->PinIn()->Add()->DataType = 1;
    p->PinOut()->Add()->DataType = 1;
    p->Funktion()->DLLName = std::filesystem::path(kLibraryPath).filename().string();
    p->Funktion()->FKTname = "_Leer";
    p->Param = {{}};
    board.ProcessorDatabase = catalogue;
    for (int k = 1; k <= kBoxes; ++k) {
      board::brdProz::AddBox(board, p->FunID);
      if (k == 1) continue;
      board::pbConnector c;
      c.ProzOut = k - 1;
      c.PinOut = 1;
      c.ProzIn = k;
      c.PinIn = 1;
      board.Connections.push_back(c);
    }
    compiled = compiler.Compile(board);
  }

  std::shared_ptr<procdb::zkProcessors> catalogue = std::make_shared<procdb::zkProcessors>();
  board::Board board;
  engine::brdScriptCode compiler;
  bool compiled = false;
};

void runPasses(benchmark::State& state, engine::KernelPort& port) {
  Workspace workspace;
  const int32_t commands = workspace.compiler.Commands()->Count();
  if (!workspace.compiled || commands != 2 * kBoxes - 1) {
    state.SkipWithError("the workspace did not compile to its commands");
    return;
  }
  // A folder of its own for the pass log, and settings that are all missing (their defaults).
  std::string folder = (std::filesystem::temp_directory_path() / "engine-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  ::setenv("NORVALIS_CONFIG_HOME", folder.c_str(), 1);
  PassCounter listener;
  engine::zkNKernel kernel(port, &listener);
  listener.kernel = &kernel;
  kernel.SetAppPath(folder);
  kernel.SetProcPath(std::filesystem::path(kLibraryPath).parent_path().string());
  kernel.SetfLoop(true);
  bool ok = true;
  for (auto _ : state) {
    kernel.SetScript(workspace.compiler.Script());
    listener.passes = 0;
    ok = kernel.Start(true) && ok;
  }
  std::filesystem::remove_all(folder);
  if (!ok || listener.passes != kPasses) state.SkipWithError("the run failed");
  state.counters["per_command"] = benchmark::Counter(
      static_cast<double>(commands) * kPasses,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineOwnCost(benchmark::State& state) {
  // Every call succeeds at once and nothing is recorded but the counters.
  engine::testing::FakeKernelPort port;
  port.record = false;
  runPasses(state, port);
  if (port.callCount != static_cast<int64_t>(state.iterations()) * kPasses * kBoxes)
    state.SkipWithError("not every command ran");
}
BENCHMARK(BM_EngineOwnCost)->Unit(benchmark::kMillisecond);

void BM_EngineThroughKernel(benchmark::State& state) {
  engine::KorvundPort port;
  runPasses(state, port);
}
BENCHMARK(BM_EngineThroughKernel)->Unit(benchmark::kMillisecond);

}  // namespace
