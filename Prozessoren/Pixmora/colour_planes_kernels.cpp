// The vector parts of the colour-plane split and join (colour_planes.hpp) for planes of one
// element type, one source for every instruction set (zkHighway.h): whole vectors of pixels
// de-interleaved into three planes and interleaved back, every element moved unchanged. Asked to
// stream, they store past the caches where the outputs start on whole vectors (zkStreamStores.h).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "colour_planes_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "colour_planes.hpp"
#include "zkHighway.h"
#include "zkHighwayStore-inl.h"

HWY_BEFORE_NAMESPACE();
namespace pixmora::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;
using zk::highway::HWY_NAMESPACE::Put;
using zk::highway::HWY_NAMESPACE::VectorAligned;

template <bool kStream, class T>
size_t SplitLoop(const T* HWY_RESTRICT in, T* HWY_RESTRICT rot, T* HWY_RESTRICT gruen, T* HWY_RESTRICT blau,
                 size_t n) {
  const hn::ScalableTag<T> d;
  const size_t lanes = hn::Lanes(d);
  size_t j = 0;
  for (; j + lanes <= n; j += lanes) {
    hn::VFromD<decltype(d)> r, g, b;
    hn::LoadInterleaved3(d, in + 3 * j, r, g, b);
    Put<kStream>(r, d, rot + j);
    Put<kStream>(g, d, gruen + j);
    Put<kStream>(b, d, blau + j);
  }
  return j;
}

template <class T>
size_t SplitRow(const T* HWY_RESTRICT in, T* HWY_RESTRICT rot, T* HWY_RESTRICT gruen, T* HWY_RESTRICT blau, size_t n,
                bool stream) {
  const hn::ScalableTag<T> d;
  if (!stream || !VectorAligned(d, rot) || !VectorAligned(d, gruen) || !VectorAligned(d, blau))
    return SplitLoop<false>(in, rot, gruen, blau, n);
  const size_t j = SplitLoop<true>(in, rot, gruen, blau, n);
  ::hwy::FlushStream();
  return j;
}

// Streaming stores take whole vectors: the interleaved pixels go through a buffer in the
// first-level cache.
template <bool kStream, class T>
size_t JoinLoop(const T* HWY_RESTRICT rot, const T* HWY_RESTRICT gruen, const T* HWY_RESTRICT blau,
                T* HWY_RESTRICT out, size_t n) {
  const hn::ScalableTag<T> d;
  const size_t lanes = hn::Lanes(d);
  size_t j = 0;
  for (; j + lanes <= n; j += lanes) {
    const auto r = hn::LoadU(d, rot + j), g = hn::LoadU(d, gruen + j), b = hn::LoadU(d, blau + j);
    if constexpr (kStream) {
      HWY_ALIGN T buffer[3 * HWY_MAX_BYTES / sizeof(T)];
      hn::StoreInterleaved3(r, g, b, d, buffer);
      for (size_t k = 0; k < 3; ++k) hn::Stream(hn::Load(d, buffer + k * lanes), d, out + 3 * j + k * lanes);
    } else {
      hn::StoreInterleaved3(r, g, b, d, out + 3 * j);
    }
  }
  return j;
}

template <class T>
size_t JoinRow(const T* HWY_RESTRICT rot, const T* HWY_RESTRICT gruen, const T* HWY_RESTRICT blau, T* HWY_RESTRICT out,
               size_t n, bool stream) {
  if (!stream || !VectorAligned(hn::ScalableTag<T>(), out)) return JoinLoop<false>(rot, gruen, blau, out, n);
  const size_t j = JoinLoop<true>(rot, gruen, blau, out, n);
  ::hwy::FlushStream();
  return j;
}

}  // namespace pixmora::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pixmora::detail {

template <class T>
size_t splitVector(const T* in, T* rot, T* gruen, T* blau, size_t n, bool stream) {
  return ZK_HWY_DISPATCH(SplitRow<T>)(in, rot, gruen, blau, n, stream);
}
template <class T>
size_t joinVector(const T* rot, const T* gruen, const T* blau, T* out, size_t n, bool stream) {
  return ZK_HWY_DISPATCH(JoinRow<T>)(rot, gruen, blau, out, n, stream);
}

#define PIXMORA_PLANES(T)                                                       \
  template size_t splitVector(const T*, T*, T*, T*, size_t, bool);              \
  template size_t joinVector(const T*, const T*, const T*, T*, size_t, bool);
PIXMORA_PLANES(BYTE)
PIXMORA_PLANES(LONG)
PIXMORA_PLANES(float)
PIXMORA_PLANES(double)
#undef PIXMORA_PLANES

}  // namespace pixmora::detail
#endif
