#pragma once
// The small vector vocabulary of the processor libraries' row kernels: element vectors of L lanes
// as the compiler's vector extension, loads and stores that need no alignment, and the choice of
// the widest instruction set the processor offers, made once per load of a library.
//
// Vector kernels are written with Highway (zkHighway.h). This vocabulary serves the kernels that
// measured faster written this way than with Highway: Optavel's gradient rows.
//
// Row kernels are written once, over the lane count, and compiled for each instruction set. Put
// the kernels of one subject in a file of their own and include it once per set, inside a
// namespace and between "#pragma GCC push_options", "#pragma GCC target(...)" and
// "#pragma GCC pop_options": so every helper, comparisons and selections included, is compiled
// for that set (templates instantiated from functions that merely carry a target attribute are
// lowered for the base set, and their comparisons go lane by lane). Pick the instance once with
// zk::simd::pick. Multiplies and adds stay separate (-ffp-contract=off), and sqrt and division are
// correctly rounded at every width, so every instruction set gives the same bits.
#include <cstddef>
#include <cstdint>
#include <cstring>

#define ZK_SIMD_INLINE __attribute__((always_inline)) inline

namespace zk::simd {

template <class T, int L>
struct Vec {
  typedef T type __attribute__((vector_size(L * sizeof(T))));
};
template <class T, int L>
using VecOf = typename Vec<T, L>::type;

template <class V, class T>
ZK_SIMD_INLINE void load(V& v, const T* p) {
  std::memcpy(&v, p, sizeof v);
}
template <class V, class T>
ZK_SIMD_INLINE void store(T* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}
template <class V, class T>
ZK_SIMD_INLINE void splat(V& v, T x) {
  for (size_t k = 0; k < sizeof v / sizeof x; ++k) v[k] = x;
}
template <class To, class From>
ZK_SIMD_INLINE void bitcast(To& t, const From& v) {
  static_assert(sizeof(To) == sizeof(From));
  std::memcpy(&t, &v, sizeof t);
}

// The sets the kernels are compiled for, with the "#pragma GCC target" strings
// "avx512f,avx512bw,avx512dq,avx512vl" and "avx2"; Base needs none.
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

}  // namespace zk::simd
