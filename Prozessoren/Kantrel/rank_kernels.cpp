// The rows of the rank filters and the scalar rank operations (rank.hpp), one source for every
// instruction set (zkHighway.h).
//
// The operations are written once over V, which is either one element or a vector of elements:
// a comparison and a selection act lane by lane, so every lane of a vector gets the bits the
// scalar form gives for its window.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "rank_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cstdint>
#include <type_traits>

#include "rank.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace kantrel::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// The smaller and the larger of a and b: a where b < a fails (NaN included). Integer lanes take
// the minimum and the maximum, which are the same.
template <class V>
HWY_INLINE V Lower(V a, V b) {
  if constexpr (std::is_arithmetic_v<V>)
    return b < a ? b : a;
  else if constexpr (hwy::IsFloat<hn::TFromV<V>>())
    return hn::IfThenElse(hn::Lt(b, a), b, a);
  else
    return hn::Min(a, b);
}
template <class V>
HWY_INLINE V Upper(V a, V b) {
  if constexpr (std::is_arithmetic_v<V>)
    return b < a ? a : b;
  else if constexpr (hwy::IsFloat<hn::TFromV<V>>())
    return hn::IfThenElse(hn::Lt(b, a), a, b);
  else
    return hn::Max(a, b);
}

template <class V>
HWY_INLINE void Sort3(V& a, V& b, V& c) {
  V t = Lower(a, b);
  b = Upper(a, b);
  a = t;
  t = Lower(b, c);
  c = Upper(b, c);
  b = t;
  t = Lower(a, b);
  b = Upper(a, b);
  a = t;
}
template <class V>
HWY_INLINE V Middle(V a, V b, V c) {
  return Upper(Lower(a, b), Lower(Upper(a, b), c));
}

// The median of nine values from their three columns j, each sorted (lj <= mj <= hj): the middle
// of the largest low, the middle of the middles and the smallest high, the fifth smallest value.
template <class V>
HWY_INLINE V MedianOfColumns(V l0, V l1, V l2, V m0, V m1, V m2, V h0, V h1, V h2) {
  return Middle(Upper(Upper(l0, l1), l2), Middle(m0, m1, m2), Lower(Lower(h0, h1), h2));
}

// The fifth smallest of p[0] .. p[8] (window order); the columns of p are sorted in place.
template <class V>
HWY_INLINE V Median9(V* p) {
  for (int j = 0; j < 3; ++j) Sort3(p[j], p[3 + j], p[6 + j]);
  return MedianOfColumns(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
}

// The running value m replaced, in window order, by every value strictly smaller (Minimum) or
// strictly larger (Maximum).
template <Rank R, class V>
HWY_INLINE V Extreme9(const V* p, V m) {
  static_assert(R != Rank::Median);
  HWY_UNROLL(9)
  for (int k = 0; k < 9; ++k) m = R == Rank::Minimum ? Lower(m, p[k]) : Upper(p[k], m);
  return m;
}

// Where the searches start: MaxOfType for the minimum, MinOfType for the maximum.
template <Rank R, class T>
HWY_INLINE T StartOf() {
  T start;
  if constexpr (R == Rank::Minimum)
    MaxOfType(start);
  else
    MinOfType(start);
  return start;
}

// The minimum or maximum of nine values in window order, from the search's start; K as for
// RankRow below.
template <class K>
HWY_INLINE typename K::Type ExtremeOf9(const typename K::Type* p) {
  return Extreme9<K::kRank>(p, StartOf<K::kRank, typename K::Type>());
}

// Where a row's vector blocks start so that their stores to dst are aligned: with at least one
// block's worth, the first block (at 0) is stored unaligned and the index from which dst is
// aligned is returned (blocks from there overlap it with the same values); else 0.
template <class T, class Block>
HWY_INLINE size_t AlignedStart(T* dst, size_t n, size_t lanes, Block&& block) {
  if (n < lanes) return 0;
  block(0);
  const size_t bytes = lanes * sizeof(T);
  return (bytes - reinterpret_cast<uintptr_t>(dst) % bytes) % bytes / sizeof(T);
}

// The median row in stretches of 4096 bytes: every column of the three rows sorted once into
// lo, mid and hi, then every output from its three sorted columns. A stretch's last block of
// outputs ends at its end and may overlap the one before, computing the same values again.
template <class T>
HWY_INLINE void MedianRow(const T* r0, const T* r1, const T* r2, size_t n, T* out) {
  const hn::ScalableTag<T> d;
  const size_t lanes = hn::Lanes(d);
  constexpr size_t kStretch = 4096 / sizeof(T);
  alignas(64) T lo[kStretch + 2], mid[kStretch + 2], hi[kStretch + 2];
  for (size_t from = 0; from < n; from += kStretch) {
    const size_t m = n - from < kStretch ? n - from : kStretch;
    size_t c = 0;
    for (; c + lanes <= m + 2; c += lanes) {
      auto a = hn::LoadU(d, r0 + from + c), b = hn::LoadU(d, r1 + from + c), e = hn::LoadU(d, r2 + from + c);
      Sort3(a, b, e);
      hn::StoreU(a, d, lo + c);
      hn::StoreU(b, d, mid + c);
      hn::StoreU(e, d, hi + c);
    }
    for (; c < m + 2; ++c) {
      lo[c] = r0[from + c];
      mid[c] = r1[from + c];
      hi[c] = r2[from + c];
      Sort3(lo[c], mid[c], hi[c]);
    }
    auto block = [&](size_t at) {
      const auto l0 = hn::LoadU(d, lo + at), l1 = hn::LoadU(d, lo + at + 1), l2 = hn::LoadU(d, lo + at + 2);
      const auto m0 = hn::LoadU(d, mid + at), m1 = hn::LoadU(d, mid + at + 1), m2 = hn::LoadU(d, mid + at + 2);
      const auto h0 = hn::LoadU(d, hi + at), h1 = hn::LoadU(d, hi + at + 1), h2 = hn::LoadU(d, hi + at + 2);
      hn::StoreU(MedianOfColumns(l0, l1, l2, m0, m1, m2, h0, h1, h2), d, out + from + at);
    };
    c = AlignedStart(out + from, m, lanes, block);
    for (; c + lanes <= m; c += lanes) block(c);
    if (c < m && m >= lanes) {
      block(m - lanes);
      c = m;
    }
    for (; c < m; ++c)
      out[from + c] =
          MedianOfColumns(lo[c], lo[c + 1], lo[c + 2], mid[c], mid[c + 1], mid[c + 2], hi[c], hi[c + 1], hi[c + 2]);
  }
}

// Blocks of one vector; the last block ends at n and may overlap the one before, computing the
// same values again. Rows shorter than a vector go element by element.
template <Rank R, class T>
HWY_INLINE void ExtremeRow(const T* r0, const T* r1, const T* r2, size_t n, T* out) {
  const hn::ScalableTag<T> d;
  const size_t lanes = hn::Lanes(d);
  const T* rows[3] = {r0, r1, r2};
  if (n < lanes) {
    for (size_t c = 0; c < n; ++c) {
      T p[9];
      HWY_UNROLL(3)
      for (int i = 0; i < 3; ++i)
        HWY_UNROLL(3)
        for (int j = 0; j < 3; ++j) p[3 * i + j] = rows[i][c + static_cast<size_t>(j)];
      out[c] = Extreme9<R>(p, StartOf<R, T>());
    }
    return;
  }
  const auto start = hn::Set(d, StartOf<R, T>());
  auto block = [&](size_t c) {
    hn::VFromD<decltype(d)> p[9];
    HWY_UNROLL(3)
    for (int i = 0; i < 3; ++i)
      HWY_UNROLL(3)
      for (int j = 0; j < 3; ++j) p[3 * i + j] = hn::LoadU(d, rows[i] + c + j);
    hn::StoreU(Extreme9<R>(p, start), d, out + c);
  };
  size_t c = 0;
  for (; c + lanes <= n; c += lanes) block(c);
  if (c < n) block(n - lanes);
}

// K gathers the rank (K::kRank) and the element type (K::Type) into one template argument, for
// the dispatch.
template <class K>
void RankRow(const typename K::Type* r0, const typename K::Type* r1, const typename K::Type* r2, size_t n,
             typename K::Type* out) {
  if constexpr (K::kRank == Rank::Median)
    MedianRow(r0, r1, r2, n, out);
  else
    ExtremeRow<K::kRank>(r0, r1, r2, n, out);
}

}  // namespace kantrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kantrel {

namespace {
template <Rank R, class T>
struct RankOf {
  static constexpr Rank kRank = R;
  using Type = T;
};
}  // namespace

template <Rank R, class T>
void rankRow(const T* r0, const T* r1, const T* r2, size_t n, T* out) {
  using K = RankOf<R, T>;
  ZK_HWY_DISPATCH(RankRow<K>)(r0, r1, r2, n, out);
}

// The scalar operations need no vectors: the instances compiled for the base instruction set
// serve.
template <class T>
T Median9(T* v) {
  return HWY_STATIC_DISPATCH(Median9<T>)(v);
}

template <class T>
T Minimum9(const T* v) {
  using K = RankOf<Rank::Minimum, T>;
  return HWY_STATIC_DISPATCH(ExtremeOf9<K>)(v);
}

template <class T>
T Maximum9(const T* v) {
  using K = RankOf<Rank::Maximum, T>;
  return HWY_STATIC_DISPATCH(ExtremeOf9<K>)(v);
}

#define KANTREL_RANK_INSTANCES(T)                                                    \
  template T Median9<T>(T*);                                                         \
  template T Minimum9<T>(const T*);                                                  \
  template T Maximum9<T>(const T*);                                                  \
  template void rankRow<Rank::Median, T>(const T*, const T*, const T*, size_t, T*);  \
  template void rankRow<Rank::Minimum, T>(const T*, const T*, const T*, size_t, T*); \
  template void rankRow<Rank::Maximum, T>(const T*, const T*, const T*, size_t, T*);
KANTREL_RANK_INSTANCES(BYTE)
KANTREL_RANK_INSTANCES(LONG)
KANTREL_RANK_INSTANCES(float)
KANTREL_RANK_INSTANCES(double)
#undef KANTREL_RANK_INSTANCES

}  // namespace kantrel
#endif
