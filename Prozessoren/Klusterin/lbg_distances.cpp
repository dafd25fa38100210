// The distance kernel of the clustering for each instruction set.
#include "lbg.hpp"
#include "zkSimd.h"

namespace klusterin {

#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512dq,avx512vl")
namespace isa_avx512 {
using namespace zk::simd;
constexpr int kLanes = 8;
#include "lbg_kernels.inc"
}  // namespace isa_avx512
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2")
namespace isa_avx2 {
using namespace zk::simd;
constexpr int kLanes = 4;
#include "lbg_kernels.inc"
}  // namespace isa_avx2
#pragma GCC pop_options

namespace isa_base {
using namespace zk::simd;
constexpr int kLanes = 2;
#include "lbg_kernels.inc"
}  // namespace isa_base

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
