// "RGB Splitten" and "RGB Join" on a three-plane image of 4096 x 4096 BYTE pixels: the split into
// three planes and the join of three planes into one colour image.
#include "bench_data.hpp"
#include "colour_planes.hpp"

namespace {

using pixmora::bench::randomImage;
using pixmora::bench::side;

template <class T>
void Split(benchmark::State& state) {
  const auto s = static_cast<int32_t>(side(state));
  const size_t n = static_cast<size_t>(s) * static_cast<size_t>(s);
  const std::vector<T> picture = randomImage<T>(3 * n);
  std::vector<T> r(n), g(n), b(n);
  const zkMatrixView<const T> in(picture.data(), 3 * s, s, s, 3);
  const zkMatrixView<T> rot(r.data(), s, s, s, 1), gruen(g.data(), s, s, s, 1), blau(b.data(), s, s, s, 1);
  pixmora::splitPlanes(in, rot, gruen, blau);
  for (size_t j = 0; j < n; j += n / 97 + 1)
    if (r[j] != picture[3 * j] || g[j] != picture[3 * j + 1] || b[j] != picture[3 * j + 2]) {
      state.SkipWithError("wrong result");
      return;
    }
  for (auto _ : state) {
    pixmora::splitPlanes(in, rot, gruen, blau);
    benchmark::DoNotOptimize(r.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n * 6 * sizeof(T)));
}

template <class T>
void Join(benchmark::State& state) {
  const auto s = static_cast<int32_t>(side(state));
  const size_t n = static_cast<size_t>(s) * static_cast<size_t>(s);
  const std::vector<T> r = randomImage<T>(n), g = randomImage<T>(n + 1), b = randomImage<T>(n + 2);
  std::vector<T> picture(3 * n);
  const zkMatrixView<const T> rot(r.data(), s, s, s, 1), gruen(g.data(), s, s, s, 1), blau(b.data(), s, s, s, 1);
  const zkMatrixView<T> out(picture.data(), 3 * s, s, s, 3);
  pixmora::joinPlanes(rot, gruen, blau, out);
  for (size_t j = 0; j < n; j += n / 97 + 1)
    if (picture[3 * j] != r[j] || picture[3 * j + 1] != g[j] || picture[3 * j + 2] != b[j]) {
      state.SkipWithError("wrong result");
      return;
    }
  for (auto _ : state) {
    pixmora::joinPlanes(rot, gruen, blau, out);
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n * 6 * sizeof(T)));
}

BENCHMARK(Split<BYTE>)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(Join<BYTE>)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
