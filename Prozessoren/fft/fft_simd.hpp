#pragma once
// Vector helpers of the transform: groups of adjacent lanes in vector registers, four doubles
// with AVX2, two with the base instruction set. Kernels are written once over the group type and
// built for both; every lane sees the same operations in the same order, so the width changes the
// speed only, never the bits.
#include <cstddef>

// The AVX2 kernels are built where the compiler can target them; elsewhere only the base ones.
#if defined(__x86_64__) && defined(__GNUC__)
#define FFT_AVX2_KERNELS 1
#endif

namespace fftlib::simd {

using Vec4 = double __attribute__((vector_size(32)));
using Vec2 = double __attribute__((vector_size(16)));
using Idx4 = long long __attribute__((vector_size(32)));

// By reference, not by value: vector values never cross a call boundary of the base path.
template <class V>
[[gnu::always_inline]] inline void load(V& v, const double* p) {
  __builtin_memcpy(&v, p, sizeof v);
}
template <class V>
[[gnu::always_inline]] inline void store(double* p, const V& v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// a[j][l] := a[l][j] for a 4 x 4 block held as four rows.
[[gnu::always_inline]] inline void transpose4(Vec4* a) {
  const Vec4 t0 = __builtin_shuffle(a[0], a[1], Idx4{0, 4, 2, 6});
  const Vec4 t1 = __builtin_shuffle(a[0], a[1], Idx4{1, 5, 3, 7});
  const Vec4 t2 = __builtin_shuffle(a[2], a[3], Idx4{0, 4, 2, 6});
  const Vec4 t3 = __builtin_shuffle(a[2], a[3], Idx4{1, 5, 3, 7});
  a[0] = __builtin_shuffle(t0, t2, Idx4{0, 1, 4, 5});
  a[1] = __builtin_shuffle(t1, t3, Idx4{0, 1, 4, 5});
  a[2] = __builtin_shuffle(t0, t2, Idx4{2, 3, 6, 7});
  a[3] = __builtin_shuffle(t1, t3, Idx4{2, 3, 6, 7});
}

// a := (a[3], a[2], a[1], a[0]).
[[gnu::always_inline]] inline void reverse(Vec4& a) { a = __builtin_shuffle(a, Idx4{3, 2, 1, 0}); }

// True when the AVX2 kernels run: the processor has them and useBaseInstructionsOnly is off.
bool wide();

}  // namespace fftlib::simd
