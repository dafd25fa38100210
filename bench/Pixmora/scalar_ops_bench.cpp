// "Scalar AddImage" on BYTE and double images, against a plain std::transform of the same sum.
#include "scalar_ops.hpp"

#include "bench_data.hpp"

namespace {

using pixmora::bench::runPoint;

template <class T>
void ScalarAdd(benchmark::State& state) {
  runPoint<T, T>(
      state,
      [](const T* in, T* out, size_t n) {
        pixmora::ScalarRule<pixmora::AddOp, T> rule(7);
        pixmora::mapElements(in, out, n, rule);
      },
      [](T x, T y) { return y == zk::convert<T>(static_cast<double>(x) + 7); });
}

template <class T>
void ScalarAddTransform(benchmark::State& state) {
  runPoint<T, T>(
      state, [](const T* in, T* out, size_t n) { std::transform(in, in + n, out, [](T x) { return T(x + T(7)); }); },
      [](T, T) { return true; });
}

BENCHMARK(ScalarAdd<BYTE>) PIXMORA_SIZES;
BENCHMARK(ScalarAddTransform<BYTE>) PIXMORA_SIZES;
BENCHMARK(ScalarAdd<double>) PIXMORA_SIZES;
BENCHMARK(ScalarAddTransform<double>) PIXMORA_SIZES;

}  // namespace
