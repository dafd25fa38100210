// "Norm Image" on BYTE and double images (extremes, then the stretch), against a plain
// std::minmax_element and std::transform.
#include "normalise.hpp"

#include "bench_data.hpp"

namespace {

using pixmora::bench::runPoint;

template <class T>
void Norm(benchmark::State& state) {
  runPoint<T, T>(
      state,
      [](const T* in, T* out, size_t n) {
        const auto e = pixmora::extremesOf(in, n);
        pixmora::NormRule<T> rule(static_cast<double>(e.lo), static_cast<double>(e.hi));
        pixmora::mapElements(in, out, n, rule);
      },
      [](T, T y) { return y >= 0 && y <= 255; });
}

template <class T>
void NormTransform(benchmark::State& state) {
  runPoint<T, T>(
      state,
      [](const T* in, T* out, size_t n) {
        const auto [lo, hi] = std::minmax_element(in, in + n);
        const double l = static_cast<double>(*lo), f = 255.0 / (static_cast<double>(*hi) - l);
        std::transform(in, in + n, out, [=](T x) { return static_cast<T>((static_cast<double>(x) - l) * f); });
      },
      [](T, T) { return true; });
}

BENCHMARK(Norm<BYTE>) PIXMORA_SIZES;
BENCHMARK(NormTransform<BYTE>) PIXMORA_SIZES;
BENCHMARK(Norm<double>) PIXMORA_SIZES;
BENCHMARK(NormTransform<double>) PIXMORA_SIZES;

}  // namespace
