#pragma once
// What adaption's tests share: the library under test run through the kernel's harness, and the
// seven parameters of "Lokale Adaption" with their type codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace adaption::testing {

using namespace korvund::testing;

inline Harness& adaption() {
  static Harness harness(ADAPTION_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

struct Settings {
  LONG method = 0;
  LONG boxSize = 5;
  LONG averageType = 0;
  float sigma = 0.1f;
  LONG showAverage = 0;
  LONG anisotropic = 0;
  double aiThreshold = 128;

  std::vector<Param> params() const {
    return {par(method),      par(boxSize),     par(averageType), par(sigma),
            par(showAverage), par(anisotropic), par(aiThreshold)};
  }
};

}  // namespace adaption::testing
