// The kernel set-up and the inner row loop of "Filter".
//
// The row loop keeps a block of output elements in vector registers while it runs over all taps,
// so each element's sum is formed in tap order exactly as the scalar loop forms it. Multiplies and
// adds stay separate (no fused multiply-add under -ffp-contract=off), so every vector width gives
// the same bits. The widest width the processor offers is chosen once per load of the library.
#include <cstring>
#include <type_traits>

#include "filter.hpp"

namespace kerbel {

void FilterWeights::init() {
  const int win = window();
  double total = 0.0;
  for (int i = 0; i < win; ++i)
    for (int j = 0; j < win; ++j) total += std::fabs(at(i, j));
  divisor_ = total == 0.0 ? 1.0 : total;
  for (int j = 0; j < win; ++j)
    for (int i = 0; i < win; ++i)
      if (at(i, j) != 0.0) taps_.push_back({i, j, at(i, j)});
}

namespace {

#define KERBEL_INLINE __attribute__((always_inline)) inline

// Element types as vectors of L lanes.
template <class T, int L>
struct Vec {
  typedef T type __attribute__((vector_size(L * sizeof(T))));
};
template <class T, int L>
using VecOf = typename Vec<T, L>::type;

template <class V, class T>
KERBEL_INLINE void load(V& v, const T* p) {
  std::memcpy(&v, p, sizeof v);
}
template <class V, class T>
KERBEL_INLINE void store(T* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

// Four vectors of L lanes per block; returns the first element it did not reach.
template <int L>
KERBEL_INLINE size_t correlateBlocks(double* acc, size_t n, const double* const* src, const double* w, size_t taps,
                                     double divisor) {
  using V = VecOf<double, L>;
  size_t m = 0;
  for (; m + 4 * L <= n; m += 4 * L) {
    V a0 = {}, a1 = {}, a2 = {}, a3 = {};
    for (size_t t = 0; t < taps; ++t) {
      const double* s = src[t] + m;
      const V wt = V{} + w[t];
      V s0, s1, s2, s3;
      load(s0, s);
      load(s1, s + L);
      load(s2, s + 2 * L);
      load(s3, s + 3 * L);
      a0 += wt * s0;
      a1 += wt * s1;
      a2 += wt * s2;
      a3 += wt * s3;
    }
    const V d = V{} + divisor;
    store(acc + m, a0 / d);
    store(acc + m + L, a1 / d);
    store(acc + m + 2 * L, a2 / d);
    store(acc + m + 3 * L, a3 / d);
  }
  return m;
}

template <class T, int L>
KERBEL_INLINE size_t widenBlocks(const T* src, double* dst, size_t n) {
  size_t m = 0;
  for (; m + L <= n; m += L) {
    VecOf<T, L> v;
    load(v, src + m);
    store(dst + m, __builtin_convertvector(v, VecOf<double, L>));
  }
  return m;
}

// Integers go through 32-bit truncation, which keeps the same low bits as the 64-bit one while
// the value lies within the 32-bit range. A row holding any other value (NaN included) returns 0,
// and the scalar loop converts it again from the start. The range test compares the magnitude's
// bit pattern as an integer, which the compiler keeps in vector registers.
template <class T, int L>
KERBEL_INLINE size_t narrowBlocks(const double* src, T* dst, size_t n) {
  using V = VecOf<double, L>;
  using Bits = VecOf<int64_t, L>;
  constexpr int64_t kMagnitude = 0x7fffffffffffffff, kTwoTo31 = 0x41e0000000000000;  // the bits of 2^31
  Bits outside = {};
  size_t m = 0;
  for (; m + L <= n; m += L) {
    if constexpr (std::is_integral_v<T>) {
      Bits bits;
      load(bits, src + m);
      const Bits inside = (bits & kMagnitude) < kTwoTo31;
      outside |= ~inside;
      V safe;
      const Bits safeBits = bits & inside;
      std::memcpy(&safe, &safeBits, sizeof safe);
      const auto i32 = __builtin_convertvector(safe, VecOf<int32_t, L>);
      if constexpr (std::is_signed_v<T>)
        store(dst + m, __builtin_convertvector(i32, VecOf<T, L>));
      else
        store(dst + m, __builtin_convertvector(__builtin_convertvector(i32, VecOf<uint32_t, L>), VecOf<T, L>));
    } else {
      V q;
      load(q, src + m);
      store(dst + m, __builtin_convertvector(q, VecOf<T, L>));
    }
  }
  for (int k = 0; k < L; ++k)
    if (outside[k] != 0) return 0;
  return m;
}

// One instance of each vector part per instruction set; the widest one the processor offers is
// chosen once.
#define KERBEL_ISA(suffix, target, lanes)                                                                 \
  target size_t correlate##suffix(double* acc, size_t n, const double* const* src, const double* w,     \
                                  size_t taps, double divisor) {                                        \
    return correlateBlocks<lanes>(acc, n, src, w, taps, divisor);                                       \
  }                                                                                                     \
  template <class T>                                                                                    \
  target size_t widen##suffix(const T* src, double* dst, size_t n) {                                    \
    return widenBlocks<T, lanes>(src, dst, n);                                                          \
  }                                                                                                     \
  template <class T>                                                                                    \
  target size_t narrow##suffix(const double* src, T* dst, size_t n) {                                  \
    return narrowBlocks<T, lanes>(src, dst, n);                                                         \
  }
KERBEL_ISA(Avx512, __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl"))), 8)
KERBEL_ISA(Avx2, __attribute__((target("avx2"))), 4)
KERBEL_ISA(Base, , 2)
#undef KERBEL_ISA

enum class Isa { Avx512, Avx2, Base };

Isa widest() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl"))
    return Isa::Avx512;
  if (__builtin_cpu_supports("avx2")) return Isa::Avx2;
  return Isa::Base;
}

const Isa kIsa = widest();

template <class F512, class F2, class FBase>
auto pick(F512 a, F2 b, FBase c) {
  return kIsa == Isa::Avx512 ? a : kIsa == Isa::Avx2 ? b : c;
}

}  // namespace

void correlateRow(double* acc, size_t n, const double* const* src, const double* w, size_t taps, double divisor) {
  static const auto vectorPart = pick(correlateAvx512, correlateAvx2, correlateBase);
  for (size_t m = vectorPart(acc, n, src, w, taps, divisor); m < n; ++m) {
    double sum = 0.0;
    for (size_t t = 0; t < taps; ++t) sum += w[t] * src[t][m];
    acc[m] = sum / divisor;
  }
}

template <class T>
void widenRow(const T* src, double* dst, size_t n) {
  static const auto vectorPart = pick(widenAvx512<T>, widenAvx2<T>, widenBase<T>);
  for (size_t m = vectorPart(src, dst, n); m < n; ++m) dst[m] = static_cast<double>(src[m]);
}

template <class T>
void narrowRow(const double* src, T* dst, size_t n) {
  static const auto vectorPart = pick(narrowAvx512<T>, narrowAvx2<T>, narrowBase<T>);
  for (size_t m = vectorPart(src, dst, n); m < n; ++m) dst[m] = zk::convert<T>(src[m]);
}

template void widenRow(const BYTE*, double*, size_t);
template void widenRow(const LONG*, double*, size_t);
template void widenRow(const float*, double*, size_t);
template void narrowRow(const double*, BYTE*, size_t);
template void narrowRow(const double*, SHORT*, size_t);
template void narrowRow(const double*, LONG*, size_t);
template void narrowRow(const double*, float*, size_t);
template void narrowRow(const double*, double*, size_t);

}  // namespace kerbel
