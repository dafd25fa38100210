// "Norm Image" (the extremes, then the stretch to 0..255) of BYTE and double images through the
// kernel, beside cv::normalize with NORM_MINMAX.
#include "point_bench.hpp"

#if NORVALIS_BENCH_OPENCV
namespace {

template <class T>
void Norm(benchmark::State& state) {
  // The random values span 0..255, so the stretch is the identity.
  pixmora::bench::pointBeside<T, T>(state, "_Norm", {}, [](T x, T y) { return y == x; },
                                    [](const cv::Mat& in, cv::Mat& out) { cv::normalize(in, out, 0, 255, cv::NORM_MINMAX); });
}
NORVALIS_BESIDE_PEER_EVERY_TARGET(Norm<BYTE>);
NORVALIS_BESIDE_PEER(Norm<double>);

}  // namespace
#endif
