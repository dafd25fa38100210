#pragma once
// Copying a run of elements into another element type, as the processors' element conversion
// makes it (zkConvert.h): a block copy where the types agree; a loop the compiler turns into
// vector code where every lane converts exactly as the scalar conversion does (into a floating
// type, and between integer types); the scalar conversion for floating values into integers,
// whose out-of-range rule has no vector form.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "zkConvert.h"

namespace feldrun {

namespace detail {

// Element-wise conversions only, in order, with no arithmetic to regroup: vector lanes give the
// scalar results bit for bit (IEEE rounding into floating types, low bits between integers).
// GCC leaves this loop scalar at -O2 unless told; clang (the fuzz tree) vectorises it as it is
// and knows no such attribute.
#if defined(__clang__)
#define FELDRUN_VECTORISE_LOOPS
#else
#define FELDRUN_VECTORISE_LOOPS __attribute__((optimize("tree-loop-vectorize", "vect-cost-model=dynamic")))
#endif

template <class TIn, class TOut>
FELDRUN_VECTORISE_LOOPS void convertLanes(const TIn* __restrict src, TOut* __restrict dst, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = zk::convert<TOut>(src[i]);
}

}  // namespace detail

template <class TIn, class TOut>
inline void copyRow(const TIn* src, TOut* dst, size_t n) {
  if constexpr (std::is_same_v<TIn, TOut>) {
    if (n > 0) std::memcpy(dst, src, n * sizeof(TIn));
  } else if constexpr (std::is_floating_point_v<TOut> || std::is_integral_v<TIn>) {
    detail::convertLanes(src, dst, n);
  } else {
    zk::convertRow(src, dst, n);
  }
}

}  // namespace feldrun
