// "Binarisation" of BYTE and double images through the kernel, beside cv::threshold; "BinAdapt"
// of BYTE and double images, whose running mean no peer follows, timed alone.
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

namespace {

// Type A with the defaults: the running mean follows every pixel, the threshold trails it by 10.
template <class T>
void BinAdapt(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<T> image = norvbench::randomValues<T>(norvbench::pixels(state));
  norvbench::ExportCall call(PIXMORA_LIBRARY, "_BinAdaptThreshImage",
                             {norvbench::par(255.0), norvbench::par(0.0), norvbench::par(10.0), norvbench::par(0.1),
                              norvbench::par(LONG{0})});
  call.input(image.data(), s, s);
  call.output(zkBYTE);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<BYTE> out = call.result<BYTE>(0);
    return out.size() == image.size() && std::all_of(out.begin(), out.end(), [](BYTE v) { return v == 0 || v == 255; });
  });
  if (!right) return;
  norvbench::timeAlone(state, call);
}
NORVALIS_BESIDE_PEER(BinAdapt<BYTE>);
NORVALIS_BESIDE_PEER(BinAdapt<double>);

}  // namespace
