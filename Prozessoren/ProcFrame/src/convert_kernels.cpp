// The vector part of zk::convertRow for the pairs of BYTE, LONG, float and double (zkConvert.h),
// one source for every instruction set (zkHighway.h).
//
// Widening conversions are exact, and float results round to nearest as the scalar casts do.
// A floating value goes to an integer through 32-bit truncation, which keeps the low bits of the
// 64-bit truncation while the value lies strictly between -2^31 and 2^31; a vector holding any
// other value (NaN included) is converted element by element.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "convert_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <type_traits>

#include "zkConvert.h"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace zk::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The lanes of one vector: the wider of the two types sets the count.
template <class To, class From>
using LaneTag = hn::ScalableTag<std::conditional_t<(sizeof(To) > sizeof(From)), To, From>>;

// Whether the lanes of v lie strictly between -2^31 and 2^31 (NaN does not).
template <class DF, class V>
HWY_INLINE hn::Mask<DF> InInt32(DF df, V v) {
  using F = hn::TFromD<DF>;
  return hn::Lt(hn::Abs(v), hn::Set(df, static_cast<F>(2147483648.0)));
}

// Floating values of (-2^31, 2^31) truncated to 32-bit integers.
template <class DI, class V>
HWY_INLINE hn::VFromD<DI> Truncate(DI di, V v) {
  if constexpr (sizeof(hn::TFromD<hn::DFromV<V>>) == 8)
    return hn::DemoteTo(di, v);
  else
    return hn::ConvertTo(di, v);
}

// The low bits of 32-bit integers stored as BYTE or LONG.
template <class DT, class DI>
HWY_INLINE void StoreLowBits(DT dt, DI di, hn::VFromD<DI> whole, hn::TFromD<DT>* HWY_RESTRICT p) {
  if constexpr (std::is_same_v<hn::TFromD<DT>, LONG>) {
    hn::StoreU(whole, dt, p);
  } else {
#if HWY_TARGET <= HWY_AVX3
    // The low 8 bits of whole 512-bit vectors in one truncating narrowing.
    if constexpr (hn::MaxLanes(di) == 16) {
      hn::StoreU(hn::VFromD<DT>{_mm512_cvtepi32_epi8(whole.raw)}, dt, p);
      return;
    }
#endif
    // The low 8 bits through the saturating narrowing, which keeps values of 0 to 255.
    hn::StoreU(hn::DemoteTo(dt, hn::And(whole, hn::Set(di, 255))), dt, p);
  }
}

// Floating values to BYTE or LONG, four vectors at a time under one range test; returns where it
// stopped: at the end of the whole blocks or at a block holding a value outside the range.
template <class DF, class DT, class DI>
HWY_INLINE size_t TruncateBlocks(DF df, DT dt, DI di, const hn::TFromD<DF>* HWY_RESTRICT src,
                                 hn::TFromD<DT>* HWY_RESTRICT dst, size_t n) {
  const size_t lanes = hn::Lanes(df);
  size_t j = 0;
  for (; j + 4 * lanes <= n; j += 4 * lanes) {
    const auto v0 = hn::LoadU(df, src + j), v1 = hn::LoadU(df, src + j + lanes);
    const auto v2 = hn::LoadU(df, src + j + 2 * lanes), v3 = hn::LoadU(df, src + j + 3 * lanes);
    if (!hn::AllTrue(df, hn::And(hn::And(InInt32(df, v0), InInt32(df, v1)), hn::And(InInt32(df, v2), InInt32(df, v3)))))
      break;
    StoreLowBits(dt, di, Truncate(di, v0), dst + j);
    StoreLowBits(dt, di, Truncate(di, v1), dst + j + lanes);
    StoreLowBits(dt, di, Truncate(di, v2), dst + j + 2 * lanes);
    StoreLowBits(dt, di, Truncate(di, v3), dst + j + 3 * lanes);
  }
  return j;
}

template <class K>
size_t ConvertRow(const typename K::F* HWY_RESTRICT src, typename K::T* HWY_RESTRICT dst, size_t n) {
  using To = typename K::T;
  using From = typename K::F;
  const LaneTag<To, From> d;
  const hn::Rebind<From, decltype(d)> df;
  const hn::Rebind<To, decltype(d)> dt;
  const hn::Rebind<int32_t, decltype(d)> di;
  const size_t lanes = hn::Lanes(d);
  size_t j = 0;
  // One lane gains nothing, and the scalar target's narrowing clamps where the casts give infinity.
  if (HWY_TARGET == HWY_SCALAR) return 0;
  for (; j + lanes <= n; j += lanes) {
    if constexpr (std::is_floating_point_v<From> && std::is_integral_v<To>) {
      // Whole blocks in range first; a block that is not goes vector by vector below.
      j += TruncateBlocks(df, dt, di, src + j, dst + j, n - j);
      if (j + lanes > n) break;
    }
    const auto v = hn::LoadU(df, src + j);
    if constexpr (std::is_integral_v<From> && std::is_floating_point_v<To>) {
      // BYTE and LONG to float and double, through 32-bit integers.
      hn::VFromD<decltype(di)> wide;
      if constexpr (std::is_same_v<From, BYTE>)
        wide = hn::PromoteTo(di, v);
      else
        wide = v;
      if constexpr (std::is_same_v<To, double>)
        hn::StoreU(hn::PromoteTo(dt, wide), dt, dst + j);
      else
        hn::StoreU(hn::ConvertTo(dt, wide), dt, dst + j);
    } else if constexpr (std::is_floating_point_v<From> && std::is_floating_point_v<To>) {
      if constexpr (sizeof(To) > sizeof(From))
        hn::StoreU(hn::PromoteTo(dt, v), dt, dst + j);
      else
        hn::StoreU(hn::DemoteTo(dt, v), dt, dst + j);
    } else if constexpr (std::is_same_v<From, BYTE>) {  // to LONG
      hn::StoreU(hn::PromoteTo(dt, v), dt, dst + j);
    } else if constexpr (std::is_same_v<From, LONG>) {  // to BYTE, keeping the low bits
      StoreLowBits(dt, di, v, dst + j);
    } else if (hn::AllTrue(df, InInt32(df, v))) {  // floating to BYTE or LONG, keeping the low bits
      StoreLowBits(dt, di, Truncate(di, v), dst + j);
    } else {
      for (size_t i = 0; i < lanes; ++i) dst[j + i] = convert<To>(src[j + i]);
    }
  }
  return j;
}

}  // namespace zk::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace zk {

template <class To, class From>
size_t convertVector(const From* src, To* dst, size_t n) {
  using K = ConvertPair<To, From>;
  return ZK_HWY_DISPATCH(ConvertRow<K>)(src, dst, n);
}

#define ZK_CONVERT(From, To) template size_t convertVector(const From*, To*, size_t);
ZK_CONVERT(BYTE, LONG)
ZK_CONVERT(BYTE, float)
ZK_CONVERT(BYTE, double)
ZK_CONVERT(LONG, BYTE)
ZK_CONVERT(LONG, float)
ZK_CONVERT(LONG, double)
ZK_CONVERT(float, BYTE)
ZK_CONVERT(float, LONG)
ZK_CONVERT(float, double)
ZK_CONVERT(double, BYTE)
ZK_CONVERT(double, LONG)
ZK_CONVERT(double, float)
#undef ZK_CONVERT

}  // namespace zk
#endif
