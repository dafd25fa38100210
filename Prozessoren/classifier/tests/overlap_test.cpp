// "Ovl": the three variants against a plain reference of the measure in every element type and
// instruction set, the examples a user can check by hand, the limits of k, and the protocol line
// and output value.
#include "overlap.hpp"

#include <array>
#include <cfloat>
#include <cmath>
#include <map>
#include <random>

#include "platform/c_numbers.h"

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

// ---- the measure, against a plain one ---------------------------------------------------------

// The measure as its description reads: for every sample a list of k + 1 places filled by
// insertion from the last place, then the scores, the means, and the class means over the
// classes above 0 that samples carry. A label is its whole part, for the sample and for each of
// its neighbours alike.
template <class T>
OverlapQuality plainOverlap(const std::vector<std::vector<T>>& x, const std::vector<double>& classValues, int k,
                            bool apriori) {
  const size_t n = x.size();
  struct Place {
    double d;
    double c;
  };
  std::map<LONG, std::array<double, 4>> perClass;  // three sums and the count
  OverlapQuality q;
  for (size_t s = 0; s < n; ++s) {
    std::vector<Place> places(static_cast<size_t>(k) + 1, Place{DBL_MAX, 0});
    for (size_t t = 0; t < n; ++t) {
      if (t == s) continue;
      const double d = squaredDistance(x[t].data(), x[s].data(), x[s].size());
      size_t p = static_cast<size_t>(k);
      while (p > 0 && d < places[p - 1].d) {
        places[p] = places[p - 1];
        --p;
      }
      places[p] = {d, std::trunc(classValues[t])};
    }
    const auto c = static_cast<LONG>(std::trunc(classValues[s]));
    const double h = places[static_cast<size_t>(k) - 1].d;
    int same = 0;
    double sameD = 0, otherD = 0, signedW = 0, weights = 0;
    for (int i = 0; i < k; ++i) {
      const double w = h == 0 ? 0 : 1 - places[static_cast<size_t>(i)].d / h;
      if (places[static_cast<size_t>(i)].c == static_cast<double>(c)) {
        ++same;
        sameD += places[static_cast<size_t>(i)].d;
        signedW += w;
      } else {
        otherD += places[static_cast<size_t>(i)].d;
        signedW -= w;
      }
      weights += w;
    }
    std::array<double, 4> none{};
    std::array<double, 4>& slot = c > 0 ? perClass[c] : none;
    const double s2 = 1 - (k - same) / k;
    q.qo2 += s2;
    slot[0] += s2;
    if (otherD + sameD != 0) {
      q.qo1 += 1 - otherD / (otherD + sameD);
      slot[1] += 1 - otherD / (otherD + sameD);
    }
    if (weights != 0) {
      q.qo += (signedW / weights + 1) / 2;
      slot[2] += (signedW / weights + 1) / 2;
    }
    slot[3] += 1;
  }
  q.qo2 /= static_cast<double>(n);
  q.qo1 /= static_cast<double>(n);
  q.qo /= static_cast<double>(n);
  if (apriori && !perClass.empty()) {
    double m[3] = {0, 0, 0};
    for (const auto& [c, sums] : perClass)
      for (int v = 0; v < 3; ++v) m[v] += sums[static_cast<size_t>(v)] / sums[3];
    const auto classes = static_cast<double>(perClass.size());
    q = {m[0] / classes, m[1] / classes, m[2] / classes};
  }
  return q;
}

template <class T>
void expectOverlapMatchesPlain() {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> small(0, 4);  // few values, so that distances tie
  for (size_t n : {2u, 3u, 5u, 9u, 23u})
    for (size_t length : {1u, 3u})
      for (int32_t kParam : {1, 4, 40}) {
        std::vector<std::vector<T>> x(n, std::vector<T>(length));
        for (auto& row : x)
          for (auto& e : row) e = static_cast<T>(std::is_same_v<T, BYTE> ? small(rng) * 60 : small(rng) * 3 - 5);
        std::vector<double> classValues(n);
        for (auto& c : classValues) c = small(rng) % 4 + (rng() % 5 == 0 ? 0.5 : 0.0);
        std::vector<LONG> classes(n);
        std::vector<const T*> rows;
        for (size_t s = 0; s < n; ++s) {
          classes[s] = static_cast<LONG>(std::trunc(classValues[s]));
          rows.push_back(x[s].data());
        }
        const int k = overlapNeighbours(kParam, n);
        for (bool apriori : {false, true})
          zk::testing::forEachTarget([&](const char* target) {
            SCOPED_TRACE("n " + std::to_string(n) + " k " + std::to_string(k) + " apriori " + std::to_string(apriori) +
                         " target " + target);
            const OverlapQuality got =
                overlapQuality(rows.data(), n, length, classes.data(), k, apriori);
            const OverlapQuality want = plainOverlap(x, classValues, k, apriori);
            EXPECT_EQ(got.qo2, want.qo2);
            EXPECT_EQ(got.qo1, want.qo1);
            EXPECT_EQ(got.qo, want.qo);
          });
      }
}

// The neighbour search of the measure excludes each sample from its own list by searching one
// place more: the same values, bit for bit, as the insertion list over the other samples.
TEST(OverlapTest, TheMeasureGivesThePlainMeasuresBitsInEveryTypeAndInstructionSet) {
  expectOverlapMatchesPlain<double>();
  expectOverlapMatchesPlain<float>();
  expectOverlapMatchesPlain<LONG>();
  expectOverlapMatchesPlain<BYTE>();
}

TEST(OverlapTest, NeighboursAreAtLeastThreeAndFewerThanTheSamples) {
  EXPECT_EQ(overlapNeighbours(-5, 10), 3);
  EXPECT_EQ(overlapNeighbours(2, 10), 3);
  EXPECT_EQ(overlapNeighbours(7, 10), 7);
  EXPECT_EQ(overlapNeighbours(10, 10), 9);
  EXPECT_EQ(overlapNeighbours(3, 2), 1);
  EXPECT_LT(overlapNeighbours(3, 1), 1);
  EXPECT_LT(overlapNeighbours(3, 0), 1);
}

// ---- the export ---------------------------------------------------------------------------------

std::vector<Param> ovlParams(LONG k = 3, LONG qo = 2, SHORT apriori = 0) { return {par(k), par(qo), par(apriori)}; }

Result overlap(const std::vector<std::vector<double>>& x, const std::vector<double>& c, const std::vector<Param>& params,
               OutputPin guete = out(zkDOUBLE), zkType features = zkDOUBLE, zkType classes = zkDOUBLE) {
  return classifierLib().call("_Overlap", {vectors(features, x), labels(classes, c)}, {guete}, params);
}

TEST(OverlapTest, HandCheckedValuesInTheProtocolAndTheOutput) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> x;
    std::vector<double> c;
    std::vector<Param> params;
    std::string protocol;
  } cases[] = {
      // Three of class 1, one of class 2, k 3: the class-1 samples each find their class.
      {"every sample weighs the same", {{0}, {1}, {2}, {10}}, {1, 1, 1, 2}, ovlParams(3, 0),
       "Bis hierher Überlappungsgüte (qo''):  0.750000\r\n"},
      {"every class weighs the same", {{0}, {1}, {2}, {10}}, {1, 1, 1, 2}, ovlParams(3, 0, 1),
       "Bis hierher Überlappungsgüte (qo''):  0.500000\r\n"},
      // Rejected samples weigh as samples, but form no class of their own.
      {"class 0 forms no class", {{0}, {1}, {2}, {10}}, {1, 1, 1, 0}, ovlParams(3, 0, 1),
       "Bis hierher Überlappungsgüte (qo''):  1.000000\r\n"},
      // A label beyond the LONG range is no class, as 0: 4294967297 counted as class 1.
      {"a label beyond the LONG range is class 0", {{0}, {1}, {2}, {10}}, {1, 1, 1, 4294967297.0}, ovlParams(3, 0),
       "Bis hierher Überlappungsgüte (qo''):  0.750000\r\n"},
      // A class number that no sample carries forms no class either.
      {"class 2 carried by none", {{0}, {1}, {2}, {10}}, {1, 1, 1, 3}, ovlParams(3, 0, 1),
       "Bis hierher Überlappungsgüte (qo''):  0.500000\r\n"},
      // Two samples: k 1, every weight 0; qo' counts a pair at distance 0 as no score.
      {"two samples, qo", {{0}, {1}}, {1, 1}, ovlParams(), "Bis hierher Überlappungsgüte (qo):  0.000000\r\n"},
      {"two samples, qo'", {{0}, {1}}, {1, 1}, ovlParams(3, 1), "Bis hierher Überlappungsgüte (qo'):  1.000000\r\n"},
      {"two samples at one place, qo'", {{4}, {4}}, {1, 1}, ovlParams(3, 1),
       "Bis hierher Überlappungsgüte (qo'):  0.000000\r\n"},
      // Samples 0, 1, 3 of one class; 0's neighbours lie at 1 and 9: weights 8/9 and 0.
      {"qo 5 reports qo", {{0}, {1}, {3}}, {1, 1, 1}, ovlParams(3, 5), "Bis hierher Überlappungsgüte (qo):  1.000000\r\n"},
      // A label counts by its whole part on both sides: 1.5, 1.5 and 1.7 are one class, 2.5 another.
      {"fractional labels of one class", {{0}, {1}, {2}}, {1.5, 1.5, 1.7}, ovlParams(3, 0),
       "Bis hierher Überlappungsgüte (qo''):  1.000000\r\n"},
      {"fractional labels of two classes", {{0}, {1}, {2}, {9}}, {1.5, 1.5, 1.7, 2.5}, ovlParams(3, 0, 1),
       "Bis hierher Überlappungsgüte (qo''):  0.500000\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = overlap(c.x, c.c, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.protocol, c.protocol);
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].x, 1);
    EXPECT_EQ(plat::formatC("%f", r.outputs[0][0].values[0]), c.protocol.substr(c.protocol.size() - 10, 8));
  }
  auto r = overlap({{0}, {1}, {2}, {10}}, {1, 1, 1, 2}, ovlParams(3, 0), unconnectedOut(zkDOUBLE), zkBYTE, zkLONG);
  EXPECT_EQ(r.protocol, "Bis hierher Überlappungsgüte (qo''):  0.750000\r\n");
  EXPECT_TRUE(r.outputs[0].empty());
}

// Features near the ends of the double range, whose squared distances pass it, give the measure of
// the same set at a small scale: their neighbours stood at infinity and read as class 0, so one
// class gave qo'' 0 and qo' NaN.
TEST(OverlapTest, FeaturesNearTheEndsOfTheDoubleRangeGiveTheMeasureOfTheSetScaledDown) {
  struct Case {
    std::vector<std::vector<double>> far, near;
    std::vector<double> classes;
  } cases[] = {
      {{{0}, {1e200}, {2e200}, {3e200}}, {{0}, {1}, {2}, {3}}, {1, 1, 1, 1}},
      {{{0}, {1e200}, {2e200}, {10e200}}, {{0}, {1}, {2}, {10}}, {1, 1, 1, 2}},
      {{{-1.7e308}, {-1.6e308}, {1.6e308}, {1.7e308}, {0}}, {{-17}, {-16}, {16}, {17}, {0}}, {1, 1, 2, 2, 1}},
  };
  for (const Case& c : cases)
    for (const LONG qo : {0, 1, 2})
      for (const SHORT apriori : {SHORT{0}, SHORT{1}}) {
        SCOPED_TRACE(::testing::Message() << c.far[1][0] << " qo " << qo << " apriori " << apriori);
        const auto far = overlap(c.far, c.classes, ovlParams(3, qo, apriori));
        ASSERT_EQ(far.error, "");
        EXPECT_EQ(far.protocol, overlap(c.near, c.classes, ovlParams(3, qo, apriori)).protocol);
      }
  // An infinite feature has no distance to measure: it is refused as NaN is.
  for (const double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    const auto r = overlap({{0}, {1}, {bad}}, {1, 1, 1}, ovlParams(3, 1));
    EXPECT_EQ(r.error, error("Die Merkmale am 1. Input-Pin müssen endliche Zahlen sein."));
    EXPECT_EQ(r.protocol, "");
  }
}

TEST(OverlapTest, TooFewSamplesOrUnreadableInputsAreRefusedBeforeAnyOutput) {
  const std::string tooFew = error("An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an.");
  auto r = overlap({{1, 2}}, {1}, ovlParams());
  EXPECT_EQ(r.error, tooFew);
  EXPECT_EQ(r.protocol, "");
  EXPECT_TRUE(r.outputs[0].empty());
  r = overlap({{1}, {2}}, {1}, ovlParams());
  EXPECT_EQ(r.error, error("Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. Input-Pin)."));
  {
    ChecksOff off;
    r = overlap({}, {}, ovlParams());
    EXPECT_EQ(r.error, tooFew);
    r = overlap({{1, 2}, {1}, {2, 2}}, {1, 1, 2}, ovlParams());
    EXPECT_EQ(r.error, error("Die Größen der Stichprobenelemente passen nicht zueinander."));
    r = overlap({{1}, {2}, {3}}, {1, 2}, ovlParams());
    EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
    EXPECT_TRUE(r.outputs[0].empty());
  }
  const auto one = vectors(zkDOUBLE, {{1}, {2}});
  auto shortPin = one;
  shortPin.type = zkSHORT;
  r = classifierLib().call("_Overlap", {shortPin, shortPin}, {out(zkSHORT)}, ovlParams());
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = classifierLib().call("_Overlap", {one, shortPin}, {out(zkSHORT)}, ovlParams());
  EXPECT_EQ(r.error, refusal("Input", 2));
  r = classifierLib().call("_Overlap", {one, one}, {unconnectedOut(zkFLOAT)}, ovlParams());
  EXPECT_EQ(r.error, refusal("Output", 1));
}

}  // namespace
}  // namespace classifier::testing

