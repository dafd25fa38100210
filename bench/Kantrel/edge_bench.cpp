// Sobel of a random BYTE image into BYTE, 512^2 to 4096^2; with the other toolkit installed, beside
// its single-threaded Sobel: one derivative (dx, 16-bit result) and the whole of ours
// ((|dx| + |dy|) / 8 into 8 bits) built from its operations.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "edge.hpp"
#include "kantrel_bench.hpp"

#ifdef NORVALIS_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using kantrel::bench::randomBytes;

// Checked once against the rule at a few pixels.
bool sobelLooksRight(const std::vector<BYTE>& in, const std::vector<BYTE>& out, int32_t n) {
  for (int32_t k = 1; k < n - 1; k += n / 7) {
    auto at = [&](int32_t r, int32_t c) { return static_cast<int>(in[static_cast<size_t>(r) * n + c]); };
    const int gx =
        at(k - 1, k + 1) + 2 * at(k, k + 1) + at(k + 1, k + 1) - at(k - 1, k - 1) - 2 * at(k, k - 1) - at(k + 1, k - 1);
    const int gy =
        at(k + 1, k - 1) + 2 * at(k + 1, k) + at(k + 1, k + 1) - at(k - 1, k - 1) - 2 * at(k - 1, k) - at(k - 1, k + 1);
    if (out[static_cast<size_t>(k) * n + k] != (std::abs(gx) + std::abs(gy)) / 8) return false;
  }
  return true;
}

void SobelBytes(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const std::vector<BYTE> in = randomBytes(n);
  std::vector<BYTE> out(in.size(), 0);
  kantrel::Sobel(in.data(), out.data(), n, n, 0, 0, n, n);
  if (!sobelLooksRight(in, out, n)) state.SkipWithError("Sobel gives a wrong pixel");
  for (auto _ : state) {
    kantrel::Sobel(in.data(), out.data(), n, n, 0, 0, n, n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}
BENCHMARK(SobelBytes)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

#ifdef NORVALIS_BENCH_OPENCV
// kOneDerivative: cv::Sobel in x alone; else both derivatives, their absolute sum and the scale.
template <bool kOneDerivative>
void SobelAgainstAnchor(benchmark::State& state) {
  cv::setNumThreads(1);
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<BYTE> in = randomBytes(n);
  std::vector<BYTE> out(in.size(), 0);
  const cv::Mat src(n, n, CV_8UC1, in.data());
  cv::Mat gx, gy, ax, ay, sum, dst;
  auto anchor = [&] {
    cv::Sobel(src, gx, CV_16S, 1, 0, 3);
    if (kOneDerivative) return;
    cv::Sobel(src, gy, CV_16S, 0, 1, 3);
    cv::absdiff(gx, cv::Scalar::all(0), ax);
    cv::absdiff(gy, cv::Scalar::all(0), ay);
    cv::add(ax, ay, sum);
    sum.convertTo(dst, CV_8U, 1.0 / 8);
  };
  kantrel::bench::timeAgainst(
      state, [&] { kantrel::Sobel(in.data(), out.data(), n, n, 0, 0, n, n); }, anchor);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}
BENCHMARK(SobelAgainstAnchor<true>)->Name("SobelBytes_vs_cvSobelDx")->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(SobelAgainstAnchor<false>)->Name("SobelBytes_vs_cvSobelDxDyAbsSum")->Arg(4096)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
