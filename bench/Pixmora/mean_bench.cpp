// "Mittel Sigma" on one-plane BYTE and double images: per-plane mean and mean squared deviation.
#include "mean.hpp"

#include "bench_data.hpp"

namespace {

template <class TIn, class TOut>
void MeanSigma(benchmark::State& state) {
  const size_t n = pixmora::bench::side(state) * pixmora::bench::side(state);
  const std::vector<TIn> in = pixmora::bench::randomImage<TIn>(n);
  TOut out[2];
  pixmora::meanSigma(in.data(), n, 1, out);
  if (!(out[0] > 120 && out[0] < 135 && out[1] > 5000 && out[1] < 5900)) state.SkipWithError("implausible mean or variance");
  for (auto _ : state) {
    pixmora::meanSigma(in.data(), n, 1, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n * sizeof(TIn)));
}

BENCHMARK(MeanSigma<BYTE, double>) PIXMORA_SIZES;
BENCHMARK(MeanSigma<double, double>) PIXMORA_SIZES;
BENCHMARK(MeanSigma<BYTE, LONG>) PIXMORA_SIZES;

}  // namespace
