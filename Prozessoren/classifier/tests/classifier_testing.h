#pragma once
// What the classifier tests share: the library under test run through the kernel's harness,
// streams of one-row vectors, the parameter lists of the recalls, and a switch for the kernel's
// input checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvundEntry.h"
#include "zkEveryTarget.h"
#include "zkTestHarness.h"

namespace classifier::testing {

using namespace korvund::testing;

inline Harness& classifierLib() {
  static Harness harness(CLASSIFIER_LIBRARY);
  return harness;
}

inline std::string error(const std::string& text) { return procError(text); }

// A stream of one-row vectors of that element type, one per entry.
inline InputPin vectors(zkType type, const std::vector<std::vector<double>>& rows) {
  std::vector<Matrix> matrices;
  for (const auto& r : rows) matrices.push_back(matrix(type, static_cast<int32_t>(r.size()), 1, r));
  return in(type, matrices);
}

// A class stream: one one-element vector per label.
inline InputPin labels(zkType type, const std::vector<double>& values) {
  std::vector<std::vector<double>> rows;
  for (double v : values) rows.push_back({v});
  return vectors(type, rows);
}

// The first element of every object of an output stream.
inline std::vector<double> firstElements(const std::vector<Matrix>& stream) {
  std::vector<double> v;
  for (const Matrix& m : stream) v.push_back(m.values.empty() ? -999 : m.values[0]);
  return v;
}

// The parameters of "EAK (R)" and of "kNN (R)", in their record's order and types.
inline std::vector<Param> eakParams(LONG euklid = 1, LONG reject = 1, double radius = 1, double distanz = 10000) {
  return {par(euklid), par(reject), par(radius), par(distanz), par(LONG{0})};
}
inline std::vector<Param> knnParams(LONG k = 1, LONG euclid = 1, LONG reject = 1, double radius = 1,
                                    double distance = 10000) {
  return {par(euclid), par(reject), par(radius), par(distance), par(k)};
}

// Switches the kernel's input checks off while it lives (after the harness, which switches them on
// when it is made).
class ChecksOff {
 public:
  ChecksOff() {
    classifierLib();
    vbSafetyOnOff(0);
  }
  ~ChecksOff() { vbSafetyOnOff(1); }
  ChecksOff(const ChecksOff&) = delete;
  ChecksOff& operator=(const ChecksOff&) = delete;
};

// The element-type codes the trainers and recalls accept on every pin.
inline const std::vector<zkType> kTypes = {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE};

// The input pins with the streams' names and user data of `meta` (pin i takes meta[i]).
inline std::vector<InputPin> withStreamMeta(std::vector<InputPin> inputs, const std::vector<zkMInfo>& meta) {
  for (size_t i = 0; i < inputs.size() && i < meta.size(); ++i) {
    inputs[i].streamName = static_cast<const char*>(meta[i].name);
    inputs[i].streamUserdef = meta[i].userdef;
  }
  return inputs;
}

}  // namespace classifier::testing
