// The row kernels of the edge and rank filters for each instruction set, and the scalar rank
// operations.
#include <cstdint>
#include <type_traits>

#include "edge.hpp"
#include "rank.hpp"
#include "zkSimd.h"

namespace kantrel {

#define ZK_SIMD_KERNELS "row_kernels.inc"
#include "zkSimdKernels.inc"
#undef ZK_SIMD_KERNELS

void sobelRowBytes(const BYTE* r0, const BYTE* r1, const BYTE* r2, size_t n, BYTE* out) {
  static const auto f = zk::simd::pick(isa_avx512::sobelRowBytes, isa_avx2::sobelRowBytes, isa_base::sobelRowBytes);
  f(r0, r1, r2, n, out);
}

void sobelRowBytesBase(const BYTE* r0, const BYTE* r1, const BYTE* r2, size_t n, BYTE* out) {
  isa_base::sobelRowBytes(r0, r1, r2, n, out);
}

template <Rank R, class T>
void rankRow(const T* r0, const T* r1, const T* r2, size_t n, T* out) {
  static const auto f = zk::simd::pick(isa_avx512::rankRow<R, T>, isa_avx2::rankRow<R, T>, isa_base::rankRow<R, T>);
  f(r0, r1, r2, n, out);
}

template <Rank R, class T>
void rankRowBase(const T* r0, const T* r1, const T* r2, size_t n, T* out) {
  isa_base::rankRow<R, T>(r0, r1, r2, n, out);
}

template <class T>
T Median9(T* v) {
  return isa_base::median9(v);
}

template <class T>
T Minimum9(const T* v) {
  T start;
  MaxOfType(start);
  return isa_base::minimum9(v, start);
}

template <class T>
T Maximum9(const T* v) {
  T start;
  MinOfType(start);
  return isa_base::maximum9(v, start);
}

#define KANTREL_RANK_INSTANCES(T)                                                        \
  template T Median9<T>(T*);                                                             \
  template T Minimum9<T>(const T*);                                                      \
  template T Maximum9<T>(const T*);                                                      \
  template void rankRow<Rank::Median, T>(const T*, const T*, const T*, size_t, T*);      \
  template void rankRow<Rank::Minimum, T>(const T*, const T*, const T*, size_t, T*);     \
  template void rankRow<Rank::Maximum, T>(const T*, const T*, const T*, size_t, T*);     \
  template void rankRowBase<Rank::Median, T>(const T*, const T*, const T*, size_t, T*);  \
  template void rankRowBase<Rank::Minimum, T>(const T*, const T*, const T*, size_t, T*); \
  template void rankRowBase<Rank::Maximum, T>(const T*, const T*, const T*, size_t, T*);
KANTREL_RANK_INSTANCES(BYTE)
KANTREL_RANK_INSTANCES(LONG)
KANTREL_RANK_INSTANCES(float)
KANTREL_RANK_INSTANCES(double)
#undef KANTREL_RANK_INSTANCES

}  // namespace kantrel
