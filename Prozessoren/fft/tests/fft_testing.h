#pragma once
// What the tests of the library fft share: the library run through the kernel's harness, the
// refusal texts and the element types by code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace fftlib::testing {

using namespace korvund::testing;

inline Harness& library() {
  static Harness harness(FFT_LIBRARY);
  return harness;
}

inline constexpr int32_t kNumericTypes[] = {zkBYTE, zkSHORT, zkLONG, zkFLOAT, zkDOUBLE};
inline constexpr int32_t kNoShortTypes[] = {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE};

// Values 0, 1, ... * step + offset for n elements.
inline std::vector<double> ramp(size_t n, double step = 1, double offset = 0) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = offset + step * static_cast<double>(i);
  return v;
}

}  // namespace fftlib::testing
