#pragma once
// What Projizierer's tests share: the library under test run through the kernel's harness, the
// refusal texts and streams of object vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace projizierer::testing {

using namespace korvund::testing;

inline Harness& projizierer() {
  static Harness harness(PROJIZIERER_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

// A stream of one matrix per object: object i is a row of vectors[i].size() elements.
inline InputPin objects(zkType type, const std::vector<std::vector<double>>& vectors) {
  std::vector<Matrix> matrices;
  for (const auto& v : vectors) matrices.push_back(matrix(type, static_cast<int32_t>(v.size()), 1, v));
  return in(type, matrices);
}

// The single values of a stream of one-element matrices.
inline std::vector<double> singles(const std::vector<Matrix>& stream) {
  std::vector<double> v;
  for (const Matrix& m : stream) v.push_back(m.values.empty() ? NAN : m.values[0]);
  return v;
}

}  // namespace projizierer::testing
