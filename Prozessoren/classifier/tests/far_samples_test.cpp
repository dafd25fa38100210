// The distance recalls with stored vectors so far from the feature vector that their squared
// distances lie beyond the double range: the nearest is still told apart from the farther.
#include "classifier_testing.h"

namespace classifier::testing {
namespace {

// Stored samples at 1e200 (class 1) and 3e200 (class 2), the feature vector at 0; the class means
// likewise, in class order. Feature vectors at 0 and 1.9e200: every squared distance is infinite,
// the Euclidean ones tell class 1 nearer. With rejection on and a finite bound the vector is rejected as too far (0).
TEST(FarSamplesTest, EachRecallFindsTheNearerOfTwoSamplesBeyondTheRangeOfSquares) {
  const InputPin samples = vectors(zkDOUBLE, {{1e200, 1}, {3e200, 2}});
  const InputPin means = vectors(zkDOUBLE, {{1e200}, {3e200}});
  const struct {
    const char* exportName;
    const InputPin& stored;
    std::vector<Param> params, rejecting;
  } recalls[] = {
      {"_PNNRecall", samples, {par(SHORT{1}), par(SHORT{0}), par(1.0), par(1.0), par(1.0), par(SHORT{1}), par(SHORT{0})},
       {}},
      {"_kNNRecall", samples, knnParams(1, 1, 0), knnParams(1, 1, 1)},
      {"_RNNRecall", samples, eakParams(1, 0), eakParams(1, 1)},
      {"_EAKRecall", means, eakParams(1, 0), eakParams(1, 1)},
  };
  for (const auto& r : recalls) {
    SCOPED_TRACE(r.exportName);
    for (zkType classes : {zkBYTE, zkLONG, zkDOUBLE}) {
      auto result = classifierLib().call(r.exportName, {vectors(zkDOUBLE, {{0}, {1.9e200}}), r.stored},
                                         {out(classes)}, r.params);
      ASSERT_EQ(result.error, "");
      EXPECT_EQ(firstElements(result.outputs[0]), (std::vector<double>{1, 1}));
      // From the other side, 2e200 and 4e200 away.
      result = classifierLib().call(r.exportName, {vectors(zkDOUBLE, {{-1e200}}), r.stored}, {out(classes)}, r.params);
      ASSERT_EQ(result.error, "");
      EXPECT_EQ(firstElements(result.outputs[0]), (std::vector<double>{1}));
    }
    if (r.rejecting.empty()) continue;
    auto result = classifierLib().call(r.exportName, {vectors(zkDOUBLE, {{0}}), r.stored}, {out(zkLONG)}, r.rejecting);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(firstElements(result.outputs[0]), (std::vector<double>{0}));
  }
}

}  // namespace
}  // namespace classifier::testing
