// The vector parts of the colour-plane split and join (colour_planes.hpp) for planes of one
// element type, one source for every instruction set (zkHighway.h): whole vectors of pixels
// de-interleaved into three planes and interleaved back, every element moved unchanged.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "colour_planes_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "colour_planes.hpp"
#include "zkHighway.h"

HWY_BEFORE_NAMESPACE();
namespace pixmora::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

template <class T>
size_t SplitRow(const T* HWY_RESTRICT in, T* HWY_RESTRICT rot, T* HWY_RESTRICT gruen, T* HWY_RESTRICT blau,
                size_t n) {
  const hn::ScalableTag<T> d;
  const size_t lanes = hn::Lanes(d);
  size_t j = 0;
  for (; j + lanes <= n; j += lanes) {
    hn::VFromD<decltype(d)> r, g, b;
    hn::LoadInterleaved3(d, in + 3 * j, r, g, b);
    hn::StoreU(r, d, rot + j);
    hn::StoreU(g, d, gruen + j);
    hn::StoreU(b, d, blau + j);
  }
  return j;
}

template <class T>
size_t JoinRow(const T* HWY_RESTRICT rot, const T* HWY_RESTRICT gruen, const T* HWY_RESTRICT blau, T* HWY_RESTRICT out,
               size_t n) {
  const hn::ScalableTag<T> d;
  const size_t lanes = hn::Lanes(d);
  size_t j = 0;
  for (; j + lanes <= n; j += lanes)
    hn::StoreInterleaved3(hn::LoadU(d, rot + j), hn::LoadU(d, gruen + j), hn::LoadU(d, blau + j), d, out + 3 * j);
  return j;
}

}  // namespace pixmora::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pixmora::detail {

template <class T>
size_t splitVector(const T* in, T* rot, T* gruen, T* blau, size_t n) {
  return ZK_HWY_DISPATCH(SplitRow<T>)(in, rot, gruen, blau, n);
}
template <class T>
size_t joinVector(const T* rot, const T* gruen, const T* blau, T* out, size_t n) {
  return ZK_HWY_DISPATCH(JoinRow<T>)(rot, gruen, blau, out, n);
}

#define PIXMORA_PLANES(T)                                                       \
  template size_t splitVector(const T*, T*, T*, T*, size_t);                    \
  template size_t joinVector(const T*, const T*, const T*, T*, size_t);
PIXMORA_PLANES(BYTE)
PIXMORA_PLANES(LONG)
PIXMORA_PLANES(float)
PIXMORA_PLANES(double)
#undef PIXMORA_PLANES

}  // namespace pixmora::detail
#endif
