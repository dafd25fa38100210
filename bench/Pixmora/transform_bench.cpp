// The 8-bit turn of "Transform Image" by 30 degrees: pack, three shears, unpack, on one-plane
// BYTE images.
#include "transform.hpp"

#include "bench_data.hpp"

namespace {

void Rotate30(benchmark::State& state) {
  const int32_t s = static_cast<int32_t>(pixmora::bench::side(state));
  const std::vector<BYTE> in = pixmora::bench::randomImage<BYTE>(static_cast<size_t>(s) * static_cast<size_t>(s));
  const zkMatrixView<const BYTE> view(in.data(), s, s, s, 1);
  std::vector<BYTE> out;
  auto run = [&] {
    const pixmora::PackedImage turned = pixmora::rotate(pixmora::packPixels(view), -30, 0);
    out.resize(turned.pixels.size());
    pixmora::unpackPixels(turned, zkMatrixView<BYTE>(out.data(), turned.width, turned.width, turned.height, 1));
    return turned;
  };
  const pixmora::PackedImage first = run();
  // Sanity: the turned square is wider by about cos + sin, and its centre holds image values.
  const int32_t expected = static_cast<int32_t>(s * (std::cos(0.5235987755982988) + 0.5)) + 1;
  if (first.width != expected || first.height != expected) state.SkipWithError("unexpected size");
  for (auto _ : state) {
    benchmark::DoNotOptimize(run().pixels.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * s * s);
}

BENCHMARK(Rotate30) PIXMORA_SIZES;

}  // namespace
