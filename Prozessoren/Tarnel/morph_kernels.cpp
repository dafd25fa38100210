// The vector parts of the morphology row kernels (morph.hpp), one source for every instruction
// set (zkHighway.h).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "morph_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <type_traits>

#include "morph.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace tarnel::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// The rule's combination of byte vectors (Dilate ors, Erode ands).
template <class Rule, class V>
HWY_INLINE void Combine(V& a, V b) {
  if constexpr (std::is_same_v<Rule, Dilate>)
    a = hn::Or(a, b);
  else
    a = hn::And(a, b);
}

// Four vectors are combined at a time so that walking the sources costs little next to the
// loads; dst may be a source at the same position, so every load of a block precedes its stores.
template <class Rule>
size_t CombineRow(uint8_t* dst, const uint8_t* const* srcs, size_t count, size_t n) {
  const hn::ScalableTag<uint8_t> d;
  const size_t w = hn::Lanes(d);
  size_t i = 0;
  for (; i + 4 * w <= n; i += 4 * w) {
    const uint8_t* p = srcs[0] + i;
    auto a0 = hn::LoadU(d, p), a1 = hn::LoadU(d, p + w), a2 = hn::LoadU(d, p + 2 * w), a3 = hn::LoadU(d, p + 3 * w);
    for (size_t k = 1; k < count; ++k) {
      p = srcs[k] + i;
      Combine<Rule>(a0, hn::LoadU(d, p));
      Combine<Rule>(a1, hn::LoadU(d, p + w));
      Combine<Rule>(a2, hn::LoadU(d, p + 2 * w));
      Combine<Rule>(a3, hn::LoadU(d, p + 3 * w));
    }
    hn::StoreU(a0, d, dst + i);
    hn::StoreU(a1, d, dst + i + w);
    hn::StoreU(a2, d, dst + i + 2 * w);
    hn::StoreU(a3, d, dst + i + 3 * w);
  }
  for (; i + w <= n; i += w) {
    auto a = hn::LoadU(d, srcs[0] + i);
    for (size_t k = 1; k < count; ++k) Combine<Rule>(a, hn::LoadU(d, srcs[k] + i));
    hn::StoreU(a, d, dst + i);
  }
  return i;
}

// Set elements (non-zero, and for floating types not NaN) give 0xFF, others 0.
template <class T>
size_t BinariseRow(const T* HWY_RESTRICT src, uint8_t* HWY_RESTRICT mask, size_t n) {
  const hn::ScalableTag<T> d;
  const hn::Rebind<uint8_t, decltype(d)> d8;
  const size_t w = hn::Lanes(d);
  size_t i = 0;
  for (; i + w <= n; i += w) {
    const auto v = hn::LoadU(d, src + i);
    auto set = hn::Ne(v, hn::Zero(d));
    if constexpr (std::is_floating_point_v<T>) set = hn::And(set, hn::Eq(v, v));
    if constexpr (std::is_same_v<T, BYTE>) {
      hn::StoreU(hn::VecFromMask(d, set), d8, mask + i);
    } else {
      const hn::Rebind<int32_t, decltype(d)> di;
      const auto bytes = hn::IfThenElseZero(set, hn::Set(d, static_cast<T>(255)));
      hn::VFromD<decltype(di)> whole;
      if constexpr (std::is_same_v<T, LONG>)
        whole = bytes;
      else if constexpr (std::is_same_v<T, float>)
        whole = hn::ConvertTo(di, bytes);
      else
        whole = hn::DemoteTo(di, bytes);
      hn::StoreU(hn::DemoteTo(d8, whole), d8, mask + i);
    }
  }
  return i;
}

}  // namespace tarnel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tarnel::detail {

template <class Rule>
size_t combineVector(uint8_t* dst, const uint8_t* const* srcs, size_t count, size_t n) {
  return ZK_HWY_DISPATCH(CombineRow<Rule>)(dst, srcs, count, n);
}
template size_t combineVector<Dilate>(uint8_t*, const uint8_t* const*, size_t, size_t);
template size_t combineVector<Erode>(uint8_t*, const uint8_t* const*, size_t, size_t);

template <class T>
size_t binariseVector(const T* src, uint8_t* mask, size_t n) {
  return ZK_HWY_DISPATCH(BinariseRow<T>)(src, mask, n);
}
template size_t binariseVector(const BYTE*, uint8_t*, size_t);
template size_t binariseVector(const LONG*, uint8_t*, size_t);
template size_t binariseVector(const float*, uint8_t*, size_t);
template size_t binariseVector(const double*, uint8_t*, size_t);

}  // namespace tarnel::detail
#endif
