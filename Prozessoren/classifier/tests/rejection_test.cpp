// The rejection bounds of every classifier that rejects: with rejection on, a factor that is not a
// number, or factors whose product is not one (0 and an infinity), are refused naming them before
// any class object is written, where they turned rejection off unnoticed; infinite bounds keep
// their meaning, and with rejection off the factors are not read.
#include <functional>
#include <limits>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A processor that rejects by a bound of two factors: the call with the factors given, the names
// of the factors, and the class it gives the far sample (100, 100) when it does not reject.
struct Rejecting {
  const char* fn;
  const char* radius;
  const char* factor;
  std::function<Result(LONG reject, double radius, double factor)> call;
  double farClass;
};

std::vector<Rejecting> rejecting() {
  const auto far = [] { return vectors(zkDOUBLE, {{100, 100}}); };
  const auto stored = [] { return vectors(zkDOUBLE, {{0, 0, 1}, {10, 10, 2}}); };
  auto eakLike = [](LONG reject, double radius, double factor) {
    return std::vector<Param>{par(LONG{1}), par(reject), par(radius), par(factor), par(LONG{0})};
  };
  return {
      {"_EAKRecall", "Radius", "Distanz",
       [=](LONG reject, double radius, double factor) {
         return classifierLib().call("_EAKRecall", {far(), vectors(zkDOUBLE, {{0, 0}, {10, 10}})}, {out(zkDOUBLE)},
                                     eakLike(reject, radius, factor));
       },
       2},
      {"_kNNRecall", "Radius", "distance",
       [=](LONG reject, double radius, double factor) {
         return classifierLib().call("_kNNRecall", {far(), stored()}, {out(zkDOUBLE)},
                                     knnParams(1, 1, reject, radius, factor));
       },
       2},
      {"_RNNRecall", "Radius", "Distanz",
       [=](LONG reject, double radius, double factor) {
         return classifierLib().call("_RNNRecall", {far(), stored()}, {out(zkDOUBLE)}, eakLike(reject, radius, factor));
       },
       2},
      // The training keeps the far sample beside the near one only where it is not within the
      // bound: the class of its second retained sample.
      {"_RNNTrain", "Radius", "Distanz",
       [=](LONG reject, double radius, double factor) {
         return classifierLib().call("_RNNTrain", {vectors(zkDOUBLE, {{0, 0}, {100, 100}}), labels(zkDOUBLE, {1, 1})},
                                     {out(zkDOUBLE)}, eakLike(reject, radius, factor));
       },
       1},
  };
}

std::string notANumber(const char* name) {
  return error(std::string("Der Parameter \"") + name + "\" muss eine Zahl sein (angegeben: nan).");
}

TEST(RejectionTest, ABoundThatIsNoNumberIsRefusedNamingItsFactors) {
  for (const Rejecting& p : rejecting()) {
    SCOPED_TRACE(p.fn);
    const std::string product = error(std::string("Das Produkt der Parameter \"") + p.radius + "\" (0) und \"" +
                                      p.factor + "\" (inf) ist keine Zahl.");
    const struct {
      double radius, factor;
      std::string error;
    } refused[] = {{kNaN, 10000, notANumber(p.radius)},
                   {1, kNaN, notANumber(p.factor)},
                   {0, kInf, product}};
    for (const auto& c : refused) {
      auto r = p.call(1, c.radius, c.factor);
      EXPECT_EQ(r.returned, 0);
      EXPECT_EQ(r.error, c.error);
      EXPECT_TRUE(r.outputs[0].empty());
    }
    // Without rejection the factors mean nothing and are not looked at.
    auto r = p.call(0, kNaN, kNaN);
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.outputs[0].empty());
  }
}

TEST(RejectionTest, InfiniteBoundsKeepEveryClassOrRejectEveryOne) {
  for (const Rejecting& p : rejecting()) {
    SCOPED_TRACE(p.fn);
    auto r = p.call(1, 1, kInf);
    ASSERT_EQ(r.error, "");
    const std::vector<Matrix>& kept = r.outputs[0];
    // A recall writes the far sample's class; the training retains both samples or only the first.
    if (std::string(p.fn) == "_RNNTrain") {
      EXPECT_EQ(kept.size(), 1u);
      r = p.call(1, 1, -kInf);
      EXPECT_EQ(r.outputs[0].size(), 2u);
    } else {
      EXPECT_EQ(firstElements(kept), std::vector<double>{p.farClass});
      r = p.call(1, -kInf, 1);
      EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{0});
    }
  }
}

// "PNN (R)" rejects by one threshold on the winning score, in its class-number output.
TEST(RejectionTest, APnnThresholdThatIsNoNumberIsRefused) {
  auto pnn = [](SHORT reject, double threshold, SHORT output = 1) {
    return classifierLib().call(
        "_PNNRecall", {vectors(zkDOUBLE, {{0, 0}}), vectors(zkDOUBLE, {{0, 0, 1}, {10, 10, 2}})}, {out(zkDOUBLE)},
        {par(SHORT{1}), par(reject), par(threshold), par(1.0), par(1.0), par(output), par(SHORT{0})});
  };
  auto r = pnn(1, kNaN);
  EXPECT_EQ(r.error, notANumber("Threshold"));
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_EQ(firstElements(pnn(0, kNaN).outputs[0]), std::vector<double>{1});
  // The scores output does not reject.
  EXPECT_EQ(pnn(1, kNaN, 2).error, "");
  EXPECT_EQ(firstElements(pnn(1, kInf).outputs[0]), std::vector<double>{0});
}

}  // namespace
}  // namespace classifier::testing
