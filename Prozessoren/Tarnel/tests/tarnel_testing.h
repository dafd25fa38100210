#pragma once
// What Tarnel's tests share: the library under test run through the kernel's harness, and the
// structuring-element grids as parameter lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace tarnel::testing {

using namespace korvund::testing;

inline Harness& tarnel() {
  static Harness harness(TARNEL_LIBRARY);
  return harness;
}

// The 49 long parameters "k1" .. "k49", all 0 except the listed indexes, which hold `value`.
inline std::vector<Param> grid(const std::vector<int>& set, LONG value = 1) {
  std::vector<Param> params(49, par(LONG{0}));
  for (int i : set) params[static_cast<size_t>(i)] = par(value);
  return params;
}

}  // namespace tarnel::testing
