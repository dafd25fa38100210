// A script of 10,000 and 100,000 sections loaded as the kernel loads it (the hierarchical ini
// file), beside the time of reading the file's bytes once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Ostrakit/zkIniFile.h"
#include "norvalis/bench/section_files.h"

namespace {

void ScriptLoad(benchmark::State& state) {
  const norvalis::bench::SectionFile file(state.range(0), 6);
  double seconds = 1e300;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    zkIniFile ini;
    ini.Load(file.path());
    seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (ini.Section().Count() != state.range(0)) state.SkipWithError("sections missing");
  }
  norvalis::bench::setAgainstBytes(state, file, seconds);
}
BENCHMARK(ScriptLoad)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
