// "Transform Image" turning a one-plane BYTE image by 30 degrees (the 8-bit turn: pack, three
// shears, unpack) through the kernel, beside cv::warpAffine with bilinear interpolation into an
// image of the same size; also on every core beside cv::warpAffine on its default threads.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/imgproc.hpp>

namespace {

template <bool kEveryCore = false>
void Rotate30(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<BYTE> image = norvbench::randomValues<BYTE>(norvbench::pixels(state));
  norvbench::ExportCall call(PIXMORA_LIBRARY, "_TransformImage", {norvbench::par(LONG{2}), norvbench::par(30.0)});
  call.input(image.data(), s, s);
  call.output(zkBYTE);
  // The turned square is wider by about cos + sin.
  const int32_t turned = static_cast<int32_t>(s * (std::cos(0.5235987755982988) + 0.5)) + 1;
  const bool right = norvbench::ready(state, call, [&] {
    return call.result<BYTE>(0).size() == static_cast<size_t>(turned) * static_cast<size_t>(turned);
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(image, s);
  cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(s / 2.0f, s / 2.0f), -30, 1);
  turn.at<double>(0, 2) += (turned - s) / 2.0;
  turn.at<double>(1, 2) += (turned - s) / 2.0;
  cv::Mat out;
  auto peer = [&] {
    cv::warpAffine(in, out, turn, cv::Size(turned, turned), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));
  };
  if constexpr (kEveryCore)
    norvbench::besidePeerEveryCore(state, call, peer);
  else
    norvbench::besidePeer(state, call, peer);
}
NORVALIS_BESIDE_PEER(Rotate30<>);
NORVALIS_EVERY_CORE(Rotate30<true>);

}  // namespace
#endif
