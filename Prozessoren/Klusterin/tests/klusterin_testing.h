#pragma once
// What Klusterin's tests share: the library under test run through the kernel's harness, and the
// six parameters of "LBG-Clustering".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace klusterin::testing {

using namespace korvund::testing;

inline Harness& klusterin() {
  static Harness harness(KLUSTERIN_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

// Parameters 0 to 5: CodeBookType, CB_Vektor_Count, UnUsed, LimitCostFkt, Iterations,
// DistanceType.
inline std::vector<Param> lbgParams(LONG type, LONG count, LONG iterations, LONG distance = 0, double limit = 1.0,
                                    LONG unused = 0) {
  return {par(type), par(count), par(unused), par(limit), par(iterations), par(distance)};
}

}  // namespace klusterin::testing
