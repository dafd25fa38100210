#pragma once
// The small vector vocabulary of Optavel's row kernels: element vectors of L lanes as the
// compiler's vector extension, loads and stores that need no alignment, and the choice of the
// widest instruction set the processor offers, made once per load of the library.
//
// Row kernels are written once as always-inline templates over the lane count and instantiated
// in functions compiled for each instruction set. Multiplies and adds stay separate
// (-ffp-contract=off), and sqrt and division are correctly rounded at every width, so every
// instruction set gives the same bits.
#include <cstddef>
#include <cstdint>
#include <cstring>

#define OPTAVEL_INLINE __attribute__((always_inline)) inline
#define OPTAVEL_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl")))
#define OPTAVEL_AVX2 __attribute__((target("avx2")))

namespace optavel::simd {

template <class T, int L>
struct Vec {
  typedef T type __attribute__((vector_size(L * sizeof(T))));
};
template <class T, int L>
using VecOf = typename Vec<T, L>::type;

template <class V, class T>
OPTAVEL_INLINE void load(V& v, const T* p) {
  std::memcpy(&v, p, sizeof v);
}
template <class V, class T>
OPTAVEL_INLINE void store(T* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}
template <class V, class T>
OPTAVEL_INLINE void splat(V& v, T x) {
  for (size_t k = 0; k < sizeof v / sizeof x; ++k) v[k] = x;
}
template <class To, class From>
OPTAVEL_INLINE void bitcast(To& t, const From& v) {
  static_assert(sizeof(To) == sizeof(From));
  std::memcpy(&t, &v, sizeof t);
}

enum class Isa { Avx512, Avx2, Base };

inline Isa widestIsa() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl"))
    return Isa::Avx512;
  if (__builtin_cpu_supports("avx2")) return Isa::Avx2;
  return Isa::Base;
}

// The instance for the widest instruction set.
template <class F>
F pick(F avx512, F avx2, F base) {
  static const Isa isa = widestIsa();
  return isa == Isa::Avx512 ? avx512 : isa == Isa::Avx2 ? avx2 : base;
}

}  // namespace optavel::simd
