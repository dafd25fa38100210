#pragma once
// The edge filters "Sobel", "Roberts" and "Laplace" on one grey image, for every pair of input and
// output element type out of BYTE, LONG, float and double.
//
// Bodies take the input and output element buffers (row length x, the same for both), the row
// count y and a window: left column, top row, right and bottom exclusive. They write rows top + 1
// to bottom - 2 and columns left + 1 to right - 2, so the window's one-pixel frame keeps what the
// output held (the dispatcher clears it to 0).
//
// Arithmetic. Sums over input elements are 32-bit integers for BYTE and LONG input (LONG sums wrap
// around) and doubles for float and double input; magnitudes are taken in double. A computed
// value reaches the output in the output's arithmetic: for BYTE and LONG outputs a 32-bit integer
// (a floating value truncated toward zero, sums wrapping), stored whole in a LONG and as its low
// 8 bits in a BYTE; for float the value rounded to float; for double the value. Nothing is
// clamped.
//
//   Sobel    gx = right column - left column, gy = lower row - upper row, each column and row
//            weighted 1 2 1; the output is (|gx| + |gy|) / 8: integer division for BYTE and LONG
//            outputs, |gx| and |gy| rounded to float and added in float before the division for
//            float, in double for double.
//   Roberts  a = left - upper, b = right - upper left neighbour (the pixel itself takes no part);
//            the output is |a| + |b|, unscaled.
//   Laplace  first L = 8 x centre - the eight neighbours, stored as L / 16 (integer division
//            toward zero for BYTE and LONG outputs, -255 / 16 = -15); then, by the threshold T:
//              T >= 0 (-0 counts): zero crossings. A value becomes 255 when it and its right,
//                lower or lower-right neighbour have opposite signs and differ by more than T
//                (the difference formed in the output's arithmetic, compared in double), else 0.
//                Neighbours in the frame hold 0 and never cross.
//              T == -2: 255 where the first-pass value is above 0, else 0.
//              any other T: the first-pass value + 127 (the dispatcher refuses a NaN T).
//            A BYTE output keeps the signed first-pass values in 32-bit integers until the second
//            pass has chosen its value; that value's low 8 bits are stored (the offset picture of
//            a BYTE input lies within 0 to 254).
//
// BYTE input to BYTE output runs Sobel through vector row kernels (edge_kernels.cpp) on the widest
// instruction set the processor offers; every set gives the same bits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/numeric.h"
#include "zkConvert.h"
#include "zkRowBands.h"
#include "zkView.h"

namespace kantrel {

// out[c] = (|gx| + |gy|) / 8 of the window of columns c to c + 2 of rows r0, r1 and r2, for c
// from 0 to n - 1.
void sobelRowBytes(const BYTE* r0, const BYTE* r1, const BYTE* r2, size_t n, BYTE* out);

namespace edge {

// Sums over input elements.
template <class TIn>
using Sum = std::conditional_t<std::is_integral_v<TIn>, int64_t, double>;

// The end of a sum: integer sums keep their low 32 bits, as 32-bit sums do.
template <class S>
inline S wrapped(S s) {
  if constexpr (std::is_integral_v<S>)
    return plat::wrapTo<int32_t>(s);
  else
    return s;
}

// The arithmetic of an output: 32-bit integers for BYTE and LONG.
template <class TOut>
using Arith = std::conditional_t<std::is_integral_v<TOut>, int32_t, TOut>;

// A magnitude (or a floating value) in the output's arithmetic.
template <class TOut>
inline Arith<TOut> toArith(double v) {
  if constexpr (std::is_integral_v<TOut>)
    return plat::truncTo<int32_t>(v);
  else
    return static_cast<TOut>(v);
}

template <class A>
inline A add(A a, A b) {
  if constexpr (std::is_integral_v<A>)
    return plat::wrapTo<int32_t>(static_cast<int64_t>(a) + b);
  else
    return a + b;
}

// a / k: integer division toward zero, float rounded from the double quotient.
template <class A>
inline A divide(A a, int k) {
  if constexpr (std::is_integral_v<A>)
    return a / k;
  else
    return static_cast<A>(static_cast<double>(a) / k);
}

// Element (r, c) as a sum term.
template <class TIn>
inline Sum<TIn> at(const TIn* in, LONG x, LONG r, LONG c) {
  return static_cast<Sum<TIn>>(in[static_cast<ptrdiff_t>(r) * x + c]);
}

// Calls f(r, c) for every interior element of the window, row by row, left to right.
template <class F>
inline void interior(LONG left, LONG top, LONG right, LONG bottom, F&& f) {
  for (LONG r = top + 1; r < bottom - 1; ++r)
    for (LONG c = left + 1; c < right - 1; ++c) f(r, c);
}

}  // namespace edge

template <class TIn, class TOut>
void Sobel(const TIn* in, TOut* out, LONG /*y*/, LONG x, LONG left, LONG top, LONG right, LONG bottom) {
  if constexpr (std::is_same_v<TIn, BYTE> && std::is_same_v<TOut, BYTE>) {
    if (right - left < 3) return;
    for (LONG r = top + 1; r < bottom - 1; ++r) {
      const BYTE* r0 = in + static_cast<ptrdiff_t>(r - 1) * x + left;
      sobelRowBytes(r0, r0 + x, r0 + 2 * static_cast<ptrdiff_t>(x), static_cast<size_t>(right - left - 2),
                    out + static_cast<ptrdiff_t>(r) * x + left + 1);
    }
  } else {
    using namespace edge;
    edge::interior(left, top, right, bottom, [&](LONG r, LONG c) {
      const Sum<TIn> gx = wrapped((at(in, x, r - 1, c + 1) + 2 * at(in, x, r, c + 1) + at(in, x, r + 1, c + 1)) -
                                  (at(in, x, r - 1, c - 1) + 2 * at(in, x, r, c - 1) + at(in, x, r + 1, c - 1)));
      const Sum<TIn> gy = wrapped((at(in, x, r + 1, c - 1) + 2 * at(in, x, r + 1, c) + at(in, x, r + 1, c + 1)) -
                                  (at(in, x, r - 1, c - 1) + 2 * at(in, x, r - 1, c) + at(in, x, r - 1, c + 1)));
      const auto sum =
          add(toArith<TOut>(std::fabs(static_cast<double>(gx))), toArith<TOut>(std::fabs(static_cast<double>(gy))));
      out[static_cast<ptrdiff_t>(r) * x + c] = zk::convert<TOut>(divide(sum, 8));
    });
  }
}

template <class TIn, class TOut>
void Roberts(const TIn* in, TOut* out, LONG /*y*/, LONG x, LONG left, LONG top, LONG right, LONG bottom) {
  using namespace edge;
  edge::interior(left, top, right, bottom, [&](LONG r, LONG c) {
    const Sum<TIn> a = wrapped(at(in, x, r, c - 1) - at(in, x, r - 1, c));
    const Sum<TIn> b = wrapped(at(in, x, r, c + 1) - at(in, x, r - 1, c - 1));
    const auto sum =
        add(toArith<TOut>(std::fabs(static_cast<double>(a))), toArith<TOut>(std::fabs(static_cast<double>(b))));
    out[static_cast<ptrdiff_t>(r) * x + c] = zk::convert<TOut>(sum);
  });
}

// Laplace with its threshold (see the top of this file).
template <class TIn, class TOut>
void Laplace(const TIn* in, TOut* out, LONG y, LONG x, LONG left, LONG top, LONG right, LONG bottom, double threshold) {
  using namespace edge;
  using A = Arith<TOut>;
  // The first-pass values: in the output itself where it holds them, else in a copy whose frame
  // is 0 like the output's.
  std::vector<A> scratch;
  A* values = nullptr;
  if constexpr (std::is_same_v<A, TOut>) {
    values = out;
  } else {
    scratch.assign(static_cast<size_t>(x) * static_cast<size_t>(y), A{0});
    values = scratch.data();
  }
  auto value = [&](LONG r, LONG c) -> A& { return values[static_cast<ptrdiff_t>(r) * x + c]; };
  auto firstPass = [&](LONG r, LONG c) -> A {
    const Sum<TIn> sum =
        wrapped(8 * at(in, x, r, c) -
                (at(in, x, r - 1, c - 1) + at(in, x, r - 1, c) + at(in, x, r - 1, c + 1) + at(in, x, r, c - 1) +
                 at(in, x, r, c + 1) + at(in, x, r + 1, c - 1) + at(in, x, r + 1, c) + at(in, x, r + 1, c + 1)));
    if constexpr (std::is_integral_v<A> && std::is_integral_v<Sum<TIn>>)
      return static_cast<int32_t>(sum) / 16;
    else if constexpr (std::is_integral_v<A>)
      return toArith<TOut>(sum) / 16;
    else
      return static_cast<A>(static_cast<double>(sum) / 16.0);
  };
  auto crosses = [threshold](A v, A w) {
    const double diff = std::is_integral_v<A> ? static_cast<double>(v - w) : static_cast<double>(v) - w;
    return ((v > 0 && w < 0) || (v < 0 && w > 0)) && std::fabs(diff) > threshold;
  };

  // Both passes over the interior rows r0 to r1 - 1, in bands over the program's threads. The
  // threshold test of a band's last row reads the first-pass values of the row below, which the
  // next band may have changed already: it computes them itself.
  auto rows = [&](LONG r0, LONG r1) {
    edge::interior(left, r0 - 1, right, r1 + 1, [&](LONG r, LONG c) { value(r, c) = firstPass(r, c); });
    if (threshold >= 0) {
      auto below = [&](LONG r, LONG c) {
        return r == r1 && r < bottom - 1 && c < right - 1 ? firstPass(r, c) : value(r, c);
      };
      // Each test reads the element and neighbours not visited yet: first-pass values all.
      edge::interior(left, r0 - 1, right, r1 + 1, [&](LONG r, LONG c) {
        const A v = value(r, c);
        const bool edgePixel = crosses(v, value(r, c + 1)) || crosses(v, below(r + 1, c)) || crosses(v, below(r + 1, c + 1));
        value(r, c) = edgePixel ? A{255} : A{0};
      });
    } else if (threshold == -2.0) {
      edge::interior(left, r0 - 1, right, r1 + 1, [&](LONG r, LONG c) { value(r, c) = value(r, c) > 0 ? A{255} : A{0}; });
    } else {
      edge::interior(left, r0 - 1, right, r1 + 1,
                     [&](LONG r, LONG c) { value(r, c) = static_cast<A>(value(r, c) + A{127}); });
    }
    if constexpr (!std::is_same_v<A, TOut>)
      edge::interior(left, r0 - 1, right, r1 + 1,
                     [&](LONG r, LONG c) { out[static_cast<ptrdiff_t>(r) * x + c] = zk::convert<TOut>(value(r, c)); });
  };
  zk::forRowBands(top + 1, bottom - 1, 24.0 * (right - left),
                  [&](ptrdiff_t r0, ptrdiff_t r1) { rows(static_cast<LONG>(r0), static_cast<LONG>(r1)); });
}

}  // namespace kantrel
