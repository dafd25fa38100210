#pragma once
// e^x for arguments that are 0 or below, infinite below, or not a number: the kernel weights
// exp(-0.5 * d / s) of the probabilistic net, d a distance and s a positive divisor.
//
//   vectorExp(x, y, count);   y[i] := e^x[i], i < count, x[i] <= 0 or NaN
//
// Within 1 unit in the last place of the C library's exp (which is not used itself, so that the
// lanes of a vector can be computed side by side); exactly 1 for 0 and -0, 0 below about -745.13
// (where even the smallest subnormal number is too large), NaN for NaN. Only IEEE additions,
// multiplications, comparisons and integer additions and shifts are used, so every instruction
// set gives the same bits in every lane. The lane function itself (VectorExp) sits in the kernel
// source of the probabilistic net (pnn_kernels.cpp), which applies it inside its loop; this row
// form serves the tests.
//
// The argument is split as x = k ln2 + r with k whole and |r| <= ln2 / 2 (ln2 in two parts, the
// first exact in k ln2); e^r by its Taylor polynomial to degree 13, whose remainder lies far below
// the last place; then 2^k is applied in two exact steps, 2^(k + 600) and 2^-600, so that results
// in the subnormal range are rounded once.
#include <cstddef>

namespace classifier {

void vectorExp(const double* x, double* y, size_t count);

}  // namespace classifier
