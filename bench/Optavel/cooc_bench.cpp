// "Cooc" with its default windows (16 x 16 windows of 16 x 16 pixels, distance 2, depth 8) over a
// random 1024 x 1024 BYTE image: the levels of the image and every window's seven features.
#include <oneapi/tbb/global_control.h>

#include "bench_data.hpp"
#include "cooc.hpp"

namespace {

void CoocBench(benchmark::State& state) {
  const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  const int32_t side = static_cast<int32_t>(state.range(0));
  const std::vector<BYTE> in = optavel::bench::randomBytes(side);
  optavel::CoocParams p;
  p.outtype = 0;
  p.winposx = p.winposy = 2;
  p.winwidth = p.winheight = 16;
  p.xincr = p.yincr = 1;
  p.xcount = p.ycount = 16;
  p.dist = 2;
  p.depth = 8;
  const optavel::CoocGrid grid = optavel::coocGrid(p, side, side);
  optavel::CoocMatrix window(p.depth);
  std::vector<uint8_t> levels;
  std::vector<double> out(grid.size() * optavel::kCoocFeatures);
  auto run = [&] {
    optavel::coocLevels(zkMatrixView<const BYTE>(in.data(), side, side, side, 1), p.depth, levels);
    double* o = out.data();
    for (int32_t top : grid.tops)
      for (int32_t left : grid.lefts) {
        window.count(levels.data(), side, left, top, p.winwidth, p.winheight, p.dist);
        window.storeFeatures(o);
        o += optavel::kCoocFeatures;
      }
  };
  run();
  if (grid.size() != 256 || !(out[0] > 0 && out[0] <= 1)) state.SkipWithError("wrong windows");
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["windows"] = static_cast<double>(grid.size());
}
BENCHMARK(CoocBench)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
