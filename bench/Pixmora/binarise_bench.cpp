// "Binarisation" of BYTE and double images through the kernel, beside cv::threshold.
#include "point_bench.hpp"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/imgproc.hpp>

namespace {

template <class T>
void Binarise(benchmark::State& state) {
  // x >= 128 by our rule, x > 127 by OpenCV's: the same pixels.
  pixmora::bench::pointBeside<T, T>(
      state, "_BinImage", {norvbench::par(255.0), norvbench::par(0.0), norvbench::par(128.0)},
      [](T x, T y) { return y == (x >= 128 ? 255 : 0); },
      [](const cv::Mat& in, cv::Mat& out) { cv::threshold(in, out, 127, 255, cv::THRESH_BINARY); });
}
NORVALIS_BESIDE_PEER_EVERY_TARGET(Binarise<BYTE>);
NORVALIS_BESIDE_PEER(Binarise<double>);

}  // namespace
#endif
