// "kNN (L)" and "PNN (L)": every sample stored with its label in the stored type, named like its
// class object, whatever its label; the kernel's checks and the refusals without them.
#include "classifier_testing.h"

namespace classifier::testing {
namespace {

Result store(const char* fn, const InputPin& features, const InputPin& classes, zkType weights) {
  return classifierLib().call(fn, {features, classes}, {out(weights)});
}

TEST(SampleStoreTest, EverySampleIsStoredWithItsLabelInTheStoredType) {
  struct Case {
    zkType features, classes, weights;
    std::vector<std::vector<double>> x;
    std::vector<double> labels;
    std::vector<std::vector<double>> stored;
  } cases[] = {
      {zkFLOAT, zkDOUBLE, zkFLOAT, {{1.5, 2.25}}, {3}, {{1.5, 2.25, 3}}},
      {zkBYTE, zkBYTE, zkBYTE, {{7, 250}, {0, 1}}, {2, 0}, {{7, 250, 2}, {0, 1, 0}}},
      // Converted without clamping; labels 0 and above every other are kept as they are.
      {zkDOUBLE, zkDOUBLE, zkBYTE, {{300.7, -1.5}, {1, 2}}, {2.7, 9}, {{44, 255, 2}, {1, 2, 9}}},
      {zkDOUBLE, zkFLOAT, zkLONG, {{300.7, -1.5}}, {2.7}, {{300, -1, 2}}},
      {zkLONG, zkFLOAT, zkDOUBLE, {{-5, 70000}}, {2.7f}, {{-5, 70000, static_cast<double>(2.7f)}}},
  };
  for (const char* fn : {"_kNNTrain", "_PNNTrain"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(fn) + " " + std::to_string(c.features) + std::to_string(c.classes) +
                   std::to_string(c.weights));
      auto r = store(fn, vectors(c.features, c.x), labels(c.classes, c.labels), c.weights);
      ASSERT_EQ(r.error, "");
      EXPECT_EQ(r.returned, 1);
      ASSERT_EQ(r.outputs[0].size(), c.stored.size());
      for (size_t i = 0; i < c.stored.size(); ++i) {
        EXPECT_EQ(r.outputs[0][i].values, c.stored[i]) << i;
        EXPECT_EQ(r.outputs[0][i].x, static_cast<int32_t>(c.stored[i].size()));
      }
    }
}

TEST(SampleStoreTest, EachStoredSampleCarriesTheNameOfItsClassObject) {
  InputPin classes = labels(zkDOUBLE, {1, 2});
  classes.matrices[0].name = "Klasse eins";
  classes.matrices[1].path = "C:/proben/b.bmp";
  InputPin features = vectors(zkDOUBLE, {{1}, {2}});
  features.matrices[0].name = "Merkmal";
  auto r = store("_kNNTrain", features, classes, zkDOUBLE);
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].name, "Klasse eins");
  EXPECT_EQ(r.outputs[0][1].path, "C:/proben/b.bmp");
}

TEST(SampleStoreTest, TheKernelChecksComeFirstAndOnlyTheFirstClassElementCounts) {
  auto r = store("_kNNTrain", vectors(zkDOUBLE, {{1}, {2}, {3}, {4}, {5}}), labels(zkDOUBLE, {1, 1, 1, 1}), zkDOUBLE);
  EXPECT_EQ(r.error, error("Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. Input-Pin)."));
  EXPECT_TRUE(r.outputs[0].empty());
  r = store("_kNNTrain", vectors(zkDOUBLE, {}), labels(zkDOUBLE, {}), zkDOUBLE);
  EXPECT_EQ(r.error, error("Die Klassenangaben am 2. Pin sind nicht verwertbar."));

  r = store("_kNNTrain", vectors(zkDOUBLE, {{1}}), vectors(zkDOUBLE, {{7, 9}}), zkDOUBLE);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.warning, "Die am 2. Pin anliegenden Daten sind wahrscheinlich keine Klassendaten.");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 7}));
}

TEST(SampleStoreTest, WithoutTheKernelChecksMissingClassesAreRefusedAndExtraOnesIgnored) {
  ChecksOff off;
  auto r = store("_kNNTrain", vectors(zkDOUBLE, {{1}, {2}}), labels(zkDOUBLE, {1}), zkDOUBLE);
  EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
  EXPECT_EQ(r.outputs[0].size(), 1u);
  r = store("_kNNTrain", vectors(zkDOUBLE, {{1, 2}, {3}}), labels(zkDOUBLE, {1, 2}), zkDOUBLE);
  EXPECT_EQ(r.error, error("Die Größen der Stichprobenelemente passen nicht zueinander."));
  r = store("_kNNTrain", vectors(zkDOUBLE, {{1}}), labels(zkDOUBLE, {-1, 2, 3}), zkLONG);
  EXPECT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, -1}));
  r = store("_kNNTrain", vectors(zkDOUBLE, {}), labels(zkDOUBLE, {}), zkDOUBLE);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace classifier::testing
