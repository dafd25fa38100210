// The names of every section of a profile file of 10,000 and 100,000 sections, beside the time of
// reading the file's bytes once: the reading should grow with the file, not with the square of
// its sections.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "norvalis/bench/section_files.h"
#include "platform/profile.h"

namespace {

void SectionNames(benchmark::State& state) {
  const norvalis::bench::SectionFile file(state.range(0), 2);
  double seconds = 1e300;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> names = plat::ReadProfileSectionNames(file.path().c_str());
    seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (static_cast<int64_t>(names.size()) != state.range(0)) state.SkipWithError("names missing");
    benchmark::DoNotOptimize(names.data());
  }
  norvalis::bench::setAgainstBytes(state, file, seconds);
}
BENCHMARK(SectionNames)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
