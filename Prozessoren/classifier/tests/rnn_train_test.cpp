// "RNN (L)": the retained samples of small sets, exactly and in list order; conflicting copies,
// the reject radius and both distances; the element types; the output layout.
#include <cmath>
#include <limits>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

// The parameter list of "RNN (L)" is that of "EAK (R)".
std::vector<Param> rnnTrainParams(LONG euklid = 1, LONG reject = 1, double radius = 1, double distanz = 10000) {
  return eakParams(euklid, reject, radius, distanz);
}

Result train(const std::vector<std::vector<double>>& x, const std::vector<double>& c, const std::vector<Param>& params,
             zkType weights = zkDOUBLE, zkType features = zkDOUBLE, zkType classes = zkDOUBLE) {
  return classifierLib().call("_RNNTrain", {vectors(features, x), labels(classes, c)}, {out(weights)}, params);
}

std::vector<std::vector<double>> valuesOf(const std::vector<Matrix>& stream) {
  std::vector<std::vector<double>> v;
  for (const Matrix& m : stream) v.push_back(m.values);
  return v;
}

TEST(RnnTrainTest, TheReductionRetainsExactlyTheseSamplesInListOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<std::vector<double>> x;
    std::vector<double> c;
    std::vector<Param> params;
    std::vector<std::vector<double>> retained;
  } cases[] = {
      {"one sample", {{3, 4}}, {2}, rnnTrainParams(), {{3, 4, 2}}},
      // Pass 1 appends 50 and 30; pass 2 unlinks 0, whose nearest other member 30 (900 away)
      // carries its label; pass 3 changes nothing.
      {"the first sample leaves", {{0}, {50}, {30}}, {1, 2, 1}, rnnTrainParams(), {{50, 2}, {30, 1}}},
      // 5 lies 25 from 0 and from 10: the earlier member is its nearest, so it is appended; 10 then
      // leaves for 5.
      {"ties go to the earlier member", {{0}, {10}, {5}}, {1, 2, 2}, rnnTrainParams(), {{0, 1}, {5, 2}}},
      {"a contradicting copy is passed over", {{0}, {0}}, {1, 2}, rnnTrainParams(), {{0, 1}}},
      // The contradiction concerns the second sample alone: 500 and 900, beyond the radius, join.
      {"a contradiction stops nothing else", {{0}, {0}, {500}, {900}}, {1, 2, 1, 2}, rnnTrainParams(),
       {{0, 1}, {500, 1}, {900, 2}}},
      {"within the radius of the first", {{0}, {50}, {90}}, {1, 1, 1}, rnnTrainParams(), {{0, 1}}},
      {"beyond it", {{0}, {200}, {400}}, {1, 1, 1}, rnnTrainParams(), {{0, 1}, {200, 1}, {400, 1}}},
      {"no radius without rejection", {{0}, {200}, {400}}, {1, 1, 1}, rnnTrainParams(1, 0), {{0, 1}}},
      {"radius 0 keeps each first occurrence", {{0}, {5}, {0}, {7}, {5}}, {1, 1, 1, 2, 1}, rnnTrainParams(1, 1, 1, 0),
       {{0, 1}, {5, 1}, {7, 2}}},
      {"city block 120 lies within 130", {{0, 0}, {60, 60}}, {1, 1}, rnnTrainParams(2, 1, 1, 130), {{0, 0, 1}}},
      {"squares 7200 lie beyond it", {{0, 0}, {60, 60}}, {1, 1}, rnnTrainParams(1, 1, 1, 130), {{0, 0, 1}, {60, 60, 1}}},
      // A feature that is not a number meets no member, itself included: it joins once (no member
      // could classify it) and never again, and the passes end.
      {"an unmeasurable sample joins once", {{0}, {5}, {nan}}, {1, 2, 1}, rnnTrainParams(1, 0), {{0, 1}, {5, 2}, {nan, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = train(c.x, c.c, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.returned, 1);
    const auto got = valuesOf(r.outputs[0]);
    ASSERT_EQ(got.size(), c.retained.size());
    for (size_t j = 0; j < got.size(); ++j)
      for (size_t e = 0; e < got[j].size(); ++e)
        EXPECT_TRUE(got[j][e] == c.retained[j][e] || (std::isnan(got[j][e]) && std::isnan(c.retained[j][e])))
            << j << " " << e << ": " << got[j][e];
  }
}

// Features are converted to the weights type before any distance; the nearest label is held in it.
TEST(RnnTrainTest, DistancesAndNearestLabelsAreTakenInTheWeightsType) {
  struct Case {
    const char* what;
    zkType weights, classes;
    std::vector<std::vector<double>> x;
    std::vector<double> c;
    std::vector<std::vector<double>> retained;
  } cases[] = {
      {"0 and 16 as bytes lie 256 apart", zkBYTE, zkDOUBLE, {{0}, {16}}, {1, 2}, {{0, 1}, {16, 2}}},
      {"0.9 and 0.2 as longs are one point", zkLONG, zkDOUBLE, {{0.9}, {0.2}}, {3, 3}, {{0, 3}}},
      // Label 300 is held as 44 in a byte, so it never equals its own nearest label.
      {"label 300 in bytes", zkBYTE, zkDOUBLE, {{0}, {1}}, {300, 300}, {{0, 44}, {1, 44}}},
      {"label 300 in doubles", zkDOUBLE, zkDOUBLE, {{0}, {1}}, {300, 300}, {{0, 300}}},
      {"floats, long labels", zkFLOAT, zkLONG, {{0.5}, {50.25}, {30}}, {1, 2, 1}, {{50.25, 2}, {30, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = train(c.x, c.c, rnnTrainParams(), c.weights, zkDOUBLE, c.classes);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(valuesOf(r.outputs[0]), c.retained);
  }
}

TEST(RnnTrainTest, RetainedSamplesArePixelsWithoutNamesInAStreamNamedLikeTheFeatures) {
  InputPin classes = labels(zkDOUBLE, {1, 2});
  classes.matrices[0].name = "Klasse";
  auto r = classifierLib().call("_RNNTrain", {vectors(zkDOUBLE, {{1, 2, 3}, {9, 9, 9}}), classes}, {out(zkDOUBLE)},
                                rnnTrainParams());
  ASSERT_EQ(r.outputs[0].size(), 2u);
  for (const Matrix& m : r.outputs[0]) {
    EXPECT_EQ(m.x, 1);
    EXPECT_EQ(m.y, 1);
    EXPECT_EQ(m.planes, 4);
    EXPECT_EQ(m.name, "");
  }
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{9, 9, 9, 2}));
}

TEST(RnnTrainTest, TheKernelChecksComeFirstAndBrokenInputsAreRefusedWithoutThem) {
  auto r = train({{1}, {2}}, {1}, rnnTrainParams());
  EXPECT_EQ(r.error, error("Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. Input-Pin)."));
  r = train({}, {}, rnnTrainParams());
  EXPECT_EQ(r.error, error("Die Klassenangaben am 2. Pin sind nicht verwertbar."));
  r = train({{1}}, {1}, {par(LONG{1}), par(LONG{1}), par(1.0)});
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
  ChecksOff off;
  r = train({}, {}, rnnTrainParams());
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.outputs[0].empty());
  r = train({{1, 2}, {3}}, {1, 2}, rnnTrainParams());
  EXPECT_EQ(r.error, error("Die Größen der Stichprobenelemente passen nicht zueinander."));
  r = train({{1}, {2}}, {1}, rnnTrainParams());
  EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
}

}  // namespace
}  // namespace classifier::testing
