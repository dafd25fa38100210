// "PNN (R)": the class scores and their normalisation, the winner and its rejection, the element
// types, and the sizes it refuses (with "RNN (R)"), through the export; the scores in every
// instruction set.
#include "pnn.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

// The parameters of "PNN (R)", in their record's order and types.
std::vector<Param> pnnParams(SHORT euclid = 1, SHORT reject = 0, double threshold = 1, double sigma = 1,
                             SHORT output = 1, SHORT apriori = 0) {
  return {par(euclid), par(reject), par(threshold), par(1.0), par(sigma), par(output), par(apriori)};
}
std::vector<Param> scoreParams(SHORT apriori, double sigma = 1, SHORT euclid = 1) {
  return pnnParams(euclid, 1, 1, sigma, 2, apriori);
}

Result pnnRecall(const std::vector<std::vector<double>>& x, const InputPin& stored, const std::vector<Param>& params,
              zkType classes = zkDOUBLE, zkType features = zkDOUBLE) {
  return classifierLib().call("_PNNRecall", {vectors(features, x), stored}, {out(classes)}, params);
}

TEST(PnnTest, ScoresSumTheGaussiansOfEachClassAndAreNormalised) {
  const double e = std::exp(1.0);
  struct Case {
    const char* what;
    std::vector<std::vector<double>> stored;
    std::vector<Param> params;
    std::vector<double> x;
    std::vector<double> scores;
  } cases[] = {
      // A stored sample equal to the vector contributes exactly 1.
      {"by class counts", {{0, 1}, {10, 2}}, scoreParams(1), {10}, {std::exp(-50.0), 1}},
      {"by class counts, two in class 1", {{0, 1}, {0, 1}, {3, 2}}, scoreParams(1), {0}, {1, std::exp(-4.5)}},
      // K / M with M the number of stored samples: 2 / 3.
      {"by K over the stored samples", {{0, 1}, {0, 1}, {3, 2}}, scoreParams(0), {0}, {2 * 2.0 / 3, 2 * std::exp(-4.5) / 3}},
      {"sigma 2 divides by 4", {{0, 1}}, scoreParams(1, 2), {2}, {1 / std::sqrt(e)}},
      {"sigma 0 divides by 1e-06", {{0, 1}}, scoreParams(1, 0), {0.001}, {std::exp(-0.5 * (0.001 * 0.001) / 1e-6)}},
      {"sigma below 0 as well", {{0, 1}}, scoreParams(1, -3), {0.001}, {std::exp(-0.5 * (0.001 * 0.001) / 1e-6)}},
      // A sigma whose square underflows divides by the smallest double: the equal sample still
      // contributes 1 (0 / 0 gave NaN), a farther one 0.
      {"sigma 1e-170: the equal sample 1", {{0, 1}, {1e-100, 1}, {0, 2}}, scoreParams(1, 1e-170), {0}, {0.5, 1}},
      {"city block for 2", {{0, 0, 1}}, scoreParams(1, 1, 2), {1, 2}, {std::exp(-1.5)}},
      {"city block for 0", {{0, 0, 1}}, scoreParams(1, 1, 0), {1, 2}, {std::exp(-1.5)}},
      {"squares for 1", {{0, 0, 1}}, scoreParams(1, 1, 1), {1, 2}, {std::exp(-2.5)}},
      {"labels 1 and 3: class 2 scores 0", {{0, 1}, {0, 3}}, scoreParams(1), {0}, {1, 0, 1}},
      {"label 2.7 counts for class 2", {{0, 1}, {0, 2.7}}, scoreParams(1), {0}, {1, 1}},
      // Labels below 1 belong to no class: they neither count nor score, and take no part in K.
      {"labels 0, -1 and 0.5 score nowhere", {{0, 0}, {0, -1}, {0, 0.5}, {0, 1}}, scoreParams(1), {0}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = pnnRecall({c.x}, vectors(zkDOUBLE, c.stored), c.params);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].y, static_cast<int32_t>(c.scores.size()));
    ASSERT_EQ(r.outputs[0][0].values.size(), c.scores.size());
    for (size_t k = 0; k < c.scores.size(); ++k) EXPECT_DOUBLE_EQ(r.outputs[0][0].values[k], c.scores[k]) << k;
  }
}

// Without the class counts the scores depend on the stored samples only: the same vector scores
// alike alone and in a batch of ten, and is rejected alike.
TEST(PnnTest, AVectorScoresAlikeInEveryBatch) {
  const auto stored = vectors(zkDOUBLE, {{0, 1}, {4, 2}});
  const std::vector<std::vector<double>> alone = {{1}};
  const std::vector<std::vector<double>> batch(10, {1});
  auto one = pnnRecall(alone, stored, scoreParams(0));
  auto ten = pnnRecall(batch, stored, scoreParams(0));
  ASSERT_EQ(ten.outputs[0].size(), 10u);
  for (const Matrix& m : ten.outputs[0]) EXPECT_EQ(m.values, one.outputs[0][0].values);
  EXPECT_DOUBLE_EQ(one.outputs[0][0].values[0], std::exp(-0.5));  // 2 * e^-0.5 / 2

  const auto params = pnnParams(1, 1, 0.6);
  EXPECT_EQ(firstElements(pnnRecall(alone, stored, params).outputs[0]), std::vector<double>{1});
  EXPECT_EQ(firstElements(pnnRecall(batch, stored, params).outputs[0]), std::vector<double>(10, 1));
}

TEST(PnnTest, TheBestScoreWinsTheHigherClassOnTiesAndRejectionKeepsItsThreshold) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> stored;
    std::vector<Param> params;
    std::vector<std::vector<double>> x;
    std::vector<double> classes;
    zkType out = zkDOUBLE;
  } cases[] = {
      {"the nearest class", {{0, 1}, {5, 2}, {9, 3}}, pnnParams(), {{1}, {4.6}, {20}}, {1, 2, 3}},
      {"equal scores: the higher class", {{-1, 1}, {1, 2}}, pnnParams(), {{0}}, {2}},
      // Far from every sample each score underflows to 0: the nearest sample's class decides.
      {"all scores 0: the nearest sample's class", {{0, 1}, {1, 2}}, pnnParams(), {{-1000}, {1000}}, {1, 2}},
      {"all scores 0 by the city block", {{0, 1}, {1, 2}}, pnnParams(2), {{-3000}, {3000}}, {1, 2}},
      {"all scores 0, equally far: the higher class", {{-1000, 1}, {1000, 2}}, pnnParams(), {{0}}, {2}},
      {"all scores 0, the nearest sample of no class passed over", {{0, 0}, {5, 1}, {9, 2}}, pnnParams(), {{-1000}}, {1}},
      {"all scores 0 with the class counts", {{0, 1}, {1, 2}, {1, 2}}, pnnParams(1, 0, 1, 1, 1, 1), {{-1000}}, {1}},
      {"all scores 0 rejected", {{0, 1}, {1, 2}}, pnnParams(1, 1, 0.5), {{1000}}, {0}},
      {"a NaN feature: no sample is nearest", {{0, 1}, {1, 2}}, pnnParams(), {{NAN}}, {0}},
      {"a score equal to the threshold is accepted", {{0, 1}}, pnnParams(1, 1, 1, 1, 1, 1), {{0}}, {1}},
      {"a score below it is not", {{0, 1}}, pnnParams(1, 1, 1.0001, 1, 1, 1), {{0}}, {0}},
      {"rejection off", {{0, 1}}, pnnParams(1, 0, 5), {{0}}, {1}},
      {"no class at all: 0", {{0, 0}, {1, 0}}, pnnParams(), {{0}}, {0}},
      {"class 255 in a byte stream", {{0, 255}}, pnnParams(), {{0}}, {255}, zkBYTE},
      {"class 256 in a long stream", {{0, 256}}, pnnParams(), {{0}}, {256}, zkLONG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = pnnRecall(c.x, vectors(zkDOUBLE, c.stored), c.params, c.out);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), c.classes);
  }
  // Scores are written whatever the rejection; integer outputs truncate them.
  auto r = pnnRecall({{0}}, vectors(zkDOUBLE, {{0, 1}, {0, 1}, {0, 1}, {1, 2}}), pnnParams(1, 1, 100, 1, 2, 0), zkLONG);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 0}));  // 2 * 3 / 4 = 1.5 and 2 * e^-0.5 / 4
  // With no class, a score vector would have no element: the kernel refuses to size it.
  r = pnnRecall({{0}}, vectors(zkDOUBLE, {{0, 0}}), scoreParams(0));
  EXPECT_EQ(r.error, error("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."));
}

// Feature and stored differences in the arithmetic of their two types: a float feature against a
// long sample is a float difference, squared in float.
TEST(PnnTest, EveryTypeCombinationClassifiesAndFloatDifferencesAreSquaredInFloat) {
  const std::vector<std::vector<double>> x = {{10, 10}, {12, 14}, {100, 90}, {104, 94}, {10, 200}, {14, 204}};
  const std::vector<double> c = {1, 1, 2, 2, 3, 3};
  const std::vector<std::vector<double>> probe = {{11, 12}, {99, 99}, {20, 190}};
  for (zkType features : kTypes)
    for (zkType weights : kTypes)
      for (zkType classes : {zkBYTE, zkDOUBLE}) {
        SCOPED_TRACE(std::to_string(features) + std::to_string(weights) + std::to_string(classes));
        auto stored = classifierLib().call("_PNNTrain", {vectors(features, x), labels(zkBYTE, c)}, {out(weights)});
        ASSERT_EQ(stored.error, "");
        auto r = pnnRecall(probe, in(weights, stored.outputs[0]), pnnParams(1, 0, 1, 30), classes, features);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{1, 2, 3}));
      }
  // 16777217 - 0.5 in float is 16777216, squared 2^48 in float, not 16777216.5^2.
  auto r = pnnRecall({{0.5}}, vectors(zkLONG, {{16777217, 1}}), scoreParams(1, 1e7), zkDOUBLE, zkFLOAT);
  EXPECT_DOUBLE_EQ(r.outputs[0][0].values[0], std::exp(-0.5 * 281474976710656.0 / 1e14));
}

// Every instruction set gives the same bits, for every block shape, and the sums agree with
// those of the C library's exp.
template <class TM, class TW>
void expectScoresAlikeInEveryInstructionSet() {
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> value(0, 30);
  std::uniform_int_distribution<int> label(-1, 4);
  const size_t n = 3, stored = 70;  // past one run of stored vectors
  std::vector<std::vector<TW>> w(stored, std::vector<TW>(n + 1));
  std::vector<TW> labels;
  for (auto& row : w) {
    for (size_t e = 0; e < n; ++e) row[e] = static_cast<TW>(value(rng));
    row[n] = static_cast<TW>(label(rng));
    labels.push_back(row[n]);
  }
  std::vector<const TW*> wp;
  for (const auto& row : w) wp.push_back(row.data());
  const PnnClasses classes = pnnClasses(labels);
  for (size_t count : {1u, 5u, 33u, 70u}) {
    std::vector<std::vector<TM>> x(count, std::vector<TM>(n));
    std::vector<const TM*> xp;
    for (auto& row : x) {
      for (auto& e : row) e = static_cast<TM>(value(rng));
      xp.push_back(row.data());
    }
    for (Metric metric : {Metric::SquaredEuclid, Metric::CityBlock}) {
      std::vector<std::vector<double>> first;
      zk::testing::forEachTarget([&](const char* target) {
        std::vector<std::vector<double>> got;
        pnnScores(xp.data(), count, wp, classes, n, metric, 9.0, {false, double(stored)},
                  [&](size_t i, const double* scores) {
                    EXPECT_EQ(i, got.size());
                    got.emplace_back(scores, scores + classes.count);
                  });
        ASSERT_EQ(got.size(), count);
        if (first.empty()) first = got;
        for (size_t i = 0; i < count; ++i)
          EXPECT_EQ(std::memcmp(got[i].data(), first[i].data(), got[i].size() * sizeof(double)), 0)
              << count << " " << i << " target " << target;
      });
      for (size_t i = 0; i < count; ++i)
        for (LONG k = 0; k < classes.count; ++k) {
          double sum = 0;
          for (size_t j = 0; j < stored; ++j) {
            if (classes.indexOf[j] != k) continue;
            double d = 0;
            for (size_t e = 0; e < n; ++e) {
              const double diff = static_cast<double>(w[j][e]) - static_cast<double>(x[i][e]);
              d += metric == Metric::SquaredEuclid ? diff * diff : std::fabs(diff);
            }
            sum += std::exp(-0.5 * d / 9.0);
          }
          EXPECT_NEAR(first[i][static_cast<size_t>(k)], classes.count * sum / stored, 1e-14) << i << " " << k;
        }
    }
  }
}

TEST(PnnTest, EveryInstructionSetGivesTheSameScores) {
  expectScoresAlikeInEveryInstructionSet<double, double>();
  expectScoresAlikeInEveryInstructionSet<BYTE, LONG>();
  expectScoresAlikeInEveryInstructionSet<float, double>();
}

TEST(PnnTest, OutputObjectsAreNamedLikeTheirFeatureObjects) {
  InputPin features = vectors(zkDOUBLE, {{0}, {1}});
  features.matrices[1].name = "Probe";
  features.matrices[1].path = "C:/bilder/p.bmp";
  auto r = classifierLib().call("_PNNRecall", {features, vectors(zkDOUBLE, {{0, 1}, {1, 2}})}, {out(zkFLOAT)},
                                scoreParams(1));
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][1].name, "Probe");
  EXPECT_EQ(r.outputs[0][1].path, "C:/bilder/p.bmp");
  EXPECT_EQ(r.outputs[0][1].x, 1);
  EXPECT_EQ(r.outputs[0][1].y, 2);
  EXPECT_EQ(r.outputs[0][1].values[1], 1.0);
}

// Both recalls that read stored samples ("PNN (R)", "RNN (R)") read them alike.
TEST(PnnTest, BothRecallsRefuseStoredSamplesThatDoNotHoldOneElementMoreThanTheFeatures) {
  const std::string sizes = error("Die Größen der Stichprobenelemente passen nicht zueinander.");
  for (const auto& [fn, params] : {std::pair{"_PNNRecall", pnnParams()}, std::pair{"_RNNRecall", eakParams()}}) {
    SCOPED_TRACE(fn);
    auto call = [&](const std::vector<std::vector<double>>& x, const InputPin& stored) {
      return classifierLib().call(fn, {vectors(zkDOUBLE, x), stored}, {out(zkDOUBLE)}, params);
    };
    for (const auto& stored : {vectors(zkDOUBLE, {{1, 2}}), vectors(zkDOUBLE, {{1, 2, 3, 4}}), in(zkDOUBLE, {})}) {
      auto r = call({{1, 2}}, stored);
      EXPECT_EQ(r.error, sizes);
      EXPECT_TRUE(r.outputs[0].empty());
    }
    auto r = call({{1}}, vectors(zkDOUBLE, {{1, 2}, {1, 2, 3}}));
    EXPECT_EQ(r.error, error("Am 2.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 2. Input-Pin)."));
    InputPin named = vectors(zkDOUBLE, {{1}});
    named.streamName = "Merkmale";
    r = classifierLib().call(fn, {named, vectors(zkDOUBLE, {{1, 2}})}, {out(zkDOUBLE)}, {par(SHORT{1}), par(SHORT{0})});
    EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
    // "PNN (R)" names its stream before it reads the parameters, "RNN (R)" after.
    EXPECT_STREQ(r.streams[0].name, std::string(fn) == "_PNNRecall" ? "Merkmale" : "");
    // No feature vectors: n is 0, and no class object is made up for the empty first one the
    // kernel's check gives the stream.
    r = call({}, vectors(zkDOUBLE, {{1}}));
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.outputs[0].empty());
    ChecksOff off;
    r = call({{1, 2}, {1}}, vectors(zkDOUBLE, {{1, 2, 3}}));
    EXPECT_EQ(r.error, sizes);
    r = call({{1}}, vectors(zkDOUBLE, {{1, 2}, {1}}));
    EXPECT_EQ(r.error, sizes);
  }
}

// The recalls that keep an array per class size it by the largest stored label: a label above
// 65536 is refused before anything is sized or written, whatever its type; one at the limit is a
// class, and labels below 1 or not a number belong to none.
TEST(PnnTest, BothRecallsRefuseStoredClassesAboveTheLimit) {
  const std::string limit = error("Die Klassennummern der gespeicherten Stichproben dürfen 65536 nicht überschreiten.");
  for (const auto& [fn, params] :
       {std::pair{"_PNNRecall", scoreParams(0)}, std::pair{"_RNNRecall", [] {
                                                          auto p = eakParams();
                                                          p[4] = par(LONG{1});
                                                          return p;
                                                        }()}}) {
    SCOPED_TRACE(fn);
    auto call = [&](zkType weights, std::vector<std::vector<double>> stored) {
      return classifierLib().call(fn, {vectors(zkDOUBLE, {{0}}), vectors(weights, stored)}, {out(zkDOUBLE)}, params);
    };
    for (const auto& [type, label] : {std::pair{zkDOUBLE, 65537.0}, std::pair{zkDOUBLE, 2147483648.0},
                                      std::pair{zkDOUBLE, 1e7}, std::pair{zkDOUBLE, double(INFINITY)},
                                      std::pair{zkFLOAT, 3e9}, std::pair{zkLONG, 2147483647.0}}) {
      SCOPED_TRACE(label);
      auto r = call(type, {{0, 1}, {1, label}});
      EXPECT_EQ(r.error, limit);
      EXPECT_TRUE(r.outputs[0].empty());
    }
    auto r = call(zkDOUBLE, {{0, 1}, {1, 65536.9}, {2, NAN}, {3, -2147483649.0}});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].values.size(), 65536u);
  }
}

}  // namespace
}  // namespace classifier::testing
