// The probabilistic net's kernel weights and the lane exponential they use (pnn.hpp,
// vector_exp.hpp), one source for every instruction set (zkHighway.h).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pnn_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <cstdint>

#include "pnn.hpp"
#include "vector_exp.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace classifier::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// e^x in every lane, as vector_exp.hpp describes it.
template <class D>
HWY_INLINE hn::VFromD<D> VectorExp(D d, hn::VFromD<D> argument) {
  const hn::RebindToSigned<D> di;
  constexpr double kLowest = -746.0;
  constexpr double kInvLn2 = 1.44269504088896338700e+00;
  constexpr double kLn2Hi = 6.93147180369123816490e-01;  // 32 significant bits
  constexpr double kLn2Lo = 1.90821492927058770002e-10;
  constexpr double kRound = 6755399441055744.0;           // 1.5 * 2^52: adding it rounds to whole
  constexpr int64_t kRoundBits = 0x4338000000000000;      // the bits of kRound
  constexpr double kDown = 0x1p-600;
  constexpr double kTaylor[] = {1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0,
                                1.0 / 40320.0,     1.0 / 5040.0,     1.0 / 720.0,     1.0 / 120.0,
                                1.0 / 24.0,        1.0 / 6.0,        0.5,             1.0,
                                1.0};  // 1 / 12! down to 1 / 0!

  const auto lowest = hn::Set(d, kLowest);
  const auto x = hn::IfThenElse(hn::Lt(argument, lowest), lowest, argument);
  const auto round = hn::Set(d, kRound);
  const auto shifted = hn::Add(hn::Mul(x, hn::Set(d, kInvLn2)), round);
  const auto k = hn::Sub(shifted, round);
  const auto r = hn::Sub(hn::Sub(x, hn::Mul(k, hn::Set(d, kLn2Hi))), hn::Mul(k, hn::Set(d, kLn2Lo)));
  auto p = hn::Set(d, 1.0 / 6227020800.0);  // 1 / 13!
  HWY_UNROLL(13)
  for (const double c : kTaylor) p = hn::Add(hn::Mul(p, r), hn::Set(d, c));
  const auto whole = hn::Sub(hn::BitCast(di, shifted), hn::Set(di, kRoundBits));
  const auto upBits = hn::ShiftLeft<52>(hn::Add(whole, hn::Set(di, int64_t{1023 + 600})));
  return hn::Mul(hn::Mul(p, hn::BitCast(d, upBits)), hn::Set(d, kDown));
}

void ExpRow(const double* HWY_RESTRICT x, double* HWY_RESTRICT y, size_t count) {
  const hn::ScalableTag<double> d;
  const size_t L = hn::Lanes(d);
  size_t i = 0;
  for (; i + L <= count; i += L) hn::StoreU(VectorExp(d, hn::LoadU(d, x + i)), d, y + i);
  if (i == count) return;
  HWY_ALIGN double tail[hn::MaxLanes(d)] = {};
  std::copy(x + i, x + count, tail);
  hn::Store(VectorExp(d, hn::Load(d, tail)), d, tail);
  std::copy(tail, tail + (count - i), y + i);
}

void AddKernelWeights(const double* HWY_RESTRICT distances, size_t lanes, size_t count, const LONG* classOf,
                      double divisor, double* HWY_RESTRICT sums, size_t stride) {
  const hn::ScalableTag<double> d;
  const size_t L = hn::Lanes(d);
  const auto half = hn::Set(d, -0.5), s = hn::Set(d, divisor);
  for (size_t j = 0; j < count; ++j) {
    const LONG c = classOf[j];
    if (c < 0) continue;
    double* sum = sums + static_cast<size_t>(c) * stride;
    const double* dj = distances + j * lanes;
    for (size_t l = 0; l < lanes; l += L) {
      const auto w = VectorExp(d, hn::Div(hn::Mul(half, hn::LoadU(d, dj + l)), s));
      hn::StoreU(hn::Add(hn::LoadU(d, sum + l), w), d, sum + l);
    }
  }
}

}  // namespace classifier::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace classifier {

void vectorExp(const double* x, double* y, size_t count) { ZK_HWY_DISPATCH(ExpRow)(x, y, count); }

void addKernelWeights(const double* distances, size_t lanes, size_t count, const LONG* classOf, double divisor,
                      double* sums, size_t stride) {
  ZK_HWY_DISPATCH(AddKernelWeights)(distances, lanes, count, classOf, divisor, sums, stride);
}

}  // namespace classifier
#endif
