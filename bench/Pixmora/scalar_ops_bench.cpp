// The four scalar processors on BYTE and double images through the kernel, the scalar given as
// the parameter (input pin 1 unconnected), beside cv::add, cv::subtract, cv::multiply and cv::divide with a scalar.
#include "point_bench.hpp"

#if NORVALIS_BENCH_OPENCV
namespace {

// BYTE sums wrap, products and quotients keep the low bits of the truncated double; OpenCV
// saturates and rounds, which costs it the same.
template <class T>
T expected(const char* name, T x, double s) {
  const std::string op = name;
  if (op == "_ScalarAddImage") return zk::convert<T>(static_cast<double>(x) + zk::convert<T>(s));
  if (op == "_ScalarSubImage") return zk::convert<T>(static_cast<double>(x) - zk::convert<T>(s));
  if (op == "_ScalarMultImage") return zk::convert<T>(static_cast<double>(x) * s);
  return zk::convert<T>(static_cast<double>(x) / s);
}

template <class T>
void Scalar(benchmark::State& state, const char* name, double s) {
  pixmora::bench::pointBeside<T, T>(
      state, name, {norvbench::par(s)}, [&](T x, T y) { return y == expected(name, x, s); },
      [&](const cv::Mat& in, cv::Mat& out) {
        const std::string op = name;
        if (op == "_ScalarAddImage")
          cv::add(in, cv::Scalar(s), out);
        else if (op == "_ScalarSubImage")
          cv::subtract(in, cv::Scalar(s), out);
        else if (op == "_ScalarMultImage")
          cv::multiply(in, cv::Scalar(s), out);
        else
          cv::divide(in, cv::Scalar(s), out);
      },
      {zkDOUBLE});
}

template <class T>
void ScalarAdd(benchmark::State& state) { Scalar<T>(state, "_ScalarAddImage", 7); }
template <class T>
void ScalarSub(benchmark::State& state) { Scalar<T>(state, "_ScalarSubImage", 7); }
template <class T>
void ScalarMult(benchmark::State& state) { Scalar<T>(state, "_ScalarMultImage", 1.7); }
template <class T>
void ScalarDiv(benchmark::State& state) { Scalar<T>(state, "_ScalarDivImage", 1.7); }

NORVALIS_BESIDE_PEER_EVERY_TARGET(ScalarAdd<BYTE>);
NORVALIS_BESIDE_PEER(ScalarAdd<double>);
NORVALIS_BESIDE_PEER_EVERY_TARGET(ScalarSub<BYTE>);
NORVALIS_BESIDE_PEER_EVERY_TARGET(ScalarMult<BYTE>);
NORVALIS_BESIDE_PEER(ScalarMult<double>);
NORVALIS_BESIDE_PEER_EVERY_TARGET(ScalarDiv<BYTE>);

}  // namespace
#endif
