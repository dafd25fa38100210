// "RNN (R)": the nearest label with its rejection, the class distances of "KlassIndex" 1 and the
// conversions of the element types, through the export (the sizes it refuses: pnn_test).
#include <cfloat>
#include <cmath>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

// The parameter list of "RNN (R)" is that of "EAK (R)", with "KlassIndex" chosen.
std::vector<Param> rnnParams(LONG euklid = 1, LONG reject = 1, double radius = 1, double distanz = 10000,
                             LONG klassIndex = 0) {
  auto params = eakParams(euklid, reject, radius, distanz);
  params[4] = par(klassIndex);
  return params;
}

Result rnnRecall(const std::vector<std::vector<double>>& x, const InputPin& stored, const std::vector<Param>& params,
              zkType classes = zkDOUBLE, zkType features = zkDOUBLE) {
  return classifierLib().call("_RNNRecall", {vectors(features, x), stored}, {out(classes)}, params);
}

TEST(RnnRecallTest, TheNearestLabelUnlessRejected) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> stored;
    std::vector<Param> params;
    std::vector<std::vector<double>> x;
    std::vector<double> classes;
  } cases[] = {
      {"the nearest label", {{0, 0, 1}, {10, 0, 2}}, rnnParams(), {{1, 1}, {8, 3}}, {1, 2}},
      {"equal distances: the first stored", {{-1, 4}, {1, 5}}, rnnParams(), {{0}}, {4}},
      // Squares: 100 lies on the default bound 10000, 101 beyond it.
      {"a distance equal to the bound is accepted", {{0, 1}}, rnnParams(), {{100}, {101}}, {1, 0}},
      {"bound 0 keeps exact matches only", {{0, 1}, {5, 2}}, rnnParams(1, 1, 0, 10000), {{5}, {4.9}}, {2, 0}},
      {"a negative bound rejects everything", {{0, 1}}, rnnParams(1, 1, -1), {{0}}, {0}},
      {"no rejection, stored label 0", {{0, 0}, {9, 3}}, rnnParams(1, 0), {{1}, {1000}}, {0, 3}},
      // (6, 3) to (0, 0) and (10, 0): squares 45 and 25, city blocks 9 and 7.
      {"city block for 2", {{0, 0, 1}, {10, 0, 2}}, rnnParams(2, 1, 1, 7), {{6, 3}, {6, 3.5}}, {2, 0}},
      {"squares for 1", {{0, 0, 1}, {10, 0, 2}}, rnnParams(1, 1, 1, 25), {{6, 3}}, {2}},
      // "KlassIndex" other than 1 gives labels.
      {"KlassIndex 2", {{0, 7}}, rnnParams(1, 0, 1, 1, 2), {{3}}, {7}},
      {"a label as it is stored", {{0, 2.7}}, rnnParams(), {{0}}, {2.7}},
      // "Euklid" and "Reject" are their low 16 bits: 65537 is 1 (squares 45 and 25, beyond the
      // bound 7 that the city block 7 meets), 65536 is 0 (no rejection of the square 10201).
      {"Euklid 65537 is 1", {{0, 0, 1}, {10, 0, 2}}, rnnParams(65537, 1, 1, 7), {{6, 3}}, {0}},
      {"Reject 65536 is 0", {{0, 1}}, rnnParams(1, 65536), {{101}}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = rnnRecall(c.x, vectors(zkDOUBLE, c.stored), c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), c.classes);
  }
}

// Stored features are converted to the feature type before the difference; labels pass from the
// stored type straight to the output type.
TEST(RnnRecallTest, StoredFeaturesTakeTheFeatureTypeAndLabelsTheirOwn) {
  struct Case {
    const char* what;
    zkType features, weights, classes;
    std::vector<std::vector<double>> stored;
    std::vector<std::vector<double>> x;
    std::vector<double> want;
  } cases[] = {
      // As bytes the stored 2.7 and 3.5 are 2 and 3, so 3 matches the second exactly.
      {"stored features as bytes", zkBYTE, zkDOUBLE, zkDOUBLE, {{2.7, 1}, {3.5, 2}}, {{3}}, {2}},
      {"stored features as doubles", zkDOUBLE, zkDOUBLE, zkDOUBLE, {{2.7, 1}, {3.5, 2}}, {{3}}, {1}},
      {"label 300 through byte features", zkBYTE, zkDOUBLE, zkDOUBLE, {{1, 300}}, {{1}}, {300}},
      {"label 2.7 through long features", zkLONG, zkDOUBLE, zkDOUBLE, {{1, 2.7}}, {{1}}, {2.7}},
      {"label 255 into bytes", zkDOUBLE, zkLONG, zkBYTE, {{1, 255}}, {{1}}, {255}},
      {"label 2.7 into longs", zkDOUBLE, zkFLOAT, zkLONG, {{1, 2.7}}, {{1}}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = rnnRecall(c.x, vectors(c.weights, c.stored), rnnParams(), c.classes, c.features);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), c.want);
  }
  // 30 byte features each 20 from the only stored sample: 12000 exceeds the default bound.
  auto r = rnnRecall({std::vector<double>(30, 40)}, vectors(zkDOUBLE, {[] {
                    std::vector<double> w(30, 20);
                    w.push_back(1);
                    return w;
                  }()}),
                  rnnParams(), zkDOUBLE, zkBYTE);
  EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{0});
  // No finite distance and no rejection: no nearest label, 0 (no class) in every output type,
  // whatever the type of the stored samples; a BYTE output never holds 255 for it.
  for (const auto& [features, classes] :
       {std::pair{zkDOUBLE, zkDOUBLE}, std::pair{zkFLOAT, zkLONG}, std::pair{zkDOUBLE, zkBYTE}}) {
    r = rnnRecall({{INFINITY}, {1}}, vectors(zkBYTE, {{1, 2}}), rnnParams(1, 0), classes, features);
    EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{0, 2}));
  }
}

TEST(RnnRecallTest, KlassIndexOneGivesTheDistanceToTheNearestSampleOfEveryClass) {
  const auto stored = vectors(zkDOUBLE, {{0, 1}, {3, 3}, {1, 1}, {5, 3}, {7, 0}, {8, 9.5}});
  auto r = rnnRecall({{2}, {6}}, stored, rnnParams(1, 1, 0, 0, 1));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  // Labels 1, 3 and 9.5 (class 9) give K = 9; classes 2 and 4 to 8 have no sample, and the
  // sample labelled 0 counts for none. Rejection plays no part.
  std::vector<double> want(9, DBL_MAX);
  want[0] = 1, want[2] = 1, want[8] = 36;
  EXPECT_EQ(r.outputs[0][0].values, want);
  EXPECT_EQ(r.outputs[0][0].planes, 9);
  EXPECT_EQ(r.outputs[0][0].x, 1);
  EXPECT_EQ(r.outputs[0][0].name, "");
  want[0] = 25, want[2] = 1, want[8] = 4;
  EXPECT_EQ(r.outputs[0][1].values, want);

  r = rnnRecall({{2}}, vectors(zkDOUBLE, {{0, 1}, {3, 3}}), rnnParams(2, 1, 1, 1, 1), zkFLOAT);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{2, INFINITY, 1}));
  // "KlassIndex" is its low 16 bits: 65537 is 1.
  r = rnnRecall({{2}}, vectors(zkDOUBLE, {{0, 1}, {3, 3}}), rnnParams(2, 1, 1, 1, 65537), zkFLOAT);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{2, INFINITY, 1}));
  // Without a label above 1 there is still one class.
  r = rnnRecall({{2}}, vectors(zkDOUBLE, {{0, 0}}), rnnParams(1, 1, 1, 1, 1));
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{DBL_MAX});
}

// Into a LONG or BYTE output a class without a stored sample, and a distance beyond the LONG
// range, are the type's largest value: converted plainly the largest double was 0, the nearest,
// and the squared distance 3e9 was -1294967296, so that a minimum decision after it picked the
// empty or the farthest class. Distances the LONG range holds keep their low bits in a BYTE.
TEST(RnnRecallTest, AnEmptyClassAndFarSamplesStayFarthestInIntegerOutputs) {
  // Class 1 at 0, class 3 at 54773 (a square of 3000081529), class 2 without a sample; the
  // feature vectors at 0 and at 300.
  const auto stored = vectors(zkDOUBLE, {{0, 1}, {54773, 3}});
  const struct {
    zkType type;
    std::vector<double> first, second;
  } cases[] = {
      {zkLONG, {0, 2147483647, 2147483647}, {90000, 2147483647, 2147483647}},
      {zkBYTE, {0, 255, 255}, {90000 % 256, 255, 255}},
      {zkDOUBLE, {0, DBL_MAX, 3000081529.0}, {90000, DBL_MAX, 54473.0 * 54473.0}},
  };
  for (const auto& c : cases) {
    const auto r = rnnRecall({{0}, {300}}, stored, rnnParams(1, 0, 1, 1, 1), c.type);
    ASSERT_EQ(r.error, "") << c.type;
    EXPECT_EQ(r.outputs[0][0].values, c.first) << c.type;
    EXPECT_EQ(r.outputs[0][1].values, c.second) << c.type;
  }
}

}  // namespace
}  // namespace classifier::testing
