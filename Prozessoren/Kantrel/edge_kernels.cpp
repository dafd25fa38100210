// The vector rows of Sobel over BYTE images (edge.hpp), one source for every instruction set
// (zkHighway.h). The sums are exact 16-bit integers (|gx| + |gy| <= 2040), so every set gives the
// bits of the integer rule.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "edge_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "edge.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace kantrel::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// Elements j to j + lanes - 1 of a row, widened to 16 bits.
template <class D>
HWY_INLINE hn::VFromD<D> Widened(D d, const BYTE* row, size_t j) {
  return hn::PromoteTo(d, hn::LoadU(hn::Rebind<uint8_t, D>(), row + j));
}

// One vector of outputs, of the windows starting at r0, r1 and r2.
template <class D>
HWY_INLINE void SobelBlock(D d, const BYTE* r0, const BYTE* r1, const BYTE* r2, BYTE* out) {
  const auto a0 = Widened(d, r0, 0), a1 = Widened(d, r0, 1), a2 = Widened(d, r0, 2);
  const auto m0 = Widened(d, r1, 0), m2 = Widened(d, r1, 2);
  const auto b0 = Widened(d, r2, 0), b1 = Widened(d, r2, 1), b2 = Widened(d, r2, 2);
  const auto gx = hn::Sub(hn::Add(hn::Add(hn::Add(a2, m2), m2), b2), hn::Add(hn::Add(hn::Add(a0, m0), m0), b0));
  const auto gy = hn::Sub(hn::Add(hn::Add(hn::Add(b0, b1), b1), b2), hn::Add(hn::Add(hn::Add(a0, a1), a1), a2));
  const auto sum = hn::Add(hn::Abs(gx), hn::Abs(gy));
  const hn::Rebind<uint8_t, D> d8;
  hn::StoreU(hn::DemoteTo(d8, hn::ShiftRight<3>(sum)), d8, out);
}

// The last part of a row goes through the same code on a padded copy.
void SobelRow(const BYTE* r0, const BYTE* r1, const BYTE* r2, size_t n, BYTE* out) {
  const hn::ScalableTag<int16_t> d;
  const size_t lanes = hn::Lanes(d);
  size_t c = 0;
  for (; c + lanes <= n; c += lanes) SobelBlock(d, r0 + c, r1 + c, r2 + c, out + c);
  if (c == n) return;
  constexpr size_t kMaxLanes = hn::MaxLanes(d);
  BYTE pad[3][kMaxLanes + 2] = {};
  BYTE last[kMaxLanes];
  const size_t m = n - c;
  for (size_t j = 0; j < m + 2; ++j) {
    pad[0][j] = r0[c + j];
    pad[1][j] = r1[c + j];
    pad[2][j] = r2[c + j];
  }
  SobelBlock(d, pad[0], pad[1], pad[2], last);
  for (size_t j = 0; j < m; ++j) out[c + j] = last[j];
}

}  // namespace kantrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kantrel {

void sobelRowBytes(const BYTE* r0, const BYTE* r1, const BYTE* r2, size_t n, BYTE* out) {
  ZK_HWY_DISPATCH(SobelRow)(r0, r1, r2, n, out);
}

}  // namespace kantrel
#endif
