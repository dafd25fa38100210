// Stores for the vector kernels (zkHighway.h) that write either through the caches or past them
// (zkStreamStores.h). Included by a kernel source after hwy/highway.h, outside any namespace, and
// compiled once per target as the kernel is.
#if defined(ZK_HIGHWAY_STORE_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ZK_HIGHWAY_STORE_INL_H_
#undef ZK_HIGHWAY_STORE_INL_H_
#else
#define ZK_HIGHWAY_STORE_INL_H_
#endif

#include <cstdint>

#include <hwy/cache_control.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace zk::highway::HWY_NAMESPACE {
namespace hn = ::hwy::HWY_NAMESPACE;

// Whether p starts a whole vector of d, as a streaming store needs.
template <class D>
HWY_INLINE bool VectorAligned(D d, const hn::TFromD<D>* p) {
  return reinterpret_cast<uintptr_t>(p) % (hn::Lanes(d) * sizeof(hn::TFromD<D>)) == 0;
}

// v at p: with kStream a streaming store (p vector-aligned; hwy::FlushStream() after the last
// one), otherwise an ordinary store that needs no alignment.
template <bool kStream, class D>
HWY_INLINE void Put(hn::VFromD<D> v, D d, hn::TFromD<D>* HWY_RESTRICT p) {
  if constexpr (kStream)
    hn::Stream(v, d, p);
  else
    hn::StoreU(v, d, p);
}

}  // namespace zk::highway::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
