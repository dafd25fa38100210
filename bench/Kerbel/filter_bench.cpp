// "Filter" of one-plane BYTE and float images with 3 x 3, 5 x 5 and 11 x 11 kernels of random
// positive weights through the kernel, beside cv::filter2D with the same normalised kernel (in
// double for float images, whose sums ours forms in double) and a copy of the image; the float
// filters once per vector set; the 11 x 11 kernels also on every core beside cv::filter2D on its
// default threads.
#include "norvalis/bench/beside_peer.h"
#include "filter.hpp"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/imgproc.hpp>

namespace {

template <class T, int n, bool kEveryCore = false>
void Filter(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<T> image = norvbench::randomValues<T>(norvbench::pixels(state));
  std::vector<double> weights(n * n);
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> weight(1, 9);
  for (auto& w : weights) w = weight(rng);

  norvbench::ExportCall call(KERBEL_LIBRARY, "_filFkt");
  call.input(image.data(), s, s);
  call.input(weights.data(), n, n);
  call.output(zkTypeOf<T>);
  const kerbel::FilterWeights k(weights.data(), n, n);
  const bool right = norvbench::ready(state, call, [&] {
    // One interior pixel against the rule written out.
    const int32_t r = s / 2, c = s / 3, h = k.half();
    double sum = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) sum += k.at(i, j) * static_cast<double>(image[(r - h + i) * s + c - h + j]);
    return call.result<T>(0)[r * s + c] == zk::convert<T>(sum / k.divisor());
  });
  if (!right) return;

  // Float images beside filter2D in double (image, kernel, sums and result; the image widened
  // once before the timing), as ours sums in double.
  constexpr bool kDouble = std::is_same_v<T, float>;
  cv::Mat in = norvbench::cvImage(image, s);
  if constexpr (kDouble) in.convertTo(in, CV_64F);
  cv::Mat kernel(n, n, kDouble ? CV_64F : CV_32F);
  for (int i = 0; i < n * n; ++i) {
    if constexpr (kDouble)
      kernel.at<double>(i / n, i % n) = weights[i] / k.divisor();
    else
      kernel.at<float>(i / n, i % n) = static_cast<float>(weights[i] / k.divisor());
  }
  cv::Mat out;
  auto peer = [&] { cv::filter2D(in, out, -1, kernel); };
  if constexpr (kEveryCore)
    norvbench::besidePeerEveryCore(state, call, peer);
  else
    norvbench::besidePeer(state, call, peer, image.size() * sizeof(T));
}
NORVALIS_BESIDE_PEER_EVERY_TARGET(Filter<float, 3>);
NORVALIS_BESIDE_PEER_EVERY_TARGET(Filter<float, 5>);
NORVALIS_BESIDE_PEER_EVERY_TARGET(Filter<float, 11>);
NORVALIS_BESIDE_PEER(Filter<BYTE, 3>);
NORVALIS_BESIDE_PEER(Filter<BYTE, 5>);
NORVALIS_BESIDE_PEER(Filter<BYTE, 11>);
NORVALIS_EVERY_CORE(Filter<float, 11, true>);
NORVALIS_EVERY_CORE(Filter<BYTE, 11, true>);

}  // namespace
#endif
