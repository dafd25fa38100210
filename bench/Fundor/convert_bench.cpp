// "PConvert" (element-type conversion) of images through the kernel, beside cv::Mat::convertTo.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
namespace {

template <class TIn, class TOut>
void Convert(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<TIn> image = norvbench::randomValues<TIn>(norvbench::pixels(state));
  norvbench::ExportCall call(FUNDOR_LIBRARY, "PConvert");
  call.input(image.data(), s, s);
  call.output(zkTypeOf<TOut>);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<TOut> out = call.result<TOut>(0);
    for (size_t j = 0; j < image.size(); j += 97)
      if (out[j] != zk::convert<TOut>(image[j])) return false;
    return out.size() == image.size();
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(image, s);
  cv::Mat out;
  norvbench::besidePeer(state, call, [&] { in.convertTo(out, norvbench::cvDepth<TOut>()); });
}
NORVALIS_BESIDE_PEER(Convert<BYTE, float>);
NORVALIS_BESIDE_PEER(Convert<BYTE, double>);
NORVALIS_BESIDE_PEER(Convert<double, BYTE>);
NORVALIS_BESIDE_PEER(Convert<float, BYTE>);
NORVALIS_BESIDE_PEER(Convert<LONG, double>);

}  // namespace
#endif
