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

// n values of `from` (in lanes of tag df) truncated to 32-bit integers, or false when one of them
// lies outside (-2^31, 2^31).
template <class DF, class V, class DI>
HWY_INLINE bool Truncated(DF df, V v, DI di, hn::VFromD<DI>& out) {
  using F = hn::TFromD<DF>;
  if (!hn::AllTrue(df, hn::Lt(hn::Abs(v), hn::Set(df, static_cast<F>(2147483648.0))))) return false;
  if constexpr (sizeof(F) == 8)
    out = hn::DemoteTo(di, v);
  else
    out = hn::ConvertTo(di, v);
  return true;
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
    } else {  // to BYTE or LONG, keeping the low bits
      hn::VFromD<decltype(di)> whole;
      if constexpr (std::is_same_v<From, LONG>) {
        whole = v;
      } else if (!Truncated(df, v, di, whole)) {
        for (size_t i = 0; i < lanes; ++i) dst[j + i] = convert<To>(src[j + i]);
        continue;
      }
      if constexpr (std::is_same_v<To, LONG>) {
        hn::StoreU(whole, dt, dst + j);
      } else {
#if HWY_TARGET <= HWY_AVX3
        // The low 8 bits of whole 512-bit vectors in one truncating narrowing.
        if constexpr (hn::MaxLanes(di) == 16) {
          hn::StoreU(hn::VFromD<decltype(dt)>{_mm512_cvtepi32_epi8(whole.raw)}, dt, dst + j);
          continue;
        }
#endif
        // The low 8 bits through the saturating narrowing, which keeps values of 0 to 255.
        hn::StoreU(hn::DemoteTo(dt, hn::And(whole, hn::Set(di, 255))), dt, dst + j);
      }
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
