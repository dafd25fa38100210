// "RGB Splitten" and "RGB Join" of BYTE colour images through the kernel, beside cv::split and
// cv::merge.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
namespace {

void Split(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<BYTE> picture = norvbench::randomValues<BYTE>(3 * norvbench::pixels(state));
  norvbench::ExportCall call(PIXMORA_LIBRARY, "_RGBSplitt");
  call.input(picture.data(), s, s, 3);
  for (int k = 0; k < 3; ++k) call.output(zkBYTE);
  const bool right = norvbench::ready(state, call, [&] {
    for (size_t k = 0; k < 3; ++k) {
      const std::vector<BYTE> plane = call.result<BYTE>(k);
      for (size_t j = 0; j < plane.size(); j += 97)
        if (plane[j] != picture[3 * j + k]) return false;
    }
    return true;
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(picture, s, 3);
  std::vector<cv::Mat> planes(3);
  norvbench::besidePeer(state, call, [&] { cv::split(in, planes); });
}
NORVALIS_BESIDE_PEER(Split);

void Join(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  std::vector<std::vector<BYTE>> planes;
  for (unsigned k = 0; k < 3; ++k) planes.push_back(norvbench::randomValues<BYTE>(norvbench::pixels(state), k + 1));
  norvbench::ExportCall call(PIXMORA_LIBRARY, "_RGBJoin");
  for (const auto& plane : planes) call.input(plane.data(), s, s);
  call.output(zkBYTE);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<BYTE> picture = call.result<BYTE>(0);
    for (size_t j = 0; j < planes[0].size(); j += 97)
      for (size_t k = 0; k < 3; ++k)
        if (picture[3 * j + k] != planes[k][j]) return false;
    return true;
  });
  if (!right) return;
  const std::vector<cv::Mat> in = {norvbench::cvImage(planes[0], s), norvbench::cvImage(planes[1], s),
                                   norvbench::cvImage(planes[2], s)};
  cv::Mat out;
  norvbench::besidePeer(state, call, [&] { cv::merge(in, out); });
}
NORVALIS_BESIDE_PEER(Join);

}  // namespace
#endif
