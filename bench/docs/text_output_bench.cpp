// A colour picture through the example workspace's boxes: "Negate" alone (the run without a text
// output), and "Negate" followed by the Text Out box and its text (12 values per object, the
// table view), each called through the kernel as the run engine calls it. The text goes to a sink
// that keeps nothing. Counters: "without_ms" and "with_ms" (the minimum of each), "text_ms" (the
// Text Out call and its text alone) and "peak_MB", how much the resident memory rose above what
// the picture and the negation hold while the text was written.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "docs/text_output.h"
#include "norvalis/bench/beside_peer.h"
#include "norvalis/testing/memory.h"

namespace {

using Clock = std::chrono::steady_clock;
using norvalis::testing::resetPeakMemory;
using norvalis::testing::statusKb;

// Counts what would be written; keeps nothing.
class CountingSink final : public docs::TextOutputSink {
 public:
  void SetText(const std::string& text) override { characters = text.size(); }
  void Clear() override { characters = 0; }
  void AddText(const std::string& text, bool) override { characters += text.size(); }
  bool StopRequested() override { return false; }
  size_t characters = 0;
};

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void TextOutput(benchmark::State& state) {
  using norvbench::par;
  const int32_t side = norvbench::side(state);
  const std::vector<BYTE> picture = norvbench::randomValues<BYTE>(norvbench::pixels(state) * 3);
  // The Text Out box of the example workspace: every object, 12 elements, the table view.
  const std::vector<norvbench::Param> textOut = {par(LONG{-1}), par(LONG{12}),  par(SHORT{0}), par(SHORT{0}),
                                                 par(LONG{5}),  par(SHORT{1}), par(SHORT{0})};
  // Both calls are made before any stream is written (each starts the kernel afresh). Each writes
  // the picture as its stream 0: the Text Out box reads the picture the negation reads.
  norvbench::ExportCall negate(PIXMORA_LIBRARY, "_Negate");
  norvbench::ExportCall text(FUNDOR_LIBRARY, "outText", textOut);
  negate.input(picture.data(), side, side, 3);
  negate.output(zkBYTE);
  text.input(picture.data(), side, side, 3);
  if (!norvbench::ready(state, negate, [&] { return negate.result<BYTE>(0)[0] == 255 - picture[0]; })) return;
  CountingSink sink;

  double without = std::numeric_limits<double>::max(), with = without, alone = without;
  long peak = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    if (!negate().empty()) return state.SkipWithError("Negate failed");
    without = std::min(without, msSince(start));

    start = Clock::now();
    if (!negate().empty()) return state.SkipWithError("Negate failed");
    const Clock::time_point textStart = Clock::now();
    resetPeakMemory();
    const long before = statusKb("VmRSS");
    if (!text().empty()) return state.SkipWithError("Text Out failed");
    docs::WriteStreamText(sink);
    peak = std::max(peak, statusKb("VmHWM") - before);
    alone = std::min(alone, msSince(textStart));
    with = std::min(with, msSince(start));
    benchmark::DoNotOptimize(sink.characters);
  }
  if (sink.characters == 0) return state.SkipWithError("no text");
  state.counters["without_ms"] = without;
  state.counters["with_ms"] = with;
  state.counters["text_ms"] = alone;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(TextOutput)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
