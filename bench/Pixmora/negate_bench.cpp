// "Negate" (255 - x) of BYTE and double images through the kernel, beside cv::bitwise_not (which
// is 255 - x for bytes) and cv::subtract from 255.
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
NORVALIS_BESIDE_PEER(Negate<BYTE>);
NORVALIS_BESIDE_PEER(Negate<double>);

}  // namespace
#endif
