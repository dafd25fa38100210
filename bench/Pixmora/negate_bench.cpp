// "Negate" (255 - x) of BYTE and double images through the kernel, beside cv::bitwise_not (which
// is 255 - x for bytes) and cv::subtract from 255; "SquareImage" of BYTE images (the low byte of
// x * x) beside cv::multiply of the image with itself (which saturates: the same work).
#include "point_bench.hpp"

#if NORVALIS_BENCH_OPENCV
namespace {

template <class T>
void Negate(benchmark::State& state) {
  pixmora::bench::pointBeside<T, T>(state, "_Negate", {}, [](T x, T y) { return y == 255 - x; },
                                    [](const cv::Mat& in, cv::Mat& out) {
                                      if constexpr (std::is_same_v<T, BYTE>)
                                        cv::bitwise_not(in, out);
                                      else
                                        cv::subtract(cv::Scalar(255), in, out);
                                    });
}
NORVALIS_BESIDE_PEER_EVERY_TARGET(Negate<BYTE>);
NORVALIS_BESIDE_PEER(Negate<double>);

void Square(benchmark::State& state) {
  pixmora::bench::pointBeside<BYTE, BYTE>(state, "_SquareImage", {}, [](BYTE x, BYTE y) { return y == BYTE(x * x); },
                                          [](const cv::Mat& in, cv::Mat& out) { cv::multiply(in, in, out); });
}
NORVALIS_BESIDE_PEER_EVERY_TARGET(Square);

}  // namespace
#endif
