// The kernel set-up and the interior passes of "Filter".
//
// A pass keeps a block of output elements of every row of the pass in vector registers while it
// runs over all loads, so each element's sum is formed in tap order exactly as the scalar loop
// forms it, and each loaded input vector serves every output row of the pass that uses it.
// Multiplies and adds stay separate (no fused multiply-add under -ffp-contract=off), so every
// vector width gives the same bits. The widest width the processor offers is chosen once per load
// of the library.
#include <cstring>
#include <type_traits>

#include "filter.hpp"

namespace kerbel {

namespace {

// The weights as integers over 2^s are exact in single precision while their absolute sum times
// the largest BYTE stays at or below this bound (see FilterWeights::exactByteScale).
constexpr double kExactBound = 8388608.0;  // 2^23
constexpr int kMaxScale = 32;

}  // namespace

void FilterWeights::init() {
  const int win = window();
  double total = 0.0;
  for (int i = 0; i < win; ++i)
    for (int j = 0; j < win; ++j) total += std::fabs(at(i, j));
  divisor_ = total == 0.0 ? 1.0 : total;
  if (!(total * 255.0 <= kExactBound)) return;  // also refuses NaN and infinite weights
  for (int s = 0; s <= kMaxScale; ++s) {
    bool integral = true;
    for (int i = 0; i < win && integral; ++i)
      for (int j = 0; j < win && integral; ++j) {
        const double w = std::ldexp(at(i, j), s);
        integral = w == std::trunc(w);
      }
    if (!integral) continue;
    if (std::ldexp(total, s) * 255.0 <= kExactBound) byteScale_ = s;
    return;
  }
}

template <class TA>
std::vector<PassStep<TA>> passSteps(const FilterWeights& k, int rows, int scale) {
  const int win = k.window();
  std::vector<PassStep<TA>> steps;
  for (int j = 0; j < win; ++j)
    for (int y = 0; y < win + rows - 1; ++y) {
      PassStep<TA> step{y, j, 0u, {}};
      for (int q = 0; q < rows; ++q) {
        const int i = y - q;
        if (i < 0 || i >= win || k.at(i, j) == 0.0) continue;
        step.rows |= 1u << q;
        step.w[q] = static_cast<TA>(std::ldexp(k.at(i, j), scale));
      }
      if (step.rows != 0) steps.push_back(step);
    }
  return steps;
}

template std::vector<PassStep<float>> passSteps(const FilterWeights&, int, int);
template std::vector<PassStep<double>> passSteps(const FilterWeights&, int, int);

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
template <class V, class T>
KERBEL_INLINE void splat(V& v, T x) {
  for (size_t k = 0; k < sizeof v / sizeof x; ++k) v[k] = x;
}

// Stores L integers, each within the 32-bit range, as elements of type TO keeping the low bits
// (the narrowing conversion of the compiler wraps modulo the width of TO).
template <class TO, int L>
KERBEL_INLINE void storeLowBits(TO* dst, const VecOf<int32_t, L>& i32) {
  store(dst, __builtin_convertvector(i32, VecOf<TO, L>));
}

// Stores sum / divisor of L lanes with the conversions of zk::convert.
template <class TO, int L>
KERBEL_INLINE void storeQuotient(TO* dst, const VecOf<double, L>& sum, double divisor) {
  using V = VecOf<double, L>;
  V d;
  splat(d, divisor);
  const V q = sum / d;
  if constexpr (std::is_integral_v<TO>) {
    // Integers go through 32-bit truncation, which keeps the same low bits as the 64-bit one
    // while the value lies within the 32-bit range; a vector holding any other value (NaN
    // included) is converted lane by lane. The range test compares the magnitude's bit pattern
    // as an integer, which stays in vector registers.
    using Bits = VecOf<int64_t, L>;
    constexpr int64_t kMagnitude = 0x7fffffffffffffff, kTwoTo31 = 0x41e0000000000000;  // the bits of 2^31
    Bits bits;
    std::memcpy(&bits, &q, sizeof bits);
    const Bits outside = (bits & kMagnitude) >= kTwoTo31;
    bool any = false;
    for (int k = 0; k < L; ++k) any |= outside[k] != 0;
    if (any) {
      for (int k = 0; k < L; ++k) dst[k] = zk::convert<TO>(q[k]);
      return;
    }
    storeLowBits<TO, L>(dst, __builtin_convertvector(q, VecOf<int32_t, L>));
  } else {
    store(dst, __builtin_convertvector(q, VecOf<TO, L>));
  }
}

// Exact single-precision sums: an integer output takes the truncated quotient, which the
// single-precision division gives exactly while the sum and the divisor stay within 2^23 (a
// quotient just below an integer k lies at least 1 / divisor below it, more than half a unit of
// the last place there); a floating output takes the double quotient.
template <class TO, int L>
KERBEL_INLINE void storeQuotient(TO* dst, const VecOf<float, L>& sum, float divisor) {
  using V = VecOf<float, L>;
  if constexpr (std::is_integral_v<TO>) {
    V d;
    splat(d, divisor);
    storeLowBits<TO, L>(dst, __builtin_convertvector(sum / d, VecOf<int32_t, L>));
  } else {
    storeQuotient<TO, L>(dst, __builtin_convertvector(sum, VecOf<double, L>), static_cast<double>(divisor));
  }
}

// acc[q] += w[q] * v for the output rows q in Rows.
template <unsigned Rows, class V, int A, class TA>
KERBEL_INLINE void accumulate(V (&acc)[kPassRows][A], const V (&v)[A], const TA* w) {
#pragma GCC unroll 8
  for (int q = 0; q < kPassRows; ++q) {
    if (!(Rows >> q & 1u)) continue;
    V wq;
    splat(wq, w[q]);
#pragma GCC unroll 8
    for (int a = 0; a < A; ++a) acc[q][a] += wq * v[a];
  }
}

// Elements m to m + A * L - 1 of every row of the pass.
template <class TA, int L, int A, class TO>
KERBEL_INLINE void passBlock(const TA* const* src, const PassStep<TA>* steps, size_t count, size_t m, TA divisor,
                             TO* const* out, int rows) {
  static_assert(kPassRows == 4, "one case below per set of rows");
  using V = VecOf<TA, L>;
  V acc[kPassRows][A] = {};
  for (size_t s = 0; s < count; ++s) {
    const TA* p = src[s] + m;
    V v[A];
#pragma GCC unroll 8
    for (int a = 0; a < A; ++a) load(v[a], p + a * L);
    const TA* w = steps[s].w;
    // One branch per load on its set of rows; the set is never empty.
    switch (steps[s].rows) {
#define KERBEL_ROWS(set) \
  case set:              \
    accumulate<set>(acc, v, w); \
    break;
      KERBEL_ROWS(1) KERBEL_ROWS(2) KERBEL_ROWS(3) KERBEL_ROWS(4) KERBEL_ROWS(5) KERBEL_ROWS(6) KERBEL_ROWS(7)
      KERBEL_ROWS(8) KERBEL_ROWS(9) KERBEL_ROWS(10) KERBEL_ROWS(11) KERBEL_ROWS(12) KERBEL_ROWS(13)
      KERBEL_ROWS(14) KERBEL_ROWS(15)
#undef KERBEL_ROWS
      default:
        break;
    }
  }
#pragma GCC unroll 8
  for (int q = 0; q < kPassRows; ++q) {
    if (q >= rows) break;
#pragma GCC unroll 8
    for (int a = 0; a < A; ++a) storeQuotient<TO, L>(out[q] + m + a * L, acc[q][a], divisor);
  }
}

// Blocks of A vectors of L lanes over elements 0 to n - 1 (n at least A * L); the last block
// ends at n and may overlap the one before, recomputing the same values.
template <class TA, int L, int A, class TO>
KERBEL_INLINE void passBlocks(const TA* const* src, const PassStep<TA>* steps, size_t count, size_t n,
                              TA divisor, TO* const* out, int rows) {
  constexpr size_t kBlock = static_cast<size_t>(L) * A;
  size_t m = 0;
  for (; m + kBlock <= n; m += kBlock) passBlock<TA, L, A, TO>(src, steps, count, m, divisor, out, rows);
  if (m < n) passBlock<TA, L, A, TO>(src, steps, count, n - kBlock, divisor, out, rows);
}

// A pass with vectors of the given bytes: blocks of A vectors, then of one vector for rows
// shorter than that, then lane by lane for rows shorter than one vector.
template <int Bytes, int A, class TA, class TO>
KERBEL_INLINE void passWith(const TA* const* src, const PassStep<TA>* steps, size_t count, size_t n,
                            TA divisor, TO* const* out, int rows) {
  constexpr int L = Bytes / static_cast<int>(sizeof(TA));
  if (n >= static_cast<size_t>(L) * A)
    passBlocks<TA, L, A, TO>(src, steps, count, n, divisor, out, rows);
  else if (n >= static_cast<size_t>(L))
    passBlocks<TA, L, 1, TO>(src, steps, count, n, divisor, out, rows);
  else
    passBlocks<TA, 1, 1, TO>(src, steps, count, n, divisor, out, rows);
}

template <class TS, class TA, int L>
KERBEL_INLINE size_t widenBlocks(const TS* src, TA* dst, size_t n) {
  size_t m = 0;
  for (; m + L <= n; m += L) {
    VecOf<TS, L> v;
    load(v, src + m);
    // Bytes go through 16- and 32-bit integers, steps the compiler keeps in vector registers.
    if constexpr (std::is_same_v<TS, BYTE>) {
      const auto i32 = __builtin_convertvector(__builtin_convertvector(v, VecOf<uint16_t, L>), VecOf<int32_t, L>);
      store(dst + m, __builtin_convertvector(i32, VecOf<TA, L>));
    } else
      store(dst + m, __builtin_convertvector(v, VecOf<TA, L>));
  }
  return m;
}

// One instance of each vector part per instruction set (vector bytes, vectors per row of a
// block); the widest one the processor offers is chosen once.
#define KERBEL_ISA(suffix, target, bytes, vectors)                                                         \
  template <class TA, class TO>                                                                          \
  target void pass##suffix(const TA* const* src, const PassStep<TA>* steps, size_t count, size_t n,      \
                           TA divisor, TO* const* out, int rows) {                                       \
    passWith<bytes, vectors>(src, steps, count, n, divisor, out, rows);                                  \
  }                                                                                                      \
  template <class TS, class TA>                                                                          \
  target size_t widen##suffix(const TS* src, TA* dst, size_t n) {                                        \
    return widenBlocks<TS, TA, bytes / sizeof(TA)>(src, dst, n);                                         \
  }
KERBEL_ISA(Avx512, __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl"))), 64, 4)
KERBEL_ISA(Avx2, __attribute__((target("avx2"))), 32, 2)
KERBEL_ISA(Base, , 16, 2)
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

template <class TA, class TO>
void correlatePass(const TA* const* src, const PassStep<TA>* steps, size_t count, size_t n, TA divisor,
                   TO* const* out, int rows) {
  static const auto pass = pick(passAvx512<TA, TO>, passAvx2<TA, TO>, passBase<TA, TO>);
  pass(src, steps, count, n, divisor, out, rows);
}

template <class TS, class TA>
void widenRow(const TS* src, TA* dst, size_t n) {
  static const auto vectorPart = pick(widenAvx512<TS, TA>, widenAvx2<TS, TA>, widenBase<TS, TA>);
  for (size_t m = vectorPart(src, dst, n); m < n; ++m) dst[m] = static_cast<TA>(src[m]);
}

template void widenRow(const BYTE*, double*, size_t);
template void widenRow(const BYTE*, float*, size_t);
template void widenRow(const LONG*, double*, size_t);
template void widenRow(const float*, double*, size_t);

#define KERBEL_PASS(TO)                                                                                     \
  template void correlatePass(const double* const*, const PassStep<double>*, size_t, size_t, double, TO* const*, \
                              int);                                                                          \
  template void correlatePass(const float* const*, const PassStep<float>*, size_t, size_t, float, TO* const*, int);
KERBEL_PASS(BYTE)
KERBEL_PASS(SHORT)
KERBEL_PASS(LONG)
KERBEL_PASS(float)
KERBEL_PASS(double)
#undef KERBEL_PASS

}  // namespace kerbel
