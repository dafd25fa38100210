// Dilation, opening and erosion of random 0/255 images with full square elements of side 3 and
// 7 through the kernel, beside cv::dilate, cv::morphologyEx and cv::erode with the same element
// on the same data (an image of the same element type, whose result is the same set of pixels);
// dilation and opening with side 7 also on every core beside OpenCV on its default threads.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/imgproc.hpp>

namespace {

enum class Op { Dilate, Open, Erode };

template <Op op, class T, int side, bool kEveryCore = false>
void Morph(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  std::vector<T> image = norvbench::randomValues<T>(norvbench::pixels(state), 7);
  for (T& v : image) v = v < 64 ? T(255) : T(0);
  const std::vector<BYTE> element(side * side, 1);
  const char* name = op == Op::Dilate ? "_dilFkt" : op == Op::Open ? "_opFkt" : "_eroFkt";
  norvbench::ExportCall call(TARNEL_LIBRARY, name);
  call.input(image.data(), s, s);
  call.input(element.data(), side, side);
  call.output(zkBYTE);

  const cv::Mat in = norvbench::cvImage(image, s);
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side));
  cv::Mat out;
  auto peer = [&] {
    if constexpr (op == Op::Dilate)
      cv::dilate(in, out, kernel);
    else if constexpr (op == Op::Open)
      cv::morphologyEx(in, out, cv::MORPH_OPEN, kernel);
    else
      cv::erode(in, out, kernel);
  };
  peer();
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<BYTE> ours = call.result<BYTE>(0);
    if (ours.size() != norvbench::pixels(state)) return false;
    // The interior only: the two differ in what lies beyond the border.
    for (int32_t r = side; r < s - side; r += 7)
      for (int32_t c = side; c < s - side; ++c)
        if ((ours[static_cast<size_t>(r) * s + c] != 0) != (out.at<T>(r, c) != 0)) return false;
    return true;
  });
  if (!right) return;
  if constexpr (kEveryCore)
    norvbench::besidePeerEveryCore(state, call, peer);
  else
    norvbench::besidePeer(state, call, peer);
}
NORVALIS_BESIDE_PEER(Morph<Op::Dilate, BYTE, 3>);
NORVALIS_BESIDE_PEER(Morph<Op::Dilate, BYTE, 7>);
NORVALIS_BESIDE_PEER(Morph<Op::Open, BYTE, 3>);
NORVALIS_BESIDE_PEER(Morph<Op::Open, BYTE, 7>);
NORVALIS_BESIDE_PEER(Morph<Op::Dilate, float, 3>);
NORVALIS_BESIDE_PEER(Morph<Op::Erode, double, 7>);
NORVALIS_EVERY_CORE(Morph<Op::Dilate, BYTE, 7, true>);
NORVALIS_EVERY_CORE(Morph<Op::Open, BYTE, 7, true>);

}  // namespace
#endif
