// The correlator's kernels for the base instruction set, AVX2 and AVX-512, and the choice among
// them. One text of the kernels (correlator_kernels.inc) is compiled for each, so every width
// runs the same operations in the same order.
#include <immintrin.h>

#include <cstring>

#include "correlator.hpp"

#define CORRELATOR_INLINE __attribute__((always_inline)) inline

namespace classifier {

namespace corr_base {
constexpr size_t kBytes = 16;
CORRELATOR_INLINE nb::VecOf<int32_t, 4> madd(nb::VecOf<int16_t, 8> a, nb::VecOf<int16_t, 8> b) {
  return reinterpret_cast<nb::VecOf<int32_t, 4>>(_mm_madd_epi16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
}
#include "correlator_kernels.inc"
}  // namespace corr_base

#pragma GCC push_options
#pragma GCC target("avx2")
namespace corr_avx2 {
constexpr size_t kBytes = 32;
CORRELATOR_INLINE nb::VecOf<int32_t, 8> madd(nb::VecOf<int16_t, 16> a, nb::VecOf<int16_t, 16> b) {
  return reinterpret_cast<nb::VecOf<int32_t, 8>>(
      _mm256_madd_epi16(reinterpret_cast<__m256i>(a), reinterpret_cast<__m256i>(b)));
}
#include "correlator_kernels.inc"
}  // namespace corr_avx2
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl,avx512bw")
namespace corr_avx512 {
constexpr size_t kBytes = 64;
CORRELATOR_INLINE nb::VecOf<int32_t, 16> madd(nb::VecOf<int16_t, 32> a, nb::VecOf<int16_t, 32> b) {
  return reinterpret_cast<nb::VecOf<int32_t, 16>>(
      _mm512_madd_epi16(reinterpret_cast<__m512i>(a), reinterpret_cast<__m512i>(b)));
}
#include "correlator_kernels.inc"
}  // namespace corr_avx512
#pragma GCC pop_options

void pairSums(const uint32_t* origin, const PairTap* full, size_t fullCount, const PairTap* partial,
              size_t partialCount, size_t count, int32_t* sums, Isa isa) {
  switch (isa) {
    case Isa::Avx512: return corr_avx512::pairSums(origin, full, fullCount, partial, partialCount, count, sums);
    case Isa::Avx2: return corr_avx2::pairSums(origin, full, fullCount, partial, partialCount, count, sums);
    case Isa::Base: return corr_base::pairSums(origin, full, fullCount, partial, partialCount, count, sums);
  }
}

void doubleSums(const double* origin, const DoubleTap* taps, size_t tapCount, size_t count, double* sums, Isa isa) {
  switch (isa) {
    case Isa::Avx512: return corr_avx512::doubleSums(origin, taps, tapCount, count, sums);
    case Isa::Avx2: return corr_avx2::doubleSums(origin, taps, tapCount, count, sums);
    case Isa::Base: return corr_base::doubleSums(origin, taps, tapCount, count, sums);
  }
}

}  // namespace classifier
