// "GaussPyr", one level of a random BYTE image as the lowest level alone, and the three-level
// Gauss and Laplace pyramid; with OpenCV present, beside its pyrDown of the same image (one
// level), single-threaded; the counter x_anchor is our time over theirs.
#include "bench_data.hpp"
#include "gauss_pyramid.hpp"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using optavel::bench::randomBytes;

void GaussPyrBench(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const int32_t level = static_cast<int32_t>(state.range(1)), lowest = static_cast<int32_t>(state.range(2));
  std::vector<BYTE> in = randomBytes(side);
  const optavel::PyramidShape shape(side, side, level, lowest);
  std::vector<BYTE> out(static_cast<size_t>(shape.outX) * static_cast<size_t>(shape.outY));
  optavel::GaussPyramid<BYTE> pyramid(shape);
  const zkMatrixView<const BYTE> src(in.data(), side, side, side, 1);
  const zkMatrixView<BYTE> dst(out.data(), shape.outX, shape.outX, shape.outY, 1);
  auto ours = [&] { pyramid.run(src, 0, dst); };
  ours();
  // Sanity: an interior sample of level 1 against the rule written out.
  if (level == 1 && lowest == 0) {
    const int b[5] = {1, 4, 6, 4, 1};
    const int32_t R = side / 4, C = side / 5;
    int sum = 0;
    for (int i = -2; i <= 2; ++i)
      for (int j = -2; j <= 2; ++j) sum += b[i + 2] * b[j + 2] * in[static_cast<size_t>(2 * R + i) * side + 2 * C + j];
    if (out[static_cast<size_t>(R) * shape.outX + C] != sum / 256) state.SkipWithError("wrong sample");
  }
#if NORVALIS_BENCH_OPENCV
  if (level == 1 && lowest == 0) {
    cv::setNumThreads(1);
    const cv::Mat cvIn(side, side, CV_8U, in.data());
    cv::Mat cvOut;
    optavel::bench::setRatio(state, ours, [&] { cv::pyrDown(cvIn, cvOut); });
  }
#endif
  for (auto _ : state) {
    ours();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(GaussPyrBench)->Args({512, 1, 0})->Args({4096, 1, 0})->Args({4096, 3, 2})->Unit(benchmark::kMillisecond);

}  // namespace
