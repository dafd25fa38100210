// "AddImage" and "MultImage" on two 4096 x 4096 images of BYTE and of double elements, each
// against a plain loop over the same buffers.
#include "bench_data.hpp"
#include "two_image.hpp"

namespace {

using pixmora::bench::randomImage;
using pixmora::bench::side;

// Times body(a, b, out, n) after checking its result once against the plain rule `plain`.
template <class T, class Body, class Plain>
void runTwo(benchmark::State& state, Body body, Plain plain) {
  const size_t n = side(state) * side(state);
  const std::vector<T> a = randomImage<T>(n), b = randomImage<T>(n + 1);
  std::vector<T> out(n);
  body(a.data(), b.data(), out.data(), n);
  for (size_t k = 0; k < n; k += n / 97 + 1)
    if (out[k] != plain(a[k], b[k])) {
      state.SkipWithError("wrong result");
      return;
    }
  for (auto _ : state) {
    body(a.data(), b.data(), out.data(), n);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n * 3 * sizeof(T)));
}

template <class T, class Op>
void Combine(benchmark::State& state) {
  runTwo<T>(
      state,
      [](const T* a, const T* b, T* out, size_t n) {
        pixmora::combineElements(a, b, out, n, pixmora::ArithRule<Op, T>{});
      },
      [](T x, T y) { return zk::convert<T>(Op::apply(pixmora::Arith<T>(x), pixmora::Arith<T>(y))); });
}

template <class T, class Op>
void PlainLoop(benchmark::State& state) {
  runTwo<T>(
      state,
      [](const T* a, const T* b, T* out, size_t n) {
        for (size_t k = 0; k < n; ++k)
          out[k] = static_cast<T>(Op::apply(pixmora::Arith<T>(a[k]), pixmora::Arith<T>(b[k])));
      },
      [](T x, T y) { return static_cast<T>(Op::apply(pixmora::Arith<T>(x), pixmora::Arith<T>(y))); });
}

#define PIXMORA_TWO_IMAGE(T, Op)                                                \
  BENCHMARK(Combine<T, pixmora::Op>)->Arg(4096)->Unit(benchmark::kMillisecond); \
  BENCHMARK(PlainLoop<T, pixmora::Op>)->Arg(4096)->Unit(benchmark::kMillisecond)

PIXMORA_TWO_IMAGE(BYTE, AddOp);
PIXMORA_TWO_IMAGE(BYTE, MulOp);
PIXMORA_TWO_IMAGE(double, AddOp);
PIXMORA_TWO_IMAGE(double, MulOp);

}  // namespace
