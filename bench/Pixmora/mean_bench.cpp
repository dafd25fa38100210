// "Mittel Sigma" (mean and mean squared deviation per plane) of BYTE and double images through
// the kernel, beside cv::meanStdDev.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
namespace {

template <class T>
void MeanSigma(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<T> image = norvbench::randomValues<T>(norvbench::pixels(state));
  norvbench::ExportCall call(PIXMORA_LIBRARY, "_MittelSigma");
  call.input(image.data(), s, s);
  call.output(zkDOUBLE);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<double> out = call.result<double>(0);
    return out.size() == 2 && out[0] > 120 && out[0] < 135 && out[1] > 5000 && out[1] < 5900;
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(image, s);
  cv::Scalar mean, deviation;
  norvbench::besidePeer(state, call, [&] { cv::meanStdDev(in, mean, deviation); });
}
NORVALIS_BESIDE_PEER(MeanSigma<BYTE>);
NORVALIS_BESIDE_PEER(MeanSigma<double>);

}  // namespace
#endif
