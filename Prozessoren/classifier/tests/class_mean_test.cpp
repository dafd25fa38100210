// "EAK (L)" and "EAK (R)": class means in the arithmetic of each type, the classes a trainer
// refuses, the nearest mean with ties, rejection and means of empty classes, through the exports.
#include "class_mean.hpp"

#include <cmath>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

Result train(zkType features, const std::vector<std::vector<double>>& x, zkType classes,
             const std::vector<double>& c, zkType weights) {
  return classifierLib().call("_EAKTrain", {vectors(features, x), labels(classes, c)}, {out(weights)});
}

Result recall(zkType features, const std::vector<std::vector<double>>& x, const InputPin& means, zkType classes,
              const std::vector<Param>& params = eakParams()) {
  return classifierLib().call("_EAKRecall", {vectors(features, x), means}, {out(classes)}, params);
}

TEST(ClassMeanTest, TrainingStoresTheMeanOfEveryClassInTheOutputType) {
  struct Case {
    zkType features, classes, weights;
    std::vector<std::vector<double>> x;
    std::vector<double> labels;
    std::vector<std::vector<double>> means;
  } cases[] = {
      {zkDOUBLE, zkDOUBLE, zkDOUBLE, {{1, 2}, {3, 4}, {10, 20}}, {1, 1, 2}, {{2, 3}, {10, 20}}},
      {zkBYTE, zkBYTE, zkBYTE, {{1, 2}, {3, 4}, {10, 20}}, {1, 1, 2}, {{2, 3}, {10, 20}}},
      // Stored without clamping: truncated, then the low bits kept.
      {zkDOUBLE, zkDOUBLE, zkBYTE, {{300.7, -1.5}}, {1}, {{44, 255}}},
      {zkDOUBLE, zkLONG, zkLONG, {{300.7, -1.5}}, {1}, {{300, -1}}},
      // Integer features: the integer quotient, also in a double output.
      {zkLONG, zkDOUBLE, zkDOUBLE, {{1}, {2}}, {1, 1}, {{1}}},
      // Labels are truncated: 1.5 is class 1, 2.9 class 2, the largest gives the class count.
      {zkDOUBLE, zkFLOAT, zkDOUBLE, {{1}, {5}}, {1.5, 2.9}, {{1}, {5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.features) + std::to_string(c.classes) + std::to_string(c.weights));
    auto r = train(c.features, c.x, c.classes, c.labels, c.weights);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.returned, 1);
    ASSERT_EQ(r.outputs[0].size(), c.means.size());
    for (size_t k = 0; k < c.means.size(); ++k) {
      EXPECT_EQ(r.outputs[0][k].values, c.means[k]) << k;
      EXPECT_EQ(r.outputs[0][k].name, "Weights-Vector");
      EXPECT_EQ(r.outputs[0][k].x, static_cast<int32_t>(c.means[k].size()));
    }
  }
}

// 8-bit sums and counts would wrap after a few samples: 300 samples of 200 have the mean 200.
TEST(ClassMeanTest, ByteFeaturesAreSummedAndCountedBeyondEightBits) {
  const std::vector<std::vector<double>> x(300, {200, 1});
  auto r = train(zkBYTE, x, zkBYTE, std::vector<double>(300, 1), zkBYTE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{200, 1}));
}

// Float features are summed and counted in double, their mean rounded to float: in single
// precision 10,000 samples of 0.1 had the mean 0.0999903.
TEST(ClassMeanTest, FloatFeaturesOfManySamplesKeepTheirMean) {
  const std::vector<std::vector<double>> x(10000, {0.1});
  for (zkType weights : {zkFLOAT, zkDOUBLE}) {
    const auto r = train(zkFLOAT, x, zkBYTE, std::vector<double>(10000, 1), weights);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0.1f})) << weights;
  }
}

// Double features whose sum passes the double range have a finite mean, and the recall finds it:
// 1e308 and 1.7e308 summed in double were infinite.
TEST(ClassMeanTest, MeansOfFeaturesAtTheEndsOfTheDoubleRangeStayFinite) {
  auto r = train(zkDOUBLE, {{1e308, -1.7e308}, {1.7e308, -1.7e308}, {1, 2}, {3, 4}}, zkDOUBLE, {1, 1, 2, 2}, zkDOUBLE);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1.35e308, -1.7e308}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{2, 3}));
  const auto c = recall(zkDOUBLE, {{1.3e308, -1.6e308}, {0, 0}}, in(zkDOUBLE, r.outputs[0]), zkDOUBLE, eakParams(1, 0));
  ASSERT_EQ(c.error, "");
  EXPECT_EQ(firstElements(c.outputs[0]), (std::vector<double>{1, 2}));
}

// Labels 2 and 3 give three means; class 1 has no sample and so no mean: "not a number" in a
// floating output whatever the feature type, and never the nearest mean in the recall. An
// integer output cannot hold it: a mean at the origin there would take samples near 0 for a class
// nobody trained, so the training refuses it and writes no mean.
TEST(ClassMeanTest, AClassWithoutSamplesHasNoMeanAndIsNeverChosen) {
  for (zkType features : {zkDOUBLE, zkFLOAT, zkLONG, zkBYTE}) {
    SCOPED_TRACE(features);
    auto r = train(features, {{1, 1}, {9, 9}}, zkDOUBLE, {2, 3}, zkDOUBLE);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 3u);
    EXPECT_TRUE(std::isnan(r.outputs[0][0].values[0]) && std::isnan(r.outputs[0][0].values[1]));
    EXPECT_EQ(r.outputs[0][2].values, (std::vector<double>{9, 9}));
    for (zkType weights : {zkLONG, zkBYTE}) {
      auto refused = train(features, {{1, 1}, {9, 9}, {5, 5}}, zkDOUBLE, {2, 4, 2}, weights);
      EXPECT_EQ(refused.returned, 0);
      EXPECT_EQ(refused.error, error("Der Klasse 1 gehört keine Stichprobe an; ganzzahlige Gewichte können keine "
                                     "Klasse ohne Mittelwert speichern."));
      EXPECT_TRUE(refused.outputs[0].empty());
      refused = train(features, {{1, 1}, {9, 9}}, zkDOUBLE, {1, 3}, weights);
      EXPECT_EQ(refused.error, error("Der Klasse 2 gehört keine Stichprobe an; ganzzahlige Gewichte können keine "
                                     "Klasse ohne Mittelwert speichern."));
    }
    EXPECT_EQ(train(features, {{1, 1}, {9, 9}}, zkDOUBLE, {2, 3}, zkFLOAT).error, "");

    std::vector<Matrix> means;
    for (const Matrix& m : r.outputs[0]) means.push_back(matrix(zkDOUBLE, m.x, 1, m.values));
    auto classes = recall(zkDOUBLE, {{0, 0}, {5.5, 5.5}, {8, 9}}, in(zkDOUBLE, means), zkLONG, eakParams(1, 0));
    ASSERT_EQ(classes.error, "");
    EXPECT_EQ(firstElements(classes.outputs[0]), (std::vector<double>{2, 3, 3}));
  }
  // A sample whose only mean is not a number has no class.
  auto none = recall(zkDOUBLE, {{0, 0}}, in(matrix(zkDOUBLE, 2, 1, {NAN, NAN})), zkDOUBLE, eakParams(1, 0));
  EXPECT_EQ(firstElements(none.outputs[0]), (std::vector<double>{0}));
}

TEST(ClassMeanTest, TrainingRefusesLabelsOutsideTheClassesAndWritesNoMean) {
  struct Case {
    zkType type;
    std::vector<double> labels;
  } cases[] = {{zkDOUBLE, {1, 0}}, {zkFLOAT, {2, 0.5}}, {zkLONG, {0, 1}}};
  for (const Case& c : cases) {
    auto r = train(zkDOUBLE, {{1}, {2}}, c.type, c.labels, zkDOUBLE);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
    EXPECT_TRUE(r.outputs[0].empty());
  }
  // The kernel's checks come first: unequal counts, and a first label below 0.
  auto r = train(zkDOUBLE, {{1}, {2}}, zkDOUBLE, {1}, zkDOUBLE);
  EXPECT_EQ(r.error, error("Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. Input-Pin)."));
  r = train(zkDOUBLE, {{1}}, zkDOUBLE, {-1}, zkDOUBLE);
  EXPECT_EQ(r.error, error("Das Klassenminimum am 2. Input-Pin ist außerhalb des gültigen Bereichs."));
  // A label above the class limit would size a mean per class number up to it.
  r = train(zkDOUBLE, {{1}, {2}}, zkLONG, {1, 2147483647}, zkDOUBLE);
  EXPECT_EQ(r.error, error("Die Klassennummern der gespeicherten Stichproben dürfen 65536 nicht überschreiten."));
  EXPECT_TRUE(r.outputs[0].empty());
}

// With the kernel's checks off nothing guarantees the shapes: a missing or empty class object and
// a short feature vector are refused instead of read past.
TEST(ClassMeanTest, WithoutTheKernelChecksShortInputsAreRefusedNotReadPast) {
  ChecksOff off;
  auto r = train(zkDOUBLE, {{1, 2}, {3, 4}}, zkDOUBLE, {1}, zkDOUBLE);
  EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
  r = train(zkDOUBLE, {{1, 2}, {3}}, zkDOUBLE, {1, 1}, zkDOUBLE);
  EXPECT_EQ(r.error, error("Die Größen der Stichprobenelemente passen nicht zueinander."));
  r = recall(zkDOUBLE, {{1, 2}}, vectors(zkDOUBLE, {{1, 2}, {3}}), zkDOUBLE);
  EXPECT_EQ(r.error, error("Die Größen der Stichprobenelemente passen nicht zueinander."));
  EXPECT_TRUE(r.outputs[0].empty());
  r = train(zkDOUBLE, {{1}, {2}}, zkDOUBLE, {0, 0}, zkDOUBLE);  // no class at all
  EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
}

// Means (0, 0), (10, 0), (0, 10) for classes 1 to 3.
const std::vector<std::vector<double>> kMeans = {{0, 0}, {10, 0}, {0, 10}};

TEST(ClassMeanTest, RecallGivesTheNearestMeanWithTiesToTheLowerClassAndRejection) {
  struct Case {
    const char* what;
    std::vector<Param> params;
    std::vector<std::vector<double>> x;
    std::vector<double> classes;
    std::vector<std::vector<double>> means = kMeans;
  } cases[] = {
      {"nearest by squares, a tie to the lower class", eakParams(), {{1, 1}, {9, 1}, {1, 8}, {5, 5}}, {1, 2, 3, 1}},
      {"squares beyond 10000 rejected", eakParams(), {{0, 110}, {0, 111}}, {3, 0}},
      {"a distance equal to the threshold is kept", eakParams(1, 1, 2, 2), {{2, 0}, {2.01, 0}}, {1, 0}},
      {"no rejection", eakParams(1, 0), {{500, 500}}, {2}},
      {"a negative threshold rejects all", eakParams(1, 1, -1, 1), {{0, 0}}, {0}},
      {"a zero threshold keeps exact hits only", eakParams(1, 1, 0, 5), {{10, 0}, {10, 0.5}}, {2, 0}},
      // (4, 0) to (0, 0) and (3, 3): squares 16 and 10, city blocks 4 and 4.
      {"squares for 1", eakParams(1, 0), {{4, 0}}, {2}, {{0, 0}, {3, 3}}},
      {"city block for 2", eakParams(2, 0), {{4, 0}}, {1}, {{0, 0}, {3, 3}}},
      {"city block for 0", eakParams(0, 1, 1, 3.5), {{4, 0}, {3, 2.5}}, {0, 2}, {{0, 0}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = recall(zkDOUBLE, c.x, vectors(zkDOUBLE, c.means), zkDOUBLE, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), c.classes);
  }
  // Two LONG inputs: the square of 46341 leaves 32 bits; it must not wrap to a distance below 100.
  auto r = recall(zkLONG, {{0}}, vectors(zkLONG, {{46341}, {10}}), zkDOUBLE, eakParams(1, 0));
  EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{2});
}

// Training then recall on representative type combinations; a BYTE class stream cannot hold 300
// class means (class_outputs_test.cpp has every class output).
TEST(ClassMeanTest, TrainingThenRecallClassifiesInEveryTypeCombination) {
  const std::vector<std::vector<double>> x = {{10, 10}, {12, 14}, {100, 90}, {104, 94}, {10, 200}};
  const std::vector<double> c = {1, 1, 2, 2, 3};
  const std::vector<std::vector<double>> probe = {{11, 12}, {99, 99}, {20, 190}, {60, 60}, {250, 250}};
  for (zkType t : {zkDOUBLE, zkBYTE}) {
    auto means = train(t, x, t, c, t);
    ASSERT_EQ(means.error, "");
    auto r = recall(t, probe, in(t, means.outputs[0]), t, eakParams(1, 1, 1, 4000));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{1, 2, 3, 2, 0})) << t;
  }
  std::vector<std::vector<double>> many(300);
  for (size_t k = 0; k < many.size(); ++k) many[k] = {static_cast<double>(k)};
  auto r = recall(zkLONG, {{0.0}, {299.0}}, vectors(zkFLOAT, many), zkBYTE);
  EXPECT_EQ(r.error, error("Der 1. Output-Pin (\"Klassen\") kann den Wert 300 in seinem Datentyp nicht aufnehmen."));
  r = recall(zkLONG, {{0.0}, {299.0}}, vectors(zkFLOAT, many), zkLONG);
  EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{1, 300}));
}

TEST(ClassMeanTest, RecallNamesEachClassLikeItsFeatureObjectAndRefusesAnEmptyMeanStream) {
  InputPin features = vectors(zkDOUBLE, {{1, 1}, {9, 1}});
  features.matrices[0].name = "erstes";
  features.matrices[1].path = "C:/bilder/zwei.bmp";
  auto r = classifierLib().call("_EAKRecall", {features, vectors(zkDOUBLE, kMeans)}, {out(zkDOUBLE)}, eakParams());
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].name, "erstes");
  EXPECT_EQ(r.outputs[0][1].path, "C:/bilder/zwei.bmp");
  EXPECT_EQ(r.outputs[0][1].x * r.outputs[0][1].y * r.outputs[0][1].planes, 1);

  r = recall(zkDOUBLE, {{1, 1}}, in(zkDOUBLE, {}), zkDOUBLE);
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Am 2. Input-Pin liegen keine Gewichtsvektoren an."));
  EXPECT_TRUE(r.outputs[0].empty());

  r = recall(zkDOUBLE, {{1, 1}}, vectors(zkDOUBLE, {{1, 1, 1}}), zkDOUBLE);
  EXPECT_EQ(r.error, error("Am 1. und 2. Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. "
                           "(Fehlgeschlagen am 2. Input-Pin)."));
  EXPECT_TRUE(r.outputs[0].empty());

  // No feature vector: with the kernel's checks on, the means are measured against an empty first
  // one and refused; with them off, the class stream is made with the features' name and no object.
  InputPin none = in(zkDOUBLE, {});
  none.streamName = "leer";
  r = classifierLib().call("_EAKRecall", {none, vectors(zkDOUBLE, kMeans)}, {out(zkDOUBLE)}, eakParams());
  EXPECT_EQ(r.error, error("Am 1. und 2. Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. "
                           "(Fehlgeschlagen am 2. Input-Pin)."));
  ChecksOff off;
  r = classifierLib().call("_EAKRecall", {none, vectors(zkDOUBLE, kMeans)}, {out(zkDOUBLE)}, eakParams());
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_STREQ(r.streams[0].name, "leer");
}

}  // namespace
}  // namespace classifier::testing
