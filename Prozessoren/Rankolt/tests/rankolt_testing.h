#pragma once
// What Rankolt's tests share: the library under test run through the kernel's harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace rankolt::testing {

using namespace korvund::testing;

inline Harness& rankolt() {
  static Harness harness(RANKOLT_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

}  // namespace rankolt::testing
