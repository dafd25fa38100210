// The two-image sum, difference, product and absolute difference of BYTE and double images
// through the kernel, beside cv::add, cv::subtract, cv::multiply and cv::absdiff.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
namespace {

enum class Op { Add, Sub, Mult, AbsDiff };

// Our rule: the 32-bit integer result wrapped into a BYTE output (OpenCV saturates), the double
// result for double.
template <class T>
T expected(Op op, T a, T b) {
  const double x = a, y = b;
  switch (op) {
    case Op::Add: return zk::convert<T>(x + y);
    case Op::Sub: return zk::convert<T>(x - y);
    case Op::Mult: return zk::convert<T>(x * y);
    default: return zk::convert<T>(x > y ? x - y : y - x);
  }
}

template <class T, Op op>
void TwoImages(benchmark::State& state) {
  static const char* const names[] = {"_AddImage", "_SubImage", "_MultImage", "_AbsDiffImage"};
  const int32_t s = norvbench::side(state);
  const std::vector<T> a = norvbench::randomValues<T>(norvbench::pixels(state), 1);
  const std::vector<T> b = norvbench::randomValues<T>(norvbench::pixels(state), 2);
  norvbench::ExportCall call(PIXMORA_LIBRARY, names[static_cast<int>(op)]);
  call.input(a.data(), s, s);
  call.input(b.data(), s, s);
  call.output(zkTypeOf<T>);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<T> out = call.result<T>(0);
    for (size_t j = 0; j < a.size(); j += 97)
      if (out[j] != expected(op, a[j], b[j])) return false;
    return out.size() == a.size();
  });
  if (!right) return;
  const cv::Mat ma = norvbench::cvImage(a, s), mb = norvbench::cvImage(b, s);
  cv::Mat out(s, s, ma.type());
  norvbench::besidePeer(state, call, [&] {
    switch (op) {
      case Op::Add: cv::add(ma, mb, out); break;
      case Op::Sub: cv::subtract(ma, mb, out); break;
      case Op::Mult: cv::multiply(ma, mb, out); break;
      case Op::AbsDiff: cv::absdiff(ma, mb, out); break;
    }
  });
}

NORVALIS_BESIDE_PEER(TwoImages<BYTE, Op::Add>);
NORVALIS_BESIDE_PEER(TwoImages<double, Op::Add>);
NORVALIS_BESIDE_PEER(TwoImages<BYTE, Op::Sub>);
NORVALIS_BESIDE_PEER(TwoImages<double, Op::Sub>);
NORVALIS_BESIDE_PEER(TwoImages<BYTE, Op::Mult>);
NORVALIS_BESIDE_PEER(TwoImages<double, Op::Mult>);
NORVALIS_BESIDE_PEER(TwoImages<BYTE, Op::AbsDiff>);
NORVALIS_BESIDE_PEER(TwoImages<double, Op::AbsDiff>);

}  // namespace
#endif
