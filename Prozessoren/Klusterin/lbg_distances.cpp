// The distance kernel of the clustering for each instruction set.
#include "lbg.hpp"
#include "zkSimd.h"

namespace klusterin {

#define ZK_SIMD_KERNELS "lbg_kernels.inc"
#include "zkSimdKernels.inc"
#undef ZK_SIMD_KERNELS

void distances(bool euclid, const double* sample, const double* book, size_t length, size_t n, double* out) {
  static const auto euclidean =
      zk::simd::pick(isa_avx512::distances<true>, isa_avx2::distances<true>, isa_base::distances<true>);
  static const auto cityBlock =
      zk::simd::pick(isa_avx512::distances<false>, isa_avx2::distances<false>, isa_base::distances<false>);
  (euclid ? euclidean : cityBlock)(sample, book, length, n, out);
}

void distancesBase(bool euclid, const double* sample, const double* book, size_t length, size_t n, double* out) {
  (euclid ? isa_base::distances<true> : isa_base::distances<false>)(sample, book, length, n, out);
}

}  // namespace klusterin
