#pragma once
// The point operations of Pixmora through the kernel, beside OpenCV: one image of side x side
// random values 0..255 in, one image out, the export's parameters and a check of a few results
// against the rule written out.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
namespace pixmora::bench {

using norvbench::par;

// Times export `name` on an image of TIn into an output of TOut beside peer(in, out) and a copy
// of the image, after checking every 97th element with check(x, y) (x an input element, y its
// result).
// Further input pins, unconnected, follow the image when `unconnected` names their types.
template <class TIn, class TOut, class Check, class Peer>
void pointBeside(benchmark::State& state, const char* name, const std::vector<norvbench::Param>& params, Check check,
                 Peer peer, const std::vector<zkType>& unconnected = {}) {
  const int32_t s = norvbench::side(state);
  const std::vector<TIn> image = norvbench::randomValues<TIn>(norvbench::pixels(state));
  norvbench::ExportCall call(PIXMORA_LIBRARY, name, params);
  call.input(image.data(), s, s);
  for (zkType type : unconnected) call.unconnectedInput(type);
  call.output(zkTypeOf<TOut>);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<TOut> out = call.result<TOut>(0);
    for (size_t j = 0; j < image.size(); j += 97)
      if (!check(image[j], out[j])) return false;
    return out.size() == image.size();
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(image, s);
  cv::Mat out(s, s, CV_MAKETYPE(norvbench::cvDepth<TOut>(), 1));
  norvbench::besidePeer(state, call, [&] { peer(in, out); }, image.size() * sizeof(TIn));
}

}  // namespace pixmora::bench
#endif  // NORVALIS_BENCH_OPENCV
