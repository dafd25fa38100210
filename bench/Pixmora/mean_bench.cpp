// "Mittel Sigma" (mean and mean squared deviation per plane) of BYTE and double images through
// the kernel, beside cv::meanStdDev; and "Mittel Sigma" and "Mittelwert" (mode 0, the mean of the
// whole picture) into float outputs, whose sums are held in double, timed alone.
#include "norvalis/bench/beside_peer.h"

namespace {

// Mean about 127.5 and mean squared deviation about 5460 for the random values 0..255.
bool plausible(const std::vector<double>& out) {
  return out.size() == 2 && out[0] > 120 && out[0] < 135 && out[1] > 5000 && out[1] < 5900;
}

#if NORVALIS_BENCH_OPENCV
template <class T>
void MeanSigma(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<T> image = norvbench::randomValues<T>(norvbench::pixels(state));
  norvbench::ExportCall call(PIXMORA_LIBRARY, "_MittelSigma");
  call.input(image.data(), s, s);
  call.output(zkDOUBLE);
  if (!norvbench::ready(state, call, [&] { return plausible(call.result<double>(0)); })) return;
  const cv::Mat in = norvbench::cvImage(image, s);
  cv::Scalar mean, deviation;
  norvbench::besidePeer(state, call, [&] { cv::meanStdDev(in, mean, deviation); });
}
NORVALIS_BESIDE_PEER(MeanSigma<BYTE>);
NORVALIS_BESIDE_PEER(MeanSigma<double>);
#endif

// One export into a float output, alone: the fastest call as "ours_ms".
template <class T>
void intoFloat(benchmark::State& state, const char* exportName, const std::vector<norvbench::Param>& params,
               bool sigma) {
  const int32_t s = norvbench::side(state);
  const std::vector<T> image = norvbench::randomValues<T>(norvbench::pixels(state));
  norvbench::ExportCall call(PIXMORA_LIBRARY, exportName, params);
  call.input(image.data(), s, s);
  call.output(zkFLOAT);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<float> out = call.result<float>(0);
    if (sigma) return plausible(std::vector<double>(out.begin(), out.end()));
    return out.size() == 1 && out[0] > 120 && out[0] < 135;
  });
  if (!right) return;
  norvbench::timeAlone(state, call);
}

template <class T>
void MeanSigmaIntoFloat(benchmark::State& state) {
  intoFloat<T>(state, "_MittelSigma", {}, true);
}
template <class T>
void MeanIntoFloat(benchmark::State& state) {
  intoFloat<T>(state, "_MittelWert", {norvbench::par(LONG{0})}, false);
}
NORVALIS_BESIDE_PEER(MeanSigmaIntoFloat<BYTE>);
NORVALIS_BESIDE_PEER(MeanSigmaIntoFloat<float>);
NORVALIS_BESIDE_PEER(MeanIntoFloat<BYTE>);
NORVALIS_BESIDE_PEER(MeanIntoFloat<float>);

}  // namespace
