// "FFT" and "IFFT" bodies on n x n single-plane images, against FFTW's estimate-mode plans for
// the same size, single-threaded, when FFTW is there: the complex plans, and the real-input
// ones (r2c forward, c2r inverse), which are the fair comparison for real images.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "fft.hpp"

#ifdef FFT_BENCH_WITH_FFTW
#include <fftw3.h>
#endif

namespace {

using fftlib::Fft2D;

// Our transforms on one thread, as FFTW's plans run.
struct OneThread {
  tbb::global_control control{tbb::global_control::max_allowed_parallelism, 1};
};

template <class T>
std::vector<T> randomImage(size_t n) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> value(0, 255);
  std::vector<T> image(n * n);
  for (T& v : image) v = static_cast<T>(value(rng));
  return image;
}

template <class T>
zkMatrixView<T> view(std::vector<T>& v, int32_t n, int32_t planes) {
  return zkMatrixView<T>(v.data(), static_cast<ptrdiff_t>(n) * planes, n, n, planes);
}

// Image of element type TIn into a double spectrum (real and imaginary parts).
template <class TIn>
void Forward(benchmark::State& state) {
  const OneThread one;
  const int32_t n = static_cast<int32_t>(state.range(0));
  auto image = randomImage<TIn>(static_cast<size_t>(n));
  std::vector<double> spectrum(static_cast<size_t>(n) * n * 2);
  Fft2D work;
  const zkMatrixView<const TIn> in = view(image, n, 1);
  fftlib::forwardSpectrum(in, view(spectrum, n, 2), false, work);
  // Sanity: the zero frequency holds the mean, the imaginary part there is 0.
  double mean = 0;
  for (TIn v : image) mean += static_cast<double>(v);
  mean /= static_cast<double>(image.size());
  const size_t centre = (static_cast<size_t>(n / 2) * n + n / 2) * 2;
  if (std::fabs(spectrum[centre] - mean) > 1e-9 || std::fabs(spectrum[centre + 1]) > 1e-9)
    state.SkipWithError("the zero frequency is not the mean");
  for (auto _ : state) {
    fftlib::forwardSpectrum(in, view(spectrum, n, 2), false, work);
    benchmark::DoNotOptimize(spectrum.data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

// A double spectrum back into an image of element type TOut.
template <class TOut>
void Inverse(benchmark::State& state) {
  const OneThread one;
  const int32_t n = static_cast<int32_t>(state.range(0));
  auto image = randomImage<double>(static_cast<size_t>(n));
  std::vector<double> spectrum(static_cast<size_t>(n) * n * 2);
  std::vector<TOut> back(static_cast<size_t>(n) * n);
  Fft2D work;
  const zkMatrixView<const double> original = view(image, n, 1);
  fftlib::forwardSpectrum(original, view(spectrum, n, 2), false, work);
  const zkMatrixView<const double> in = view(spectrum, n, 2);
  fftlib::inverseSpectrum(in, view(back, n, 1), false, work);
  // Sanity: the image comes back.
  for (size_t i = 0; i < back.size(); i += 97)
    if (std::fabs(static_cast<double>(back[i]) - image[i]) > 1.0) state.SkipWithError("the image did not come back");
  for (auto _ : state) {
    fftlib::inverseSpectrum(in, view(back, n, 1), false, work);
    benchmark::DoNotOptimize(back.data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

BENCHMARK(Forward<BYTE>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(Forward<double>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(Inverse<BYTE>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(Inverse<double>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

#ifdef FFT_BENCH_WITH_FFTW
// The anchor: FFTW's complex two-dimensional transform of the same size, estimate mode, out of place,
// one thread (the library is used without its threads).
void FftwComplex(benchmark::State& state, int sign) {
  const int n = static_cast<int>(state.range(0));
  auto* data = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<size_t>(n) * n));
  auto* result = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<size_t>(n) * n));
  const fftw_plan plan = fftw_plan_dft_2d(n, n, data, result, sign, FFTW_ESTIMATE);
  const auto image = randomImage<double>(static_cast<size_t>(n));
  for (size_t i = 0; i < image.size(); ++i) data[i][0] = image[i], data[i][1] = 0.0;
  fftw_execute(plan);  // the output's pages are touched before the timing, as ours are
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(data);
  }
  fftw_destroy_plan(plan);
  fftw_free(data);
  fftw_free(result);
  state.SetItemsProcessed(state.iterations() * n * n);
}
void FftwForward(benchmark::State& state) { FftwComplex(state, FFTW_FORWARD); }
void FftwInverse(benchmark::State& state) { FftwComplex(state, FFTW_BACKWARD); }

// FFTW's real-input transform (half spectrum) of the same image, estimate mode.
void FftwRealForward(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto* in = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<size_t>(n) * n));
  auto* out = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<size_t>(n) * (n / 2 + 1)));
  const fftw_plan plan = fftw_plan_dft_r2c_2d(n, n, in, out, FFTW_ESTIMATE);
  const auto image = randomImage<double>(static_cast<size_t>(n));
  std::copy(image.begin(), image.end(), in);
  fftw_execute(plan);  // the output's pages are touched before the timing, as ours are
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(out);
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
  state.SetItemsProcessed(state.iterations() * n * n);
}

// FFTW's inverse of a real image's half spectrum back into the real image, estimate mode. The
// half spectrum comes from the forward plan once; c2r plans may overwrite their input, so it is
// restored before every run, outside the timing.
void FftwRealInverse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const size_t halfCells = static_cast<size_t>(n) * (n / 2 + 1);
  auto* image = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<size_t>(n) * n));
  auto* half = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * halfCells));
  auto* spectrum = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * halfCells));
  const fftw_plan forward = fftw_plan_dft_r2c_2d(n, n, image, spectrum, FFTW_ESTIMATE);
  const fftw_plan plan = fftw_plan_dft_c2r_2d(n, n, half, image, FFTW_ESTIMATE);
  const auto source = randomImage<double>(static_cast<size_t>(n));
  std::copy(source.begin(), source.end(), image);
  fftw_execute(forward);
  for (auto _ : state) {
    state.PauseTiming();
    std::copy_n(&spectrum[0][0], 2 * halfCells, &half[0][0]);
    state.ResumeTiming();
    fftw_execute(plan);
    benchmark::DoNotOptimize(image);
  }
  fftw_destroy_plan(plan);
  fftw_destroy_plan(forward);
  fftw_free(image);
  fftw_free(half);
  fftw_free(spectrum);
  state.SetItemsProcessed(state.iterations() * n * n);
}

BENCHMARK(FftwForward)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(FftwInverse)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(FftwRealForward)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(FftwRealInverse)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
