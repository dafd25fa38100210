// The interior passes of "Filter" (filter.hpp), one source for every instruction set
// (zkHighway.h).
//
// A pass keeps a block of output elements of every row of the pass in vector registers while it
// runs over all loads, so each element's sum is formed in tap order exactly as the scalar loop
// forms it, and each loaded input vector serves every output row of the pass that uses it.
// Multiplies and adds stay separate operations, so every vector width gives the same bits; only
// where every product is exact (FilterWeights::exactProducts) do the dense passes fuse them, as
// the fused operation then rounds exactly the sum the add rounds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "filter_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <type_traits>

#include "filter.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace kerbel::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// Stores the lanes of i32, each a whole number within the 32-bit range, as elements of type TO
// keeping their low bits (as zk::convert does).
template <class TO, class DI, class VI>
HWY_INLINE void StoreLowBits(DI di, VI i32, TO* dst) {
  if constexpr (std::is_same_v<TO, LONG>) {
    hn::StoreU(i32, di, dst);
  } else if constexpr (std::is_same_v<TO, BYTE>) {
    const hn::Rebind<uint8_t, DI> d8;
    hn::StoreU(hn::DemoteTo(d8, hn::And(i32, hn::Set(di, 255))), d8, dst);
  } else {  // SHORT
    const hn::Rebind<uint16_t, DI> du;
    const hn::Rebind<int16_t, DI> ds;
    hn::StoreU(hn::BitCast(ds, hn::DemoteTo(du, hn::And(i32, hn::Set(di, 0xFFFF)))), ds,
               reinterpret_cast<int16_t*>(dst));
  }
}

// Stores sum / divisor of the lanes with the conversions of zk::convert.
template <class TO, class D>
HWY_INLINE void StoreQuotient(D d, hn::VFromD<D> sum, double divisor, TO* dst) {
  const auto q = hn::Div(sum, hn::Set(d, divisor));
  if constexpr (std::is_same_v<TO, double>) {
    hn::StoreU(q, d, dst);
  } else if constexpr (std::is_same_v<TO, float>) {
#if HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128
    // These targets' demotion saturates at the largest float; a cast rounds beyond it to infinity
    // as the vector targets do.
    HWY_ALIGN double lanes[hn::MaxLanes(d)];
    hn::Store(q, d, lanes);
    for (size_t k = 0; k < hn::Lanes(d); ++k) dst[k] = static_cast<float>(lanes[k]);
#else
    const hn::Rebind<float, D> df;
    hn::StoreU(hn::DemoteTo(df, q), df, dst);
#endif
  } else {
    // Integers go through 32-bit truncation, which keeps the same low bits as the 64-bit one
    // while the value lies strictly within the 32-bit range; a vector holding any other value
    // (NaN included) is converted lane by lane.
    if (!hn::AllTrue(d, hn::Lt(hn::Abs(q), hn::Set(d, 2147483648.0)))) {
      HWY_ALIGN double lanes[hn::MaxLanes(d)];
      hn::Store(q, d, lanes);
      for (size_t k = 0; k < hn::Lanes(d); ++k) dst[k] = zk::convert<TO>(lanes[k]);
      return;
    }
    const hn::Rebind<int32_t, D> di;
    StoreLowBits(di, hn::DemoteTo(di, q), dst);
  }
}

// Exact single-precision sums: an integer output takes the truncated quotient, which the
// single-precision division gives exactly while the sum and the divisor stay within 2^23 (a
// quotient just below an integer k lies at least 1 / divisor below it, more than half a unit of
// the last place there); a floating output takes the double quotient.
template <class TO, class D>
HWY_INLINE void StoreQuotient(D d, hn::VFromD<D> sum, float divisor, TO* dst) {
  if constexpr (std::is_integral_v<TO>) {
    const hn::Rebind<int32_t, D> di;
    StoreLowBits(di, hn::ConvertTo(di, hn::Div(sum, hn::Set(d, divisor))), dst);
  } else {
    HWY_ALIGN float lanes[hn::MaxLanes(d)];
    hn::Store(sum, d, lanes);
    if constexpr (hn::MaxLanes(d) >= 2) {
      const hn::Repartition<double, D> dd;
      const hn::Rebind<float, decltype(dd)> dh;
      for (size_t k = 0; k < hn::Lanes(d); k += hn::Lanes(dd))
        StoreQuotient(dd, hn::PromoteTo(dd, hn::LoadU(dh, lanes + k)), static_cast<double>(divisor), dst + k);
    } else {
      dst[0] = zk::convert<TO>(static_cast<double>(lanes[0]) / static_cast<double>(divisor));
    }
  }
}

// acc[q] += w[q] * v for the output rows q in Rows.
template <unsigned Rows, int A, class D, class V, class TA>
HWY_INLINE void Accumulate(D d, V (&acc)[kPassRows][A], const V (&v)[A], const TA* w) {
  HWY_UNROLL(8)
  for (int q = 0; q < kPassRows; ++q) {
    if (!(Rows >> q & 1u)) continue;
    const V wq = hn::Set(d, w[q]);
    HWY_UNROLL(8)
    for (int a = 0; a < A; ++a) acc[q][a] = hn::Add(acc[q][a], hn::Mul(wq, v[a]));
  }
}

// Lanes p to p + lanes - 1 of a source row, widened to the sums' type.
template <class D, class TS>
HWY_INLINE hn::VFromD<D> LoadWidened(D d, const TS* HWY_RESTRICT p) {
  if constexpr (std::is_same_v<TS, hn::TFromD<D>>)
    return hn::LoadU(d, p);
  else
    return hn::PromoteTo(d, hn::LoadU(hn::Rebind<TS, D>(), p));
}

// Elements m to m + A * lanes - 1 of every row of the pass.
template <int A, class D, class TS, class TA, class TO>
HWY_INLINE void PassBlock(D d, const TS* const* src, const PassStep<TA>* steps, size_t count, size_t m, TA divisor,
                          TO* const* out, int rows) {
  static_assert(kPassRows == 4, "one case below per set of rows");
  using V = hn::VFromD<D>;
  const size_t lanes = hn::Lanes(d);
  V acc[kPassRows][A];
  HWY_UNROLL(8)
  for (int q = 0; q < kPassRows; ++q)
    HWY_UNROLL(8)
    for (int a = 0; a < A; ++a) acc[q][a] = hn::Zero(d);
  for (size_t s = 0; s < count; ++s) {
    const TS* p = src[s] + m;
    V v[A];
    HWY_UNROLL(8)
    for (int a = 0; a < A; ++a) v[a] = LoadWidened(d, p + a * lanes);
    const TA* w = steps[s].w;
    // One branch per load on its set of rows; the set is never empty.
    switch (steps[s].rows) {
#define KERBEL_ROWS(set)             \
  case set:                          \
    Accumulate<set, A>(d, acc, v, w); \
    break;
      KERBEL_ROWS(1) KERBEL_ROWS(2) KERBEL_ROWS(3) KERBEL_ROWS(4) KERBEL_ROWS(5) KERBEL_ROWS(6) KERBEL_ROWS(7)
      KERBEL_ROWS(8) KERBEL_ROWS(9) KERBEL_ROWS(10) KERBEL_ROWS(11) KERBEL_ROWS(12) KERBEL_ROWS(13)
      KERBEL_ROWS(14) KERBEL_ROWS(15)
#undef KERBEL_ROWS
      default:
        break;
    }
  }
  HWY_UNROLL(8)
  for (int q = 0; q < kPassRows; ++q) {
    if (q >= rows) break;
    HWY_UNROLL(8)
    for (int a = 0; a < A; ++a) StoreQuotient(d, acc[q][a], divisor, out[q] + m + a * lanes);
  }
}

// Blocks of A vectors over elements 0 to n - 1 (n at least one block); the last block ends at n
// and may overlap the one before, recomputing the same values.
template <int A, class D, class TS, class TA, class TO>
HWY_INLINE void PassBlocks(D d, const TS* const* src, const PassStep<TA>* steps, size_t count, size_t n, TA divisor,
                           TO* const* out, int rows) {
  const size_t block = hn::Lanes(d) * A;
  size_t m = 0;
  for (; m + block <= n; m += block) PassBlock<A>(d, src, steps, count, m, divisor, out, rows);
  if (m < n) PassBlock<A>(d, src, steps, count, n - block, divisor, out, rows);
}

// Blocks of four vectors (two with vectors of 128 bits or less), then of one vector for rows
// shorter than that, then lane by lane for rows shorter than one vector.
template <class TS, class TA, class TO>
void CorrelatePass(const TS* const* src, const PassStep<TA>* steps, size_t count, size_t n, TA divisor, TO* const* out,
                   int rows) {
  const hn::ScalableTag<TA> d;
  constexpr int kVectors = HWY_TARGET <= HWY_AVX3 ? 4 : 2;
  const size_t lanes = hn::Lanes(d);
  if (n >= lanes * kVectors)
    PassBlocks<kVectors>(d, src, steps, count, n, divisor, out, rows);
  else if (n >= lanes)
    PassBlocks<1>(d, src, steps, count, n, divisor, out, rows);
  else
    PassBlocks<1>(hn::CappedTag<TA, 1>(), src, steps, count, n, divisor, out, rows);
}

// acc + w * v. Fused only where the caller knows every product w * v to be exact: the fused
// operation then rounds the same sum once, as the multiply and the add round it.
template <bool kFused, class V>
HWY_INLINE V AddProduct(V acc, V w, V v) {
  if constexpr (kFused)
    return hn::MulAdd(w, v, acc);
  else
    return hn::Add(acc, hn::Mul(w, v));
}

// Elements m to m + A * lanes - 1 of R output rows over a dense N x N window: input row y of
// these rows (0 = the row h above the first) starts at rows[y], kernel column j lies j * step
// elements further, and w holds the window's weights row by row as vectors. The loops unroll
// completely, so each load feeds its output rows without a branch, and every output element
// meets its window column by column, each column top to bottom.
template <int N, int R, int A, bool kFused, class D, class TS, class TA, class TO>
HWY_INLINE void DenseBlock(D d, const TS* const* rows, size_t step, const hn::VFromD<D>* w, size_t m, TA divisor,
                           TO* const* out) {
  using V = hn::VFromD<D>;
  const size_t lanes = hn::Lanes(d);
  V acc[R][A];
  HWY_UNROLL(2)
  for (int q = 0; q < R; ++q)
    HWY_UNROLL(2)
    for (int a = 0; a < A; ++a) acc[q][a] = hn::Zero(d);
  HWY_UNROLL(5)
  for (int j = 0; j < N; ++j) {
    HWY_UNROLL(6)
    for (int y = 0; y < N + R - 1; ++y) {
      const TS* p = rows[y] + j * step + m;
      V v[A];
      HWY_UNROLL(2)
      for (int a = 0; a < A; ++a) v[a] = LoadWidened(d, p + a * lanes);
      HWY_UNROLL(2)
      for (int q = 0; q < R; ++q) {
        const int i = y - q;
        if (i < 0 || i >= N) continue;
        HWY_UNROLL(2)
        for (int a = 0; a < A; ++a) acc[q][a] = AddProduct<kFused>(acc[q][a], w[i * N + j], v[a]);
      }
    }
  }
  HWY_UNROLL(2)
  for (int q = 0; q < R; ++q)
    HWY_UNROLL(2)
    for (int a = 0; a < A; ++a) StoreQuotient(d, acc[q][a], divisor, out[q] + m + a * lanes);
}

// DenseBlock over elements 0 to n - 1 (n at least one block), the last block ending at n.
template <int N, int R, int A, bool kFused, class D, class TS, class TA, class TO>
HWY_INLINE void DenseBlocks(D d, const TS* const* rows, size_t step, const TA* weights, size_t n, TA divisor,
                            TO* const* out) {
  hn::VFromD<D> w[N * N];
  for (int c = 0; c < N * N; ++c) w[c] = hn::Set(d, weights[c]);
  const size_t block = hn::Lanes(d) * A;
  size_t m = 0;
  for (; m + block <= n; m += block) DenseBlock<N, R, A, kFused>(d, rows, step, w, m, divisor, out);
  if (m < n) DenseBlock<N, R, A, kFused>(d, rows, step, w, n - block, divisor, out);
}

// R output rows over the whole length: blocks of two vectors, of one for rows shorter than that,
// lane by lane for rows shorter than one vector.
template <int N, int R, bool kFused, class TS, class TA, class TO>
HWY_INLINE void DenseRows(const TS* const* rows, size_t step, const TA* weights, size_t n, TA divisor,
                          TO* const* out) {
  const hn::ScalableTag<TA> d;
  const size_t lanes = hn::Lanes(d);
  if (n >= 2 * lanes)
    DenseBlocks<N, R, 2, kFused>(d, rows, step, weights, n, divisor, out);
  else if (n >= lanes)
    DenseBlocks<N, R, 1, kFused>(d, rows, step, weights, n, divisor, out);
  else
    DenseBlocks<N, R, 1, kFused>(hn::CappedTag<TA, 1>(), rows, step, weights, n, divisor, out);
}

// Two output rows at a time (the sums of two rows and the window's weights fit the registers),
// the last one alone when their number is odd.
template <int N, bool kFused, class TS, class TA, class TO>
void CorrelateDense(const TS* const* rows, size_t step, const TA* weights, size_t n, TA divisor, TO* const* out,
                    int count) {
  int q = 0;
  for (; q + 2 <= count; q += 2) DenseRows<N, 2, kFused>(rows + q, step, weights, n, divisor, out + q);
  if (q < count) DenseRows<N, 1, kFused>(rows + q, step, weights, n, divisor, out + q);
}

// Elements m to m + A * lanes - 1 of R output rows over a dense window of a side N of at least
// R - 1, known only at run time: input row y (0 = the row h above the first output row) starts at
// rows[y], kernel column j lies j * step elements further, weight (i, j) is w[i * N + j]. Column
// by column, each column top to bottom as in the interior order: input row y serves output row
// q with cell (y - q, j), so the first R - 1 and the last R - 1 rows of a column serve only some
// of the output rows, each row between them all R, with no branch on the way.
template <int R, int A, bool kFused, class D, class TS, class TA, class TO>
HWY_INLINE void WideBlock(D d, const TS* const* rows, size_t step, const TA* w, int N, size_t m, TA divisor,
                          TO* const* out) {
  using V = hn::VFromD<D>;
  const size_t lanes = hn::Lanes(d);
  V acc[R][A];
  HWY_UNROLL(4)
  for (int q = 0; q < R; ++q)
    HWY_UNROLL(4)
    for (int a = 0; a < A; ++a) acc[q][a] = hn::Zero(d);
  // Output rows q0 to q1 - 1 take input row y of column j.
  auto take = [&](int y, int j, int q0, int q1) HWY_ATTR {
    const TS* p = rows[y] + static_cast<size_t>(j) * step + m;
    V v[A];
    HWY_UNROLL(4)
    for (int a = 0; a < A; ++a) v[a] = LoadWidened(d, p + a * lanes);
    HWY_UNROLL(4)
    for (int q = 0; q < R; ++q) {
      if (q < q0 || q >= q1) continue;
      const V wq = hn::Set(d, w[(y - q) * N + j]);
      HWY_UNROLL(4)
      for (int a = 0; a < A; ++a) acc[q][a] = AddProduct<kFused>(acc[q][a], wq, v[a]);
    }
  };
  for (int j = 0; j < N; ++j) {
    HWY_UNROLL(4)
    for (int y = 0; y < R - 1; ++y) take(y, j, 0, y + 1);
    for (int y = R - 1; y < N; ++y) take(y, j, 0, R);
    HWY_UNROLL(4)
    for (int t = 0; t < R - 1; ++t) take(N + t, j, t + 1, R);
  }
  HWY_UNROLL(4)
  for (int q = 0; q < R; ++q)
    HWY_UNROLL(4)
    for (int a = 0; a < A; ++a) StoreQuotient(d, acc[q][a], divisor, out[q] + m + a * lanes);
}

// WideBlock over elements 0 to n - 1: blocks of four vectors (two with vectors of 256 bits or
// less, whose sixteen registers hold no more sums beside the loads), of one for rows shorter than
// that, lane by lane for rows shorter than one vector; the last block ends at n.
template <int R, bool kFused, class TS, class TA, class TO>
HWY_INLINE void WideRows(const TS* const* rows, size_t step, const TA* weights, int N, size_t n, TA divisor,
                         TO* const* out) {
  const hn::ScalableTag<TA> d;
  constexpr int kVectors = HWY_TARGET <= HWY_AVX3 ? 4 : 2;
  const size_t lanes = hn::Lanes(d);
  auto blocks = [&](auto tag, auto vectors) HWY_ATTR {
    constexpr int A = decltype(vectors)::value;
    const size_t block = hn::Lanes(tag) * A;
    size_t m = 0;
    for (; m + block <= n; m += block) WideBlock<R, A, kFused>(tag, rows, step, weights, N, m, divisor, out);
    if (m < n) WideBlock<R, A, kFused>(tag, rows, step, weights, N, n - block, divisor, out);
  };
  if (n >= lanes * kVectors)
    blocks(d, std::integral_constant<int, kVectors>());
  else if (n >= lanes)
    blocks(d, std::integral_constant<int, 1>());
  else
    blocks(hn::CappedTag<TA, 1>(), std::integral_constant<int, 1>());
}

template <bool kFused, class TS, class TA, class TO>
void CorrelateWide(const TS* const* rows, size_t step, const TA* weights, int N, size_t n, TA divisor, TO* const* out,
                   int count) {
  static_assert(kPassRows == 4, "one case below per count of rows");
  switch (count) {
    case 4:
      WideRows<4, kFused>(rows, step, weights, N, n, divisor, out);
      break;
    case 3:
      WideRows<3, kFused>(rows, step, weights, N, n, divisor, out);
      break;
    case 2:
      WideRows<2, kFused>(rows, step, weights, N, n, divisor, out);
      break;
    default:
      WideRows<1, kFused>(rows, step, weights, N, n, divisor, out);
      break;
  }
}

template <class TS, class TA>
size_t WidenRow(const TS* HWY_RESTRICT src, TA* HWY_RESTRICT dst, size_t n) {
  const hn::ScalableTag<TA> d;
  const hn::Rebind<TS, decltype(d)> ds;
  const size_t lanes = hn::Lanes(d);
  size_t m = 0;
  for (; m + lanes <= n; m += lanes) {
    if constexpr (std::is_same_v<TS, BYTE> && std::is_same_v<TA, float>) {
      const hn::Rebind<int32_t, decltype(d)> di;
      hn::StoreU(hn::ConvertTo(d, hn::PromoteTo(di, hn::LoadU(ds, src + m))), d, dst + m);
    } else if constexpr (std::is_same_v<TS, BYTE>) {
      const hn::Rebind<int32_t, decltype(d)> di;
      hn::StoreU(hn::PromoteTo(d, hn::PromoteTo(di, hn::LoadU(ds, src + m))), d, dst + m);
    } else {
      hn::StoreU(hn::PromoteTo(d, hn::LoadU(ds, src + m)), d, dst + m);
    }
  }
  return m;
}

// K gathers the element types of one instance into one template argument, for the dispatch.
template <class K>
void RunPass(const typename K::S* const* src, const PassStep<typename K::A>* steps, size_t count, size_t n,
             typename K::A divisor, typename K::O* const* out, int rows) {
  CorrelatePass(src, steps, count, n, divisor, out, rows);
}
template <class K>
void RunDense(const typename K::S* const* rows, size_t step, const typename K::A* weights, size_t n,
              typename K::A divisor, typename K::O* const* out, int count) {
#if HWY_TARGET == HWY_SSE4
  // Sixteen registers of two doubles hold neither the window's weights nor enough sums: four rows
  // at a time with the weights loaded as they are used run faster there (the same sums).
  CorrelateWide<K::kFused>(rows, step, weights, K::N, n, divisor, out, count);
#else
  CorrelateDense<K::N, K::kFused>(rows, step, weights, n, divisor, out, count);
#endif
}
template <class K>
void RunWide(const typename K::S* const* rows, size_t step, const typename K::A* weights, int side, size_t n,
             typename K::A divisor, typename K::O* const* out, int count) {
  CorrelateWide<K::kFused>(rows, step, weights, side, n, divisor, out, count);
}
template <class K>
size_t RunWiden(const typename K::A* src, typename K::O* dst, size_t n) {
  return WidenRow(src, dst, n);
}

}  // namespace kerbel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kerbel {

namespace {
template <class TA, class TO, class TS = TA, int Side = 0, bool Fused = false>
struct Types {
  using S = TS;
  using A = TA;
  using O = TO;
  static constexpr int N = Side;
  static constexpr bool kFused = Fused;
};

// The instance for one window side and one choice of the sums' operations.
template <class TS, class TA, class TO, int N, bool kFused>
void dense(const TS* const* rows, size_t step, const TA* weights, size_t n, TA divisor, TO* const* out, int count) {
  using K = Types<TA, TO, TS, N, kFused>;
  ZK_HWY_DISPATCH(RunDense<K>)(rows, step, weights, n, divisor, out, count);
}
template <class TS, class TA, class TO, bool kFused>
void wide(const TS* const* rows, size_t step, const TA* weights, int side, size_t n, TA divisor, TO* const* out,
          int count) {
  using K = Types<TA, TO, TS, 0, kFused>;
  ZK_HWY_DISPATCH(RunWide<K>)(rows, step, weights, side, n, divisor, out, count);
}
}  // namespace

template <class TS, class TA, class TO>
void correlatePass(const TS* const* src, const PassStep<TA>* steps, size_t count, size_t n, TA divisor, TO* const* out,
                   int rows) {
  using K = Types<TA, TO, TS>;
  ZK_HWY_DISPATCH(RunPass<K>)(src, steps, count, n, divisor, out, rows);
}

template <class TS, class TA, class TO>
void correlateDense(const TS* const* rows, size_t step, const TA* weights, int side, bool fused, size_t n, TA divisor,
                    TO* const* out, int count) {
  if (side == 3)
    (fused ? dense<TS, TA, TO, 3, true> : dense<TS, TA, TO, 3, false>)(rows, step, weights, n, divisor, out, count);
  else if (side == 5)
    (fused ? dense<TS, TA, TO, 5, true> : dense<TS, TA, TO, 5, false>)(rows, step, weights, n, divisor, out, count);
  else
    (fused ? wide<TS, TA, TO, true> : wide<TS, TA, TO, false>)(rows, step, weights, side, n, divisor, out, count);
}

template <class TS, class TA>
void widenRow(const TS* src, TA* dst, size_t n) {
  using K = Types<TS, TA>;
  for (size_t m = ZK_HWY_DISPATCH(RunWiden<K>)(src, dst, n); m < n; ++m) dst[m] = static_cast<TA>(src[m]);
}

template void widenRow(const BYTE*, double*, size_t);
template void widenRow(const BYTE*, float*, size_t);
template void widenRow(const LONG*, double*, size_t);
template void widenRow(const float*, double*, size_t);

#define KERBEL_PASS(TO)                                                                                     \
  template void correlatePass(const double* const*, const PassStep<double>*, size_t, size_t, double, TO* const*, \
                              int);                                                                          \
  template void correlatePass(const float* const*, const PassStep<float>*, size_t, size_t, float, TO* const*, int); \
  template void correlatePass(const float* const*, const PassStep<double>*, size_t, size_t, double, TO* const*, int); \
  template void correlateDense(const double* const*, size_t, const double*, int, bool, size_t, double, TO* const*, \
                               int);                                                                           \
  template void correlateDense(const float* const*, size_t, const float*, int, bool, size_t, float, TO* const*,   \
                               int);                                                                           \
  template void correlateDense(const float* const*, size_t, const double*, int, bool, size_t, double, TO* const*, \
                               int);
KERBEL_PASS(BYTE)
KERBEL_PASS(SHORT)
KERBEL_PASS(LONG)
KERBEL_PASS(float)
KERBEL_PASS(double)
#undef KERBEL_PASS

}  // namespace kerbel
#endif
