// The kernel set-up of "Filter": the divisor, the exact single-precision scale for BYTE images
// and the loads of the interior passes (their vector loops: filter_kernels.cpp).

#include "filter.hpp"

#include <bit>

namespace kerbel {

namespace {

// The weights as integers over 2^s are exact in single precision while their absolute sum times
// the largest BYTE stays at or below this bound (see FilterWeights::exactByteScale).
constexpr double kExactBound = 8388608.0;  // 2^23
constexpr int kMaxScale = 32;

}  // namespace

void FilterWeights::init() {
  const int win = window();
  double total = 0.0;
  for (int i = 0; i < win; ++i)
    for (int j = 0; j < win; ++j) total += std::fabs(at(i, j));
  divisor_ = total == 0.0 ? 1.0 : total;
  for (int i = 0; i < win; ++i)
    for (int j = 0; j < win; ++j) {
      const double w = at(i, j);
      finite_ = finite_ && std::isfinite(w);
      dense_ = dense_ && w != 0.0;
      if (w == 0.0 || !std::isfinite(w)) continue;
      int above = 0;
      const auto mantissa = static_cast<uint64_t>(std::ldexp(std::fabs(std::frexp(w, &above)), 53));
      const int trailing = std::countr_zero(mantissa);
      weightBits_ = std::max(weightBits_, 53 - trailing);
      weightLowest_ = std::min(weightLowest_, above - 53 + trailing);
      weightAbove_ = std::max(weightAbove_, above);
    }
  if (!finite_) weightBits_ = 54;  // no product is exact
  if (!(total * 255.0 <= kExactBound)) return;  // also refuses NaN and infinite weights
  for (int s = 0; s <= kMaxScale; ++s) {
    bool integral = true;
    for (int i = 0; i < win && integral; ++i)
      for (int j = 0; j < win && integral; ++j) {
        const double w = std::ldexp(at(i, j), s);
        integral = w == std::trunc(w);
      }
    if (!integral) continue;
    if (std::ldexp(total, s) * 255.0 <= kExactBound) byteScale_ = s;
    return;
  }
}

template <class TA>
void passSteps(std::vector<PassStep<TA>>& steps, const FilterWeights& k, int rows, int scale, bool byRows) {
  const int win = k.window();
  steps.clear();
  for (int outer = 0; outer < (byRows ? win + rows - 1 : win); ++outer)
    for (int inner = 0; inner < (byRows ? win : win + rows - 1); ++inner) {
      const int y = byRows ? outer : inner, j = byRows ? inner : outer;
      PassStep<TA> step{y, j, 0u, {}};
      for (int q = 0; q < rows; ++q) {
        const int i = y - q;
        if (i < 0 || i >= win || k.at(i, j) == 0.0) continue;
        step.rows |= 1u << q;
        step.w[q] = static_cast<TA>(std::ldexp(k.at(i, j), scale));
      }
      if (step.rows != 0) steps.push_back(step);
    }
}

template void passSteps(std::vector<PassStep<float>>&, const FilterWeights&, int, int, bool);
template void passSteps(std::vector<PassStep<double>>&, const FilterWeights&, int, int, bool);

}  // namespace kerbel
