#pragma once
// What Kerbel's tests share: the library under test run through the kernel's harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace kerbel::testing {

using namespace korvund::testing;

inline Harness& kerbel() {
  static Harness harness(KERBEL_LIBRARY);
  return harness;
}

// The 121 weights of "Filterkernel", all `value`, with the given cells (index from 0) changed.
inline std::vector<Param> weights(double value, const std::vector<std::pair<int, double>>& cells = {}) {
  std::vector<Param> p(121, par(value));
  for (const auto& [i, w] : cells) p[static_cast<size_t>(i)] = par(w);
  return p;
}

}  // namespace kerbel::testing
