// The window means of "NOVAS" (half-size 1, 4 and 16) over a 1024 x 1024 field of differences,
// beside the running sums they replaced (anchor: one add and one subtract per pixel and axis,
// whose rounding a large value carries into every later window). Counter x_anchor: ours over
// the running sums' time.
#include "bench_data.hpp"
#include "novelty.hpp"

namespace {

// The running sums, kept here as the anchor of the timing.
void runningMeans(const double* v, int32_t width, int32_t height, int32_t f, double* mean, std::vector<double>& work) {
  f = std::min(f, std::max(width, height));
  const size_t w = static_cast<size_t>(width);
  work.resize(w * static_cast<size_t>(height + 1));
  double* sums = work.data() + w;
  double* down = work.data();
  for (int32_t r = 0; r < height; ++r) {
    const double* in = v + r * w;
    double* out = sums + r * w;
    double s = 0.0;
    for (int32_t c = 0; c <= std::min(f, width - 1); ++c) s += in[c];
    for (int32_t c = 0; c < width; ++c) {
      out[c] = s;
      if (c + f + 1 < width) s += in[c + f + 1];
      if (c - f >= 0) s -= in[c - f];
    }
  }
  std::fill(down, down + w, 0.0);
  for (int32_t r = 0; r <= std::min(f, height - 1); ++r)
    for (size_t c = 0; c < w; ++c) down[c] += sums[r * w + c];
  for (int32_t r = 0; r < height; ++r) {
    const int64_t rows = std::min(f, height - 1 - r) + std::min(f, r) + 1;
    for (int32_t c = 0; c < width; ++c) {
      const int64_t cols = std::min(f, width - 1 - c) + std::min(f, c) + 1;
      mean[r * w + c] = down[c] / static_cast<double>(rows * cols);
    }
    if (r + f + 1 < height)
      for (size_t c = 0; c < w; ++c) down[c] += sums[(r + f + 1) * w + c];
    if (r - f >= 0)
      for (size_t c = 0; c < w; ++c) down[c] -= sums[(r - f) * w + c];
  }
}

void NoveltyWindowMeansBench(benchmark::State& state) {
  const int32_t side = 1024, f = static_cast<int32_t>(state.range(0));
  const std::vector<BYTE> bytes = optavel::bench::randomBytes(side);
  const std::vector<double> v(bytes.begin(), bytes.end());
  std::vector<double> mean(v.size()), anchor(v.size()), work, anchorWork;
  auto ours = [&] { optavel::windowMeans(v.data(), side, side, f, mean.data(), work); };
  auto old = [&] { runningMeans(v.data(), side, side, f, anchor.data(), anchorWork); };
  ours();
  old();
  for (size_t i = 0; i < v.size(); ++i)
    if (std::fabs(mean[i] - anchor[i]) > 1e-9 * anchor[i] + 1e-12) state.SkipWithError("the means differ");
  for (auto _ : state) {
    ours();
    benchmark::DoNotOptimize(mean.data());
  }
  optavel::bench::setRatio(state, ours, old);
}
BENCHMARK(NoveltyWindowMeansBench)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
