// "Binarisation" on BYTE and double images, against a plain std::transform of the same rule.
#include "binarise.hpp"

#include "bench_data.hpp"

namespace {

using pixmora::bench::runPoint;

template <class T>
void Binarise(benchmark::State& state) {
  runPoint<T, T>(
      state,
      [](const T* in, T* out, size_t n) {
        pixmora::BinRule<T, T> rule(255, 0, 128);
        pixmora::mapElements(in, out, n, rule);
      },
      [](T x, T y) { return y == (static_cast<double>(x) >= 128 ? 255 : 0); });
}

template <class T>
void BinariseTransform(benchmark::State& state) {
  runPoint<T, T>(
      state,
      [](const T* in, T* out, size_t n) {
        std::transform(in, in + n, out, [](T x) { return x >= T(128) ? T(255) : T(0); });
      },
      [](T, T) { return true; });
}

BENCHMARK(Binarise<BYTE>) PIXMORA_SIZES;
BENCHMARK(BinariseTransform<BYTE>) PIXMORA_SIZES;
BENCHMARK(Binarise<double>) PIXMORA_SIZES;
BENCHMARK(BinariseTransform<double>) PIXMORA_SIZES;

}  // namespace
