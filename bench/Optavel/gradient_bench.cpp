// "Gradienten" with each kernel over a random BYTE image into BYTE "Gradientendaten"; with OpenCV
// present, beside its Sobel in x and y and the conversion to magnitude and angle, in double as
// our passes are, single-threaded; the counter x_anchor is our time over theirs.
#include <cmath>

#include <oneapi/tbb/global_control.h>

#include "bench_data.hpp"
#include "gradient.hpp"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using optavel::bench::randomBytes;

struct GradientImage {
  int32_t side;
  std::vector<BYTE> in, out;
  explicit GradientImage(int32_t s) : side(s), in(randomBytes(s)), out(in.size() * 2) {}
  zkMatrixView<const BYTE> inView() const { return {in.data(), side, side, side, 1}; }
  zkMatrixView<BYTE> outView() { return {out.data(), 2 * side, side, side, 2}; }
};

void GradientBench(benchmark::State& state) {
  const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  GradientImage img(static_cast<int32_t>(state.range(0)));
  optavel::GradientWork work(*optavel::gradientKernel(static_cast<int32_t>(state.range(1))));
  auto ours = [&] { work.run(img.inView(), img.outView(), true, 10.0); };
  ours();
  // Sanity: one interior pixel's direction against the rule written out.
  const int32_t s = img.side, c = s / 2, r = s / 3;
  auto I = [&](int32_t x, int32_t y) { return static_cast<double>(img.in[static_cast<size_t>(y) * s + x]); };
  if (state.range(1) == 0) {
    const double a = I(c - 1, r) - I(c + 1, r), b = I(c, r - 1) - I(c, r + 1);
    const double m = std::sqrt(a * a + b * b);
    const double d = m > 10 ? (std::atan2(a, b) + optavel::kGradientPi) / optavel::kGradientPi * 90 : 0;
    if (img.out[(static_cast<size_t>(r) * s + c) * 2 + 1] != static_cast<BYTE>(d >= 1 && d <= 180 ? d : 0))
      state.SkipWithError("wrong direction code");
  }
#if NORVALIS_BENCH_OPENCV
  cv::setNumThreads(1);
  const cv::Mat src(s, s, CV_8U, img.in.data());
  cv::Mat dx, dy, mag, angle;
  // The aperture nearest the kernel: 1 (the 1 x 3 difference), 3, or 5 for the 5 x 5 and 5 x 7.
  const int ksize = state.range(1) == 0 ? 1 : state.range(1) == 1 ? 3 : 5;
  optavel::bench::setRatio(state, ours, [&] {
    cv::Sobel(src, dx, CV_64F, 1, 0, ksize);
    cv::Sobel(src, dy, CV_64F, 0, 1, ksize);
    cv::cartToPolar(dx, dy, mag, angle, true);
  });
#endif
  for (auto _ : state) {
    ours();
    benchmark::DoNotOptimize(img.out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(img.in.size()));
}
BENCHMARK(GradientBench)->ArgsProduct({{512, 4096}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

}  // namespace
