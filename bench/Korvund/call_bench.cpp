// The run loop's cost per call command: the pin table and parameter arrays handed over with
// vbPutData, then the compute export called through vbCallFnPtr under the catch contract. The
// export itself does nothing, so the figure is the kernel's share of every command.
#include <benchmark/benchmark.h>

#include "KorvundEntry.h"
#include "zkTestHarness.h"

namespace {

using korvund::testing::par;

void BM_CallCommand(benchmark::State& state) {
  korvund::testing::resetKernel();
  korvund::testing::PinTable table({{0, zkBYTE}}, {{1, zkBYTE}});
  korvund::testing::ParameterSet params({par(255.0), par(0.0), par(128.0)});
  plat::HMODULE module = nullptr;
  const zkProcFn fn = vbGetFnPtr(KORVUND_BENCH_NOP_LIB, "_Nop", &module);
  if (fn == nullptr) {
    state.SkipWithError("the benchmark's processor library did not load");
    return;
  }
  for (auto _ : state) {
    vbPutData(nullptr, params.arrays(), table.get());
    benchmark::DoNotOptimize(vbCallFnPtr(&fn, KORVUND_BENCH_NOP_LIB, "_Nop"));
  }
  if (korvund::testing::takeText(vbGetError) != "") state.SkipWithError("the call failed");
  vbPutData(nullptr, nullptr, nullptr);
  vbFreeLib(&module);
}
BENCHMARK(BM_CallCommand);

}  // namespace
