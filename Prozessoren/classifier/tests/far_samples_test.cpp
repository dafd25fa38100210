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

// Differences past the range of their type (elements near 1e308, or 3e38 in float, on either side
// of the feature vector): every difference to both stored vectors overflows, which gave "no
// class" in kNN, RNN and EAK and the farther class in PNN. The distances are formed from the
// halved elements there, so the nearer one wins, whichever comes first in the store, by either
// metric.
TEST(FarSamplesTest, TheNearerSampleWinsWhereEveryDifferencePassesTheRangeOfItsType) {
  const struct {
    zkType type;
    std::vector<double> feature, nearer, farther;
  } sets[] = {
      {zkDOUBLE, {-1e308, -1e308}, {1e308, -1e308}, {1.5e308, -1e308}},
      {zkDOUBLE, {1e308}, {-1e308}, {-1.7e308}},
      {zkFLOAT, {-3e38}, {3e38}, {3.3e38}},
      {zkFLOAT, {3e38, 1}, {-2e38, 1}, {-3e38, 1}},
  };
  for (const auto& set : sets)
    for (LONG euclid : {1, 0})
      for (bool nearerFirst : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "type " << set.type << ", euclid " << euclid << ", nearer first "
                                          << nearerFirst);
        const std::vector<std::vector<double>> stored =
            nearerFirst ? std::vector{set.nearer, set.farther} : std::vector{set.farther, set.nearer};
        const double nearerClass = nearerFirst ? 1 : 2;
        auto labelled = [](std::vector<double> v, double label) {
          v.push_back(label);
          return v;
        };
        const InputPin samples = vectors(set.type, {labelled(stored[0], 1), labelled(stored[1], 2)});
        const InputPin means = vectors(set.type, stored);
        const struct {
          const char* exportName;
          const InputPin& stored;
          std::vector<Param> params;
        } recalls[] = {
            {"_PNNRecall", samples,
             {par(SHORT(euclid)), par(SHORT{0}), par(1.0), par(1.0), par(1.0), par(SHORT{1}), par(SHORT{0})}},
            {"_kNNRecall", samples, knnParams(1, euclid, 0)},
            {"_RNNRecall", samples, eakParams(euclid, 0)},
            {"_EAKRecall", means, eakParams(euclid, 0)},
        };
        for (const auto& r : recalls) {
          SCOPED_TRACE(r.exportName);
          const auto result = classifierLib().call(r.exportName, {vectors(set.type, {set.feature}), r.stored},
                                                   {out(zkLONG)}, r.params);
          ASSERT_EQ(result.error, "");
          EXPECT_EQ(firstElements(result.outputs[0]), (std::vector<double>{nearerClass}));
        }
      }
}

}  // namespace
}  // namespace classifier::testing
