// A byte vector grown a line at a time, as the kernel grows a processor's protocol text: the time
// for the whole text of a run that writes one line per step (65,536 steps of 32 bytes, 2 MiB).
// Each step also keeps a small block of its own, as a processor's work does between its lines, so
// that the text cannot simply grow into the free end of the heap. With the heap's perturbation
// on, as the tests run, every copy of the block is also filled.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/oleauto.h"

namespace {

void GrowLineByLine(benchmark::State& state) {
  const auto lines = static_cast<uint32_t>(state.range(0));
  ::mallopt(M_PERTURB, static_cast<int>(state.range(1)));
  // A heap that holds a large free region, as a process's does once it has given back a big block
  // (the heap then keeps blocks of that size itself instead of mapping them).
  ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
  void* big = std::malloc(16 << 20);
  void* fence = std::malloc(64);
  std::free(big);
  constexpr uint32_t kLine = 32;
  for (auto _ : state) {
    SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, 1);
    std::vector<void*> kept;
    kept.reserve(lines);
    for (uint32_t i = 1; i <= lines; ++i) {
      SAFEARRAYBOUND b{i * kLine + 1, 0};
      if (SafeArrayRedim(sa, &b) != S_OK) state.SkipWithError("Redim failed");
      std::memset(static_cast<char*>(sa->pvData) + (i - 1) * kLine, 'x', kLine);
      kept.push_back(std::malloc(48));
    }
    for (void* p : kept) std::free(p);
    benchmark::DoNotOptimize(sa->pvData);
    SafeArrayDestroy(sa);
  }
  std::free(fence);
  ::mallopt(M_PERTURB, 0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * lines * kLine);
}

}  // namespace

BENCHMARK(GrowLineByLine)->Args({4096, 0})->Args({65536, 0})->Args({65536, 0xa5})->Unit(benchmark::kMillisecond);
