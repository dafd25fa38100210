// "kNN (R)": the nearest stored samples in every instruction set against a plain search, the
// decision with k = 1 and with votes, rejection, and the sizes it refuses, through the export.
#include "knn.hpp"

#include <cfloat>
#include <cmath>
#include <random>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

const double kInf = HUGE_VAL;

// ---- the search, against a plain one --------------------------------------------------------

template <class TB, class TS, FloatSquare Square>
double plainDistance(const TB* x, const TS* w, size_t n, Metric metric) {
  double sum = 0;
  for (size_t e = 0; e < n; ++e) {
    double term;
    if constexpr (std::is_integral_v<TB> && std::is_integral_v<TS>) {
      const double d = static_cast<double>(static_cast<int64_t>(w[e]) - static_cast<int64_t>(x[e]));
      term = metric == Metric::SquaredEuclid ? d * d : std::fabs(d);
    } else if constexpr (std::is_same_v<TB, double> || std::is_same_v<TS, double>) {
      const double d = static_cast<double>(w[e]) - static_cast<double>(x[e]);
      term = metric == Metric::SquaredEuclid ? d * d : std::fabs(d);
    } else {
      const float d = static_cast<float>(w[e]) - static_cast<float>(x[e]);
      const double wide = d;
      term = metric == Metric::CityBlock ? std::fabs(wide) : Square == FloatSquare::InFloat ? static_cast<double>(d * d) : wide * wide;
    }
    sum += term;
  }
  return sum;
}

// The k nearest by the insertion of k + 1 places, as a single vector would be searched.
template <class TB, class TS, FloatSquare Square>
std::vector<Neighbour> plainNearest(const TB* x, const std::vector<const TS*>& stored, size_t n, Metric metric, int k) {
  std::vector<Neighbour> places(static_cast<size_t>(k) + 1, Neighbour{DBL_MAX, -1});
  for (size_t j = 0; j < stored.size(); ++j) {
    const double d = plainDistance<TB, TS, Square>(x, stored[j], n, metric);
    size_t p = static_cast<size_t>(k);
    while (p > 0 && d < places[p - 1].distance) {
      places[p] = places[p - 1];
      --p;
    }
    places[p] = {d, static_cast<LONG>(j)};
  }
  places.resize(std::min(static_cast<size_t>(k), stored.size()));
  return places;
}

template <class T>
std::vector<std::vector<T>> randomVectors(size_t count, size_t n, std::mt19937& rng) {
  std::uniform_int_distribution<int> small(0, 12);  // few values, so that distances tie
  std::uniform_real_distribution<double> wide(-1000, 1000);
  std::vector<std::vector<T>> v(count, std::vector<T>(n));
  for (auto& row : v)
    for (auto& e : row) {
      if constexpr (std::is_integral_v<T>)
        e = static_cast<T>(std::is_same_v<T, BYTE> ? small(rng) * 20 : small(rng) * 1000 - 6000);
      else
        e = static_cast<T>(rng() % 3 == 0 ? small(rng) : wide(rng));
    }
  return v;
}

template <class TB, class TS, FloatSquare Square>
void expectSearchMatchesPlain(size_t stored = 23, std::vector<int> ks = {1, 3, 50},
                              std::vector<size_t> queryCounts = {1, 3, 8, 9, 17, 40, 70}) {
  std::mt19937 rng(7);
  for (size_t n : {0u, 1u, 5u, 16u})
    for (size_t queries : queryCounts)
      for (int k : ks) {
        const auto x = randomVectors<TB>(queries, n, rng);
        const auto w = randomVectors<TS>(stored, n, rng);
        std::vector<const TB*> xp;
        std::vector<const TS*> wp;
        for (const auto& r : x) xp.push_back(r.data());
        for (const auto& r : w) wp.push_back(r.data());
        for (Metric metric : {Metric::SquaredEuclid, Metric::CityBlock})
          zk::testing::forEachTarget([&](const char* target) {
            SCOPED_TRACE("n " + std::to_string(n) + " queries " + std::to_string(queries) + " k " + std::to_string(k) +
                         " target " + target + " metric " +
                         std::to_string(static_cast<int>(metric)));
            size_t seen = 0;
            nearestNeighbours<TB, TS, Square>(
                xp.data(), xp.size(), wp.data(), wp.size(), n, metric, k, DBL_MAX, BeyondRange::LeaveEmpty,
                [&](size_t i, const Neighbour* places, int count) {
                  ASSERT_EQ(i, seen++);
                  const auto want = plainNearest<TB, TS, Square>(xp[i], wp, n, metric, k);
                  ASSERT_EQ(static_cast<size_t>(count), want.size());
                  for (int p = 0; p < count; ++p) {
                    EXPECT_EQ(places[p].position, want[static_cast<size_t>(p)].position) << i << " " << p;
                    EXPECT_EQ(std::memcmp(&places[p].distance, &want[static_cast<size_t>(p)].distance, sizeof(double)), 0)
                        << places[p].distance << " " << want[static_cast<size_t>(p)].distance;
                  }
                });
            EXPECT_EQ(seen, queries);
          });
      }
}

// Every lane forms its sums in the order of a single vector: the same bits in every instruction
// set, for each rule of the element types.
TEST(KnnTest, TheSearchGivesThePlainSearchsBitsInEveryInstructionSet) {
  expectSearchMatchesPlain<double, double, FloatSquare::InFloat>();
  expectSearchMatchesPlain<float, float, FloatSquare::InFloat>();
  expectSearchMatchesPlain<float, float, FloatSquare::InDouble>();
  expectSearchMatchesPlain<BYTE, BYTE, FloatSquare::InFloat>();
  expectSearchMatchesPlain<LONG, BYTE, FloatSquare::InFloat>();
  expectSearchMatchesPlain<LONG, float, FloatSquare::InFloat>();
  expectSearchMatchesPlain<double, LONG, FloatSquare::InFloat>();
  expectSearchMatchesPlain<double, double, FloatSquare::InFloat>(1100, {1100}, {9});  // many places
}

// ---- the export ---------------------------------------------------------------------------

Result recall(const std::vector<std::vector<double>>& x, const InputPin& stored, zkType classes,
              const std::vector<Param>& params, zkType features = zkDOUBLE) {
  return classifierLib().call("_kNNRecall", {vectors(features, x), stored}, {out(classes)}, params);
}

TEST(KnnTest, TheDecisionTakesTheNearestLabelOrTheMostVotes) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> stored;
    std::vector<Param> params;
    std::vector<std::vector<double>> x;
    std::vector<double> classes;
    zkType out = zkDOUBLE;
  } cases[] = {
      {"k 1: the nearest label as it is", {{0, 2.7}, {5, 1}}, knnParams(1), {{1}, {4}}, {2.7, 1}},
      {"k 1: truncated in a long stream", {{0, 2.7}, {5, 1}}, knnParams(1), {{1}}, {2}, zkLONG},
      {"k 0 and below count as 1", {{0, 2}, {1, 3}, {1.2, 3}}, knnParams(0), {{0.1}}, {2}},
      {"k -3", {{0, 2}, {1, 3}, {1.2, 3}}, knnParams(-3), {{0.1}}, {2}},
      {"equal distances: the first stored sample", {{-1, 4}, {1, 5}}, knnParams(1), {{0}}, {4}},
      {"k 3: the majority", {{0, 2}, {1, 3}, {1.2, 3}, {9, 1}}, knnParams(3), {{0.1}}, {3}},
      {"k 4: a tie to the higher class", {{0, 1}, {1, 3}, {2, 1}, {3, 3}, {9, 2}}, knnParams(4), {{1.5}}, {3}},
      {"k 3: labels 2.7 vote for class 2", {{0, 2.7}, {1, 2.2}, {2, 3}}, knnParams(3), {{0}}, {2}},
      // A stored label 0 has no counter: it does not vote (nor at the counter before class 1).
      {"k 3: rejected samples do not vote", {{0, 0}, {1, 0}, {2, 2}}, knnParams(3), {{0}}, {2}},
      {"k 2: no vote at all gives 0", {{0, 0}, {1, 0}, {2, 2}}, knnParams(2), {{0}}, {0}},
      // Fewer samples than k: the places no sample reaches do not vote either.
      {"k 5 over two samples", {{0, 1}, {1, 1}}, knnParams(5), {{0}}, {1}},
      {"a winning class above 255 in a long stream", {{0, 300}, {1, 300}, {2, 1}}, knnParams(3), {{0}}, {300}, zkLONG},
      {"k 1 and label 0", {{0, 0}, {5, 1}}, knnParams(1), {{1}}, {0}},
      // A label at or beyond 2^31 is no class number: it votes for nothing and leaves the class
      // maximum to the others, wherever it stands among the stored samples.
      {"k 3: an infinite label stored last", {{0, 1}, {1, 1}, {2, 2}, {9, kInf}}, knnParams(3), {{0}}, {1}},
      {"k 3: a label of 3e9", {{0, 1}, {1, 1}, {2, 2}, {9, 3e9}}, knnParams(3), {{0}}, {1}},
      {"k 3: a label of 2^32 + 1", {{0, 2}, {1, 2}, {2, 4294967297.0}}, knnParams(3), {{0}}, {2}},
      {"k 2: only labels beyond classes near", {{0, kInf}, {1, 3e9}, {9, 1}}, knnParams(2), {{0}}, {0}},
      {"k 3: the largest class below 2^31", {{0, 2147483647.0}, {1, 2147483647.0}, {2, 1}}, knnParams(3), {{0}},
       {2147483647.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = recall(c.x, vectors(zkDOUBLE, c.stored), c.out, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), c.classes);
  }
  // Two LONG inputs: the square of 46341 leaves 32 bits; it must not wrap to a distance below 100.
  auto r = recall({{0}}, vectors(zkLONG, {{46341, 1}, {10, 2}}), zkDOUBLE, knnParams(1, 1, 0), zkLONG);
  EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{2});
}

TEST(KnnTest, TheNearestSampleAloneDecidesTheRejection) {
  const std::vector<std::vector<double>> stored = {{0, 0, 1}, {10, 0, 2}, {11, 0, 2}};
  struct Case {
    const char* what;
    std::vector<Param> params;
    std::vector<std::vector<double>> x;
    std::vector<double> classes;
  } cases[] = {
      // Squares: (0, 101) lies 10201 from (0, 0), beyond the default bound 10000; (0, 100) on it.
      {"the default bound on squares", knnParams(1), {{0, 100}, {0, 101}}, {1, 0}},
      {"no rejection", knnParams(1, 1, 0), {{0, 1000}}, {1}},
      {"k 3 rejected by the nearest alone", knnParams(3, 1, 1, 1, 4), {{5, 0}, {2, 0}}, {0, 2}},
      // (6, 3) to (0, 0), (10, 0): squares 45, 25; city blocks 9, 7.
      {"city block for 2", knnParams(1, 2, 1, 1, 7), {{6, 3}, {6, 3.5}}, {2, 0}},
      {"squares for 1", knnParams(1, 1, 1, 1, 25), {{6, 3}}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = recall(c.x, vectors(zkDOUBLE, stored), zkDOUBLE, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), c.classes);
  }
}

// Training then recall on representative type combinations.
TEST(KnnTest, TrainingThenRecallClassifiesInEveryTypeCombination) {
  const std::vector<std::vector<double>> x = {{10, 10}, {12, 14}, {100, 90}, {104, 94}, {10, 200}, {14, 204}};
  const std::vector<double> c = {1, 1, 2, 2, 3, 3};
  const std::vector<std::vector<double>> probe = {{11, 12}, {99, 99}, {20, 190}, {60, 60}, {250, 250}};
  struct Types {
    zkType features, classes, weights, out;
    std::vector<double> want;
  } types[] = {
      {zkDOUBLE, zkDOUBLE, zkDOUBLE, zkDOUBLE, {1, 2, 3, 2, 0}},
      {zkBYTE, zkBYTE, zkBYTE, zkBYTE, {1, 2, 3, 2, 0}},
      {zkFLOAT, zkLONG, zkFLOAT, zkLONG, {1, 2, 3, 2, 0}},
  };
  for (const Types& t : types) {
    SCOPED_TRACE(t.features);
    auto stored = classifierLib().call("_kNNTrain", {vectors(t.features, x), labels(t.classes, c)}, {out(t.weights)});
    ASSERT_EQ(stored.error, "");
    for (LONG k : {1, 3}) {
      auto r = recall(probe, in(t.weights, stored.outputs[0]), t.out, knnParams(k, 1, 1, 1, 4000), t.features);
      ASSERT_EQ(r.error, "");
      EXPECT_EQ(firstElements(r.outputs[0]), t.want) << k;
    }
  }
}

TEST(KnnTest, StoredSamplesMustHoldOneElementMoreThanTheFeatures) {
  const std::string sizes = error("Die Größen der Stichprobenelemente passen nicht zueinander.");
  auto r = recall({{1, 2}}, vectors(zkDOUBLE, {{1, 2}}), zkDOUBLE, knnParams());
  EXPECT_EQ(r.error, sizes);
  EXPECT_TRUE(r.outputs[0].empty());
  r = recall({{1, 2}}, in(zkDOUBLE, {}), zkDOUBLE, knnParams());
  EXPECT_EQ(r.error, sizes);
  // A stored sample of one pixel with n + 1 planes reads as the same elements.
  r = recall({{1, 2}}, in(matrix(zkDOUBLE, 1, 1, {1, 2, 7}, 3)), zkDOUBLE, knnParams());
  EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{7}));
  // No feature vectors: n is 0, so only stored vectors of one element fit.
  r = recall({}, vectors(zkDOUBLE, {{4}}), zkDOUBLE, knnParams());
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
  r = recall({{1}}, vectors(zkDOUBLE, {{1, 2}, {1, 2, 3}}), zkDOUBLE, knnParams());
  EXPECT_EQ(r.error, error("Am 2.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 2. Input-Pin)."));
  {
    ChecksOff off;
    r = recall({{1}}, vectors(zkDOUBLE, {{1, 2}, {1}}), zkDOUBLE, knnParams());
    EXPECT_EQ(r.error, sizes);
    r = recall({{1, 2}, {1}}, vectors(zkDOUBLE, {{1, 2, 3}}), zkDOUBLE, knnParams());
    EXPECT_EQ(r.error, sizes);
  }
}

}  // namespace
}  // namespace classifier::testing
