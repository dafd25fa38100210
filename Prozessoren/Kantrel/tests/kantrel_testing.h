#pragma once
// What Kantrel's tests share: the library under test run through the kernel's harness, and one
// filter call on one image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace kantrel::testing {

using namespace korvund::testing;

inline Harness& kantrel() {
  static Harness harness(KANTREL_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

// The values of the one output matrix of a filter on one image; fails the test on an error.
inline std::vector<double> filtered(const char* fn, const Matrix& image, zkType outType,
                                    const std::vector<Param>& params = {}) {
  const Result r = kantrel().call(fn, {in(image)}, {out(outType)}, params);
  EXPECT_EQ(r.error, "") << fn;
  if (!r.error.empty() || r.outputs[0].size() != 1) return {};
  return r.outputs[0][0].values;
}

}  // namespace kantrel::testing
