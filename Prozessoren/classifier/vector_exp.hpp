#pragma once
// e^x for every lane of a vector of doubles (GCC vector extensions), for arguments that are 0 or
// below, infinite below, or not a number: the kernel weights exp(-0.5 * d / s) of the
// probabilistic net, d a distance and s a positive divisor.
//
//   vectorExp(x, y);        y := e^x, x <= 0 or NaN in every lane
//
// (Both by reference: the vectors stay in the registers of the instruction set of the loop it is
// inlined into.)
//
// Within 1 unit in the last place of the C library's exp (which is not used itself, so
// that the lanes can be computed side by side); exactly 1 for 0 and -0, 0 below about -745.13
// (where even the smallest subnormal number is too large), NaN for NaN. Only IEEE additions,
// multiplications, comparisons and integer additions and shifts are used, so every instruction
// set gives the same bits in every lane.
//
// The argument is split as x = k ln2 + r with k whole and |r| <= ln2 / 2 (ln2 in two parts, the
// first exact in k ln2); e^r by its Taylor polynomial to degree 13, whose remainder lies far below
// the last place; then 2^k is applied in two exact steps, 2^(k + 600) and 2^-600, so that results
// in the subnormal range are rounded once.
#include <cstdint>

namespace classifier {

template <class V>
__attribute__((always_inline)) inline void vectorExp(const V& argument, V& y) {
  using I = decltype(argument < argument);  // the signed 64-bit integer vector of the same lanes
  constexpr double kLowest = -746.0;
  constexpr double kInvLn2 = 1.44269504088896338700e+00;
  constexpr double kLn2Hi = 6.93147180369123816490e-01;  // 32 significant bits
  constexpr double kLn2Lo = 1.90821492927058770002e-10;
  constexpr double kRound = 6755399441055744.0;           // 1.5 * 2^52: adding it rounds to whole
  constexpr int64_t kRoundBits = 0x4338000000000000;      // the bits of kRound
  constexpr double kDown = 0x1p-600;

  const V x = argument < kLowest ? V{} + kLowest : argument;
  const V shifted = x * kInvLn2 + kRound;
  const V k = shifted - kRound;
  const V r = (x - k * kLn2Hi) - k * kLn2Lo;
  V p = V{} + 1.0 / 6227020800.0;  // 1 / 13!
  p = p * r + 1.0 / 479001600.0;
  p = p * r + 1.0 / 39916800.0;
  p = p * r + 1.0 / 3628800.0;
  p = p * r + 1.0 / 362880.0;
  p = p * r + 1.0 / 40320.0;
  p = p * r + 1.0 / 5040.0;
  p = p * r + 1.0 / 720.0;
  p = p * r + 1.0 / 120.0;
  p = p * r + 1.0 / 24.0;
  p = p * r + 1.0 / 6.0;
  p = p * r + 0.5;
  p = p * r + 1.0;
  p = p * r + 1.0;
  const I whole = __builtin_bit_cast(I, shifted) - kRoundBits;
  const I upBits = (whole + (1023 + 600)) << 52;
  y = (p * __builtin_bit_cast(V, upBits)) * kDown;
}

}  // namespace classifier
