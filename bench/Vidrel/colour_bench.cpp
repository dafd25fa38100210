// "RGB to grey" and "RGB to HSI" of BYTE colour images through the kernel, beside cv::cvtColor
// with RGB2GRAY (and a copy of the colour picture) and RGB2HLS (HLS is other arithmetic than our HSI, but the same kind of work: a
// hue by angle, a saturation and a lightness per pixel); HSI also on every core beside cv::cvtColor
// on its default threads.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/imgproc.hpp>

namespace {

void RgbToGrey(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<BYTE> picture = norvbench::randomValues<BYTE>(3 * norvbench::pixels(state));
  norvbench::ExportCall call(VIDREL_LIBRARY, "_RGB2Grey");
  call.input(picture.data(), s, s, 3);
  call.output(zkBYTE);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<BYTE> grey = call.result<BYTE>(0);
    for (size_t j = 0; j < grey.size(); j += 97) {
      const BYTE* p = &picture[3 * j];
      if (grey[j] != zk::convert<BYTE>((0.3 * p[0] + 0.11 * p[2]) + 0.59 * p[1])) return false;
    }
    return grey.size() == norvbench::pixels(state);
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(picture, s, 3);
  cv::Mat out;
  norvbench::besidePeer(state, call, [&] { cv::cvtColor(in, out, cv::COLOR_RGB2GRAY); }, picture.size());
}
NORVALIS_BESIDE_PEER_EVERY_TARGET(RgbToGrey);

template <bool kEveryCore = false>
void RgbToHsi(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  std::vector<BYTE> picture = norvbench::randomValues<BYTE>(3 * norvbench::pixels(state));
  picture[0] = 255, picture[1] = 0, picture[2] = 255;  // magenta: hue 214 (-42.5 truncated, low 8 bits), saturation 255, intensity 170
  norvbench::ExportCall call(VIDREL_LIBRARY, "_RGB2HSI");
  call.input(picture.data(), s, s, 3);
  call.output(zkBYTE);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<BYTE> hsi = call.result<BYTE>(0);
    return hsi.size() == 3 * norvbench::pixels(state) && hsi[0] == 214 && hsi[1] == 255 && hsi[2] == 170;
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(picture, s, 3);
  cv::Mat out;
  auto peer = [&] { cv::cvtColor(in, out, cv::COLOR_RGB2HLS); };
  if constexpr (kEveryCore)
    norvbench::besidePeerEveryCore(state, call, peer);
  else
    norvbench::besidePeer(state, call, peer);
}
NORVALIS_BESIDE_PEER(RgbToHsi<>);
NORVALIS_EVERY_CORE(RgbToHsi<true>);

}  // namespace
#endif
