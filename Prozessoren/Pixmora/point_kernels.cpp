// The vector parts of the point loops (point_map.hpp, two_image.hpp, normalise.hpp), one source
// for every instruction set (zkHighway.h).
//
// BYTE rules with a direct vector form (negation is a complement, binarisation a compare and
// select, the scalar sum a wrapping add) take it; the others go through their table of 256
// results: with the byte permutes of AVX-512 VBMI two permutes over halves of the table and one
// blend per 64 bytes, elsewhere one in-block lookup and one XOR per 16-entry block of the table
// and one select between its halves. Double rules repeat the scalar rule's operations lane by
// lane.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "point_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <type_traits>

#include "binarise.hpp"
#include "negate.hpp"
#include "normalise.hpp"
#include "point_map.hpp"
#include "scalar_ops.hpp"
#include "two_image.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace pixmora::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// --- BYTE rules ----------------------------------------------------------------------------

// The table as 16 blocks of 16 entries, each block but the first of its half (entries 0 to 127,
// 128 to 255) XORed with the block before it. A lookup of the byte x in block k with the index
// x - 16k gives the block's entry at x's low four bits while x - 16k lies in 0..127, and 0 where
// it is negative as a byte; so over the blocks of x's half it meets exactly the blocks up to
// x's own, whose entries XOR to table[x].
struct XorBlocks {
  HWY_ALIGN uint8_t bytes[256];
  explicit XorBlocks(const uint8_t* table) {
    for (int e = 0; e < 256; ++e) bytes[e] = e % 128 < 16 ? table[e] : static_cast<uint8_t>(table[e] ^ table[e - 16]);
  }
};

template <class D, class V>
HWY_INLINE V LookupHalf(D d, const uint8_t* blocks, V index) {
  V result = hn::TableLookupBytesOr0(hn::LoadDup128(d, blocks), index);
  HWY_UNROLL(8)
  for (int k = 1; k < 8; ++k) {
    index = hn::Sub(index, hn::Set(d, uint8_t{16}));
    result = hn::Xor(result, hn::TableLookupBytesOr0(hn::LoadDup128(d, blocks + 16 * k), index));
  }
  return result;
}

template <class D, class V>
HWY_INLINE V Lookup(D d, const XorBlocks& xorBlocks, const uint8_t* table, V v) {
#if HWY_TARGET == HWY_AVX3_DL
  (void)d, (void)xorBlocks;
  const __m512i t0 = _mm512_loadu_si512(table), t1 = _mm512_loadu_si512(table + 64);
  const __m512i t2 = _mm512_loadu_si512(table + 128), t3 = _mm512_loadu_si512(table + 192);
  const __m512i low = _mm512_permutex2var_epi8(t0, v.raw, t1);
  const __m512i high = _mm512_permutex2var_epi8(t2, v.raw, t3);
  return V{_mm512_mask_blend_epi8(_mm512_movepi8_mask(v.raw), low, high)};
#else
  (void)table;
  const hn::RebindToSigned<D> di;
  const V low = LookupHalf(d, xorBlocks.bytes, v);
  const V high = LookupHalf(d, xorBlocks.bytes + 128, hn::Xor(v, hn::Set(d, uint8_t{0x80})));
  return hn::BitCast(d, hn::IfNegativeThenElse(hn::BitCast(di, v), hn::BitCast(di, high), hn::BitCast(di, low)));
#endif
}

size_t LookupBytes(const uint8_t* HWY_RESTRICT table, const uint8_t* HWY_RESTRICT in, uint8_t* HWY_RESTRICT out,
                   size_t n) {
#if HWY_TARGET == HWY_SCALAR
  (void)table, (void)in, (void)out, (void)n;
  return 0;  // one lane: the caller's table loop is as good
#else
  const hn::ScalableTag<uint8_t> d;
  const size_t lanes = hn::Lanes(d);
  const XorBlocks blocks(table);
  size_t j = 0;
  for (; j + 2 * lanes <= n; j += 2 * lanes) {
    const auto a = hn::LoadU(d, in + j), b = hn::LoadU(d, in + j + lanes);
    hn::StoreU(Lookup(d, blocks, table, a), d, out + j);
    hn::StoreU(Lookup(d, blocks, table, b), d, out + j + lanes);
  }
  for (; j + lanes <= n; j += lanes) hn::StoreU(Lookup(d, blocks, table, hn::LoadU(d, in + j)), d, out + j);
  return j;
#endif
}

// --- double rules --------------------------------------------------------------------------

template <class D, class V>
HWY_INLINE V Apply(D d, V x, const NegateRule<double>&) {
  return hn::Sub(hn::Set(d, 255.0), x);
}
template <class D, class V>
HWY_INLINE V Apply(D, V x, const SquareRule<double>&) {
  return hn::Mul(x, x);
}
template <class D, class V>
HWY_INLINE V Apply(D d, V x, const BinRule<double, double>& rule) {
  // NaN fails the comparison and gives `below`, as in the scalar rule.
  return hn::IfThenElse(hn::Ge(x, hn::Set(d, rule.threshold())), hn::Set(d, rule.above()), hn::Set(d, rule.below()));
}
template <class D, class V, class Op>
HWY_INLINE V Apply(D d, V x, const ScalarRule<Op, double>& rule) {
  const V s = hn::Set(d, rule.held);
  if constexpr (std::is_same_v<Op, AddOp>)
    return hn::Add(x, s);
  else if constexpr (std::is_same_v<Op, SubOp>)
    return hn::Sub(x, s);
  else if constexpr (std::is_same_v<Op, MulOp>)
    return hn::Mul(x, s);
  else
    return hn::Div(x, s);
}
template <class D, class V>
HWY_INLINE V Apply(D d, V x, const NormRule<double>& rule) {
  const V stretched = hn::Mul(hn::Sub(x, hn::Set(d, rule.lo)), hn::Set(d, rule.factor));
  return hn::IfThenElse(hn::Ge(x, hn::Set(d, rule.hi)), hn::Set(d, 255.0), stretched);
}

// --- two images ----------------------------------------------------------------------------

// The 32-bit integer rule kept to its low 8 bits: wrapping sums and differences, the low byte of
// the product, and for two bytes the exact absolute difference.
template <class D, class V>
HWY_INLINE V Combine(D, V a, V b, AddOp) {
  return hn::Add(a, b);
}
template <class D, class V>
HWY_INLINE V Combine(D, V a, V b, SubOp) {
  return hn::Sub(a, b);
}
template <class D, class V>
HWY_INLINE V Combine(D, V a, V b, AbsDiffOp) {
  if constexpr (hwy::IsFloat<hn::TFromD<D>>()) {
    // d < 0 ? -d : d, which keeps the sign of a zero difference and passes NaN.
    const V diff = hn::Sub(a, b);
    return hn::IfThenElse(hn::Lt(diff, hn::Zero(D())), hn::Neg(diff), diff);
  } else {
    return hn::Or(hn::SaturatedSub(a, b), hn::SaturatedSub(b, a));
  }
}
template <class D, class V>
HWY_INLINE V Combine(D d, V a, V b, MulOp) {
  if constexpr (hwy::IsFloat<hn::TFromD<D>>() || HWY_TARGET == HWY_SCALAR) {
    return hn::Mul(a, b);
  } else {
    // The low byte of each 16-bit product of the bytes' halves.
    const hn::RepartitionToWide<D> dw;
    const auto mask = hn::Set(dw, uint16_t{0x00ff});
    const auto even = hn::Mul(hn::And(hn::BitCast(dw, a), mask), hn::And(hn::BitCast(dw, b), mask));
    const auto odd = hn::Mul(hn::ShiftRight<8>(hn::BitCast(dw, a)), hn::ShiftRight<8>(hn::BitCast(dw, b)));
    return hn::BitCast(d, hn::Or(hn::And(even, mask), hn::ShiftLeft<8>(odd)));
  }
}

template <class K>
size_t CombineRow(const typename K::T* HWY_RESTRICT a, const typename K::T* HWY_RESTRICT b,
                  typename K::T* HWY_RESTRICT out, size_t n) {
  const hn::ScalableTag<typename K::T> d;
  const size_t lanes = hn::Lanes(d);
  size_t j = 0;
  for (; j + lanes <= n; j += lanes)
    hn::StoreU(Combine(d, hn::LoadU(d, a + j), hn::LoadU(d, b + j), typename K::Op{}), d, out + j);
  return j;
}

// --- direct BYTE rules ---------------------------------------------------------------------

// The rules with a direct vector form over bytes, each the low byte of its 32-bit rule.
template <class D, class V>
HWY_INLINE V Apply(D, V x, const NegateRule<BYTE>&) {
  return hn::Not(x);  // 255 - x
}
template <class D, class V>
HWY_INLINE V Apply(D d, V x, const SquareRule<BYTE>&) {
  return Combine(d, x, x, MulOp{});
}
// yes where x >= t, no elsewhere (x >= t exactly where max(x, t) is x), as a mask and two bit
// operations, which SSE4 runs faster than its blend.
template <class D, class V>
HWY_INLINE V AtLeast(D d, V x, uint8_t t, uint8_t yes, uint8_t no) {
  const V at = hn::VecFromMask(d, hn::Eq(hn::Max(x, hn::Set(d, t)), x));
  return hn::Xor(hn::Set(d, no), hn::And(at, hn::Set(d, static_cast<uint8_t>(yes ^ no))));
}
template <class D, class V>
HWY_INLINE V Apply(D d, V x, const BinRule<BYTE, BYTE>& rule) {
  return AtLeast(d, x, static_cast<uint8_t>(rule.threshold()), rule.above(), rule.below());
}
template <class D, class V>
HWY_INLINE V Apply(D d, V x, const NotRule<BYTE>& rule) {
  return AtLeast(d, x, rule.hi, rule.lo, rule.hi);  // x < hi ? hi : lo
}
template <class D, class V>
HWY_INLINE V Apply(D d, V x, const ScalarRule<AddOp, BYTE>& rule) {
  return hn::Add(x, hn::Set(d, rule.held));
}
template <class D, class V>
HWY_INLINE V Apply(D d, V x, const ScalarRule<SubOp, BYTE>& rule) {
  return hn::Sub(x, hn::Set(d, rule.held));
}

// --- one image -----------------------------------------------------------------------------

template <class K>
size_t MapRow(const typename K::T* HWY_RESTRICT in, typename K::T* HWY_RESTRICT out, size_t n,
              const typename K::Rule& ruleOfCaller) {
  // A copy that no store to out can change, so that its values are set up once, not per vector.
  const typename K::Rule rule = ruleOfCaller;
  const hn::ScalableTag<typename K::T> d;
  const size_t lanes = hn::Lanes(d);
  size_t j = 0;
  for (; j + 2 * lanes <= n; j += 2 * lanes) {
    const auto a = hn::LoadU(d, in + j), b = hn::LoadU(d, in + j + lanes);
    hn::StoreU(Apply(d, a, rule), d, out + j);
    hn::StoreU(Apply(d, b, rule), d, out + j + lanes);
  }
  for (; j + lanes <= n; j += lanes) hn::StoreU(Apply(d, hn::LoadU(d, in + j), rule), d, out + j);
  return j;
}

// --- extremes ------------------------------------------------------------------------------

// Lane by lane from in[0]: lo := x < lo ? x : lo, hi := x > hi ? x : hi, the scalar loop's tests
// (a NaN element never replaces a value). Writes the lanes' values and their count; returns the
// number of elements covered.
template <class T>
size_t ExtremeLanes(const T* HWY_RESTRICT in, size_t n, T* HWY_RESTRICT lo, T* HWY_RESTRICT hi,
                    size_t* HWY_RESTRICT count) {
  const hn::ScalableTag<T> d;
  const size_t lanes = hn::Lanes(d);
  *count = 0;
  if (HWY_TARGET == HWY_SCALAR || n < lanes) return 0;
  auto low = hn::Set(d, in[0]), high = low;
  size_t j = 0;
  for (; j + lanes <= n; j += lanes) {
    const auto x = hn::LoadU(d, in + j);
    low = hn::IfThenElse(hn::Lt(x, low), x, low);
    high = hn::IfThenElse(hn::Gt(x, high), x, high);
  }
  hn::StoreU(low, d, lo);
  hn::StoreU(high, d, hi);
  *count = lanes;
  return j;
}

}  // namespace pixmora::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pixmora {

size_t lookupBytes(const BYTE* table, const BYTE* in, BYTE* out, size_t n) {
  return ZK_HWY_DISPATCH(LookupBytes)(table, in, out, n);
}

template <class T, class Rule>
size_t mapRow(const T* in, T* out, size_t n, const Rule& rule) {
  using K = RowKernel<T, Rule>;
  return ZK_HWY_DISPATCH(MapRow<K>)(in, out, n, rule);
}
template size_t mapRow(const BYTE*, BYTE*, size_t, const NegateRule<BYTE>&);
template size_t mapRow(const BYTE*, BYTE*, size_t, const SquareRule<BYTE>&);
template size_t mapRow(const BYTE*, BYTE*, size_t, const BinRule<BYTE, BYTE>&);
template size_t mapRow(const BYTE*, BYTE*, size_t, const NotRule<BYTE>&);
template size_t mapRow(const BYTE*, BYTE*, size_t, const ScalarRule<AddOp, BYTE>&);
template size_t mapRow(const BYTE*, BYTE*, size_t, const ScalarRule<SubOp, BYTE>&);
template size_t mapRow(const double*, double*, size_t, const NegateRule<double>&);
template size_t mapRow(const double*, double*, size_t, const SquareRule<double>&);
template size_t mapRow(const double*, double*, size_t, const BinRule<double, double>&);
template size_t mapRow(const double*, double*, size_t, const ScalarRule<AddOp, double>&);
template size_t mapRow(const double*, double*, size_t, const ScalarRule<SubOp, double>&);
template size_t mapRow(const double*, double*, size_t, const ScalarRule<MulOp, double>&);
template size_t mapRow(const double*, double*, size_t, const ScalarRule<DivOp, double>&);
template size_t mapRow(const double*, double*, size_t, const NormRule<double>&);

template <class T, class Op>
size_t combineRow(const T* a, const T* b, T* out, size_t n) {
  using K = CombineKernel<T, Op>;
  return ZK_HWY_DISPATCH(CombineRow<K>)(a, b, out, n);
}
#define PIXMORA_COMBINE(T)                                                  \
  template size_t combineRow<T, AddOp>(const T*, const T*, T*, size_t);     \
  template size_t combineRow<T, SubOp>(const T*, const T*, T*, size_t);     \
  template size_t combineRow<T, MulOp>(const T*, const T*, T*, size_t);     \
  template size_t combineRow<T, AbsDiffOp>(const T*, const T*, T*, size_t);
PIXMORA_COMBINE(BYTE)
PIXMORA_COMBINE(double)
#undef PIXMORA_COMBINE

template <class T>
Extremes<T> extremesInOrder(const T* in, size_t n) {
  // From the first element that is a number: a NaN first element made both extremes NaN, and
  // "Norm Image" copied a picture with spread as one without it.
  size_t first = 0;
  while (first + 1 < n && in[first] != in[first]) ++first;
  T lo = in[first], hi = in[first];
  if (lo != lo) return {lo, hi};
  alignas(64) T lows[64], highs[64];
  size_t lanes = 0;
  const size_t covered = first + ZK_HWY_DISPATCH(ExtremeLanes<T>)(in + first, n - first, lows, highs, &lanes);
  for (size_t k = 0; k < lanes; ++k) {
    if (lows[k] < lo) lo = lows[k];
    if (highs[k] > hi) hi = highs[k];
  }
  for (size_t j = covered; j < n; ++j) {
    if (in[j] < lo) lo = in[j];
    if (in[j] > hi) hi = in[j];
  }
  // Of equal values the scalar loop keeps the first; equal values differ in their bits only as
  // the two zeros of a floating type.
  if constexpr (std::is_floating_point_v<T>) {
    if (lo == 0) lo = *std::find(in, in + n, T(0));
    if (hi == 0) hi = *std::find(in, in + n, T(0));
  }
  return {lo, hi};
}
template Extremes<BYTE> extremesInOrder(const BYTE*, size_t);
template Extremes<LONG> extremesInOrder(const LONG*, size_t);
template Extremes<float> extremesInOrder(const float*, size_t);
template Extremes<double> extremesInOrder(const double*, size_t);

}  // namespace pixmora
#endif
