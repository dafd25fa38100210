#pragma once
// The rank filters "Median", "Minimum" and "Maximum": every interior pixel of a grey image
// replaced by the fifth smallest, the smallest or the largest of the nine values of its 3 x 3
// window, compared in the input's own type and converted to the output type as zkConvert.h does
// (a LONG 300 gives 44 as a BYTE, a float 2.9 gives 2, -1.5 gives -1 as a LONG).
//
// Bodies take the input and output element buffers (row length x, the same for both), the row
// count y (not read) and a window: left column, top row, right and bottom exclusive. They write
// rows top + 1 to bottom - 2 and columns left + 1 to right - 2 and nothing else, so the window's
// one-pixel frame keeps what the output held (the dispatcher clears it to 0); a window narrower or
// lower than 3 writes nothing. No body allocates memory.
//
// Minimum and maximum take the nine values in window order (row by row from the top, each row
// from the left) and replace the running value when a value is strictly smaller (larger), from
// MaxOfType (MinOfType): a NaN never replaces it, so a window of NaNs gives the start value. The
// median sorts the window's three columns and takes the middle of their largest low value, the
// middle of their middle values and their smallest high value (each choice taking a where b < a
// fails): the fifth smallest of the nine values, and with a NaN in the window one of the nine.
//
// The row kernels (rank_kernels.cpp) run on the widest instruction set the processor offers; every
// set gives the same bits.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "zkConvert.h"
#include "zkView.h"

namespace kantrel {

// The rank operations, as the rule of the one rank body.
enum class Rank { Median, Minimum, Maximum };

// The value limits of the element types: 255 / 0, 2147483647 / -2147483648, and the largest
// finite float and double and their negatives. The minimum search starts at MaxOfType, the
// maximum search at MinOfType.
template <class T>
void MaxOfType(T& value) {
  value = std::numeric_limits<T>::max();
}
template <class T>
void MinOfType(T& value) {
  value = std::numeric_limits<T>::lowest();
}

// The rank value of nine values in window order; Median9 reorders the array, the other two leave
// it unchanged. Instances for BYTE, LONG, float and double.
template <class T>
T Median9(T* v);
template <class T>
T Minimum9(const T* v);
template <class T>
T Maximum9(const T* v);

// out[c] = the rank value of the window of columns c to c + 2 of rows r0, r1 and r2, for c from 0
// to n - 1. Instances for each Rank and BYTE, LONG, float and double.
template <Rank R, class T>
void rankRow(const T* r0, const T* r1, const T* r2, size_t n, T* out);

// The one body of the three rank filters.
template <Rank R, class TIn, class TOut>
void rankFilter(const TIn* in, TOut* out, LONG x, LONG left, LONG top, LONG right, LONG bottom) {
  if (right - left < 3) return;
  const size_t n = static_cast<size_t>(right - left - 2);
  for (LONG r = top + 1; r < bottom - 1; ++r) {
    const TIn* r0 = in + static_cast<ptrdiff_t>(r - 1) * x + left;
    const TIn* r1 = r0 + x;
    const TIn* r2 = r1 + x;
    TOut* dst = out + static_cast<ptrdiff_t>(r) * x + left + 1;
    if constexpr (std::is_same_v<TIn, TOut>) {
      rankRow<R>(r0, r1, r2, n, dst);
    } else {
      constexpr size_t kChunk = 256;  // rank values of one stretch, converted from the stack
      TIn values[kChunk];
      for (size_t c = 0; c < n; c += kChunk) {
        const size_t m = n - c < kChunk ? n - c : kChunk;
        rankRow<R>(r0 + c, r1 + c, r2 + c, m, values);
        zk::convertRow(values, dst + c, m);
      }
    }
  }
}

template <class TIn, class TOut>
void Median(const TIn* in, TOut* out, LONG /*y*/, LONG x, LONG left, LONG top, LONG right, LONG bottom) {
  rankFilter<Rank::Median>(in, out, x, left, top, right, bottom);
}
template <class TIn, class TOut>
void Minimum(const TIn* in, TOut* out, LONG /*y*/, LONG x, LONG left, LONG top, LONG right, LONG bottom) {
  rankFilter<Rank::Minimum>(in, out, x, left, top, right, bottom);
}
template <class TIn, class TOut>
void Maximum(const TIn* in, TOut* out, LONG /*y*/, LONG x, LONG left, LONG top, LONG right, LONG bottom) {
  rankFilter<Rank::Maximum>(in, out, x, left, top, right, bottom);
}

}  // namespace kantrel
