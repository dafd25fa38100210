#pragma once
// The processor libraries' vector kernels: written once with Highway, compiled for every
// instruction set Highway targets on this machine (hwy/foreach_target.h), the widest one the
// processor has chosen at the first call of a kernel.
//
// A kernel source (its folder on the include path):
//
//   #undef HWY_TARGET_INCLUDE
//   #define HWY_TARGET_INCLUDE "point_kernels.cpp"
//   #include <hwy/foreach_target.h>
//   #include <hwy/highway.h>
//   #include "zkHighway.h"
//
//   HWY_BEFORE_NAMESPACE();
//   namespace pixmora::HWY_NAMESPACE {
//   namespace hn = hwy::HWY_NAMESPACE;
//   template <class K> size_t MapRow(const uint8_t* in, uint8_t* out, size_t n) { ... }
//   }
//   HWY_AFTER_NAMESPACE();
//
//   #if HWY_ONCE
//   namespace pixmora {
//   template <class K> size_t mapRow(const uint8_t* in, uint8_t* out, size_t n) {
//     return ZK_HWY_DISPATCH(MapRow<K>)(in, out, n);
//   }
//   template size_t mapRow<SomeKernel>(const uint8_t*, uint8_t*, size_t);
//   }
//   #endif
//
// Everything a kernel uses is defined between HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE, so
// that it is compiled for the target at hand. Kernels keep the scalar rule's operations and their
// order: no fused multiply-add where the rule rounds twice, divisions and square roots (correctly
// rounded on every target) where the rule has them. Every target then gives the scalar rule's
// bits, which each library's tests check target by target (zkEveryTarget.h). Where a kernel
// handles part of a row, it returns the index it reached and the caller's scalar loop finishes.
#include <cstddef>

#include <hwy/highway.h>
#include <hwy/targets.h>

namespace zk::highway {

// The row of the chosen target in a table laid out as ZK_HWY_DISPATCH lays it out (the layout of
// HWY_EXPORT); the choice is made at the first call and again after the test hook changes the
// targets. Inline, so that it masks with the targets compiled into the calling source.
inline size_t chosenTarget() {
  ::hwy::ChosenTarget& chosen = ::hwy::GetChosenTarget();
  size_t index = chosen.GetIndex();
  if (index == 0) {
    chosen.Update(::hwy::SupportedTargets());
    index = chosen.GetIndex();
  }
  return index;
}

}  // namespace zk::highway

// The instance of FN for the chosen target: HWY_DYNAMIC_DISPATCH for function templates, which
// HWY_EXPORT cannot take. FN is the name as written inside HWY_NAMESPACE, template arguments
// included, without a comma at its top level (gather several types into one).
#define ZK_HWY_DISPATCH(FN)                                                              \
  ([]() {                                                                                \
    static constexpr decltype(&HWY_STATIC_DISPATCH(FN)) kTable[] = {                     \
        nullptr, HWY_CHOOSE_TARGET_LIST(FN), HWY_CHOOSE_FALLBACK(FN)};                   \
    return kTable[::zk::highway::chosenTarget()];                                        \
  }())
