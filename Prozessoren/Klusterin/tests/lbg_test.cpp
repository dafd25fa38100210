// "LBG-Clustering" through the export: the protocol trace on hand-checked fixtures with the old
// run time's random sequence, the distances, the outputs and the refusals.
#include "lbg.hpp"

#include <cmath>
#include <cstring>
#include <random>

#include "klusterin_testing.h"
#include "platform/crtrand.h"
#include "zkEveryTarget.h"
#include "zkNumberText.h"

namespace klusterin::testing {
namespace {

// The first values of the old run time's generator after seed 1.
constexpr int kRand[] = {41, 18467, 6334, 26500};

std::string f(double v) { return zk::fixedText(v); }

InputPin vectors(zkType type, const std::vector<std::vector<double>>& rows) {
  std::vector<Matrix> ms;
  for (const auto& r : rows) ms.push_back(matrix(type, 1, static_cast<int32_t>(r.size()), r));
  return in(type, ms);
}

Result cluster(const InputPin& input, const std::vector<Param>& params, zkType outType = zkDOUBLE) {
  plat::crtSrand(1);
  return klusterin().call("_KlusterinsrcFkt", {input}, {out(outType)}, params);
}

std::vector<double> codeBook(const Result& r) {
  std::vector<double> all;
  for (const Matrix& m : r.outputs[0]) {
    EXPECT_EQ((std::vector<int32_t>{m.x, m.planes}), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(m.name, "");
    all.insert(all.end(), m.values.begin(), m.values.end());
  }
  return all;
}

// Without iterations the output is the random start: r x spread x 0.2 / 32767 + the centre.
TEST(LbgTest, ARandomStartWithoutIterations) {
  const Result r = cluster(vectors(zkBYTE, {{0}, {10}, {4}}), lbgParams(0, 2, 0, 0, 2.5));
  ASSERT_EQ(r.error, "");
  const double c0 = kRand[0] * 10.0 * (0.2 / 32767) + 5, c1 = kRand[1] * 10.0 * (0.2 / 32767) + 5;
  EXPECT_EQ(r.protocol,
            "schalter 0 abstandsschalter 0; N 3, n 2, s 2.500000, l 0 length 1\n"
            "ve 0: minda 0.000000 , maxda 10.000000\n"
            "kbv[0][0] = " +
                f(c0) + " \nkbv[0][1] = " + f(c1) +
                " \n"
                "kbv[0][0] = " +
                f(c0) + " \nkbv[0][1] = " + f(c1) + " \n");
  EXPECT_EQ(codeBook(r), (std::vector<double>{c0, c1}));
}

// The random start of samples at the ends of the double range: their spread, 3.4e308, and the sum
// of two extremes of one sign pass it, and the start was infinite or not a number; it lies where
// the spread and the centre, formed in long double or halved, put it.
TEST(LbgTest, ARandomStartAtTheEndsOfTheDoubleRange) {
  Result r = cluster(vectors(zkDOUBLE, {{-1.7e308}, {1.7e308}}), lbgParams(0, 2, 0));
  ASSERT_EQ(r.error, "");
  const long double spread = 2.0L * 1.7e308;
  EXPECT_DOUBLE_EQ(codeBook(r)[0], static_cast<double>(kRand[0] * spread * (0.2 / 32767)));
  EXPECT_DOUBLE_EQ(codeBook(r)[1], static_cast<double>(kRand[1] * spread * (0.2 / 32767)));
  r = cluster(vectors(zkDOUBLE, {{1e308}, {1.7e308}}), lbgParams(0, 2, 0));
  ASSERT_EQ(r.error, "");
  EXPECT_DOUBLE_EQ(codeBook(r)[0], kRand[0] * 0.7e308 * (0.2 / 32767) + 1.35e308);
}

// Samples 5, 5, 20, 30 starting from themselves: the two equal starts make cell 1 empty, and
// it is split off the first-ranked cell 0 near that cell (spread 25, no shift by the minimum 5).
// In the second iteration both samples 5 move to the new vector and cell 0 is split off cell 1.
TEST(LbgTest, TheTraceOfTwoIterationsWithReseeding) {
  const Result r = cluster(vectors(zkDOUBLE, {{5}, {5}, {20}, {30}}), lbgParams(1, 3, 2));
  ASSERT_EQ(r.error, "");
  const double k = 0.1 / 32767;
  // The cost: the two samples 5 in the donor's cell, then 20 and 30 around 25.
  auto cost = [](double donor) {
    const double a = (5 - donor) * (5 - donor);
    return std::sqrt(((a + a) + 25) + 25);
  };
  const double seed1 = kRand[0] * 25.0 * k + 5, donor1 = kRand[1] * 25.0 * k + 5;
  const double seed2 = kRand[2] * 25.0 * k + 5, donor2 = kRand[3] * 25.0 * k + 5;
  const double cost1 = cost(donor1), cost2 = cost(donor2);
  EXPECT_EQ(r.protocol,
            "schalter 1 abstandsschalter 0; N 4, n 3, s 1.000000, l 2 length 1\n"
            "ve 0: minda 5.000000 , maxda 30.000000\n"
            "kbv[0][0] = 5.000000 \nkbv[0][1] = 5.000000 \nkbv[0][2] = 20.000000 \n"
            "Iteration 1\nKfkt = " +
                f(cost1) +
                " \n"
                "Iteration 2\nKfkt = " +
                f(cost2) +
                " \n"
                "kbv[0][0] = " +
                f(seed2) + " \nkbv[0][1] = " + f(donor2) + " \nkbv[0][2] = 25.000000 \n");
  EXPECT_EQ(codeBook(r), (std::vector<double>{seed2, donor2, 25}));
  EXPECT_EQ(seed1, 5 + 41 * 25.0 * k);  // the re-seed of iteration 1 stayed beside its donor
}

// Samples (-3, 3) and (-1, 1) form a cell whose mean (-2, 2) sums to 0: it stays as it is.
TEST(LbgTest, ACellWhoseMeanSumsToZeroIsNotTakenForEmpty) {
  const Result r = cluster(vectors(zkLONG, {{-3, 3}, {9, 10}, {11, 10}, {-1, 1}}), lbgParams(1, 3, 1));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(codeBook(r), (std::vector<double>{-2, 2, 9, 10, 11, 10}));
  EXPECT_NE(r.protocol.find("Iteration 1\nKfkt = " + f(std::sqrt((std::sqrt(2.0) + 1) + 1)) + " \n"), std::string::npos)
      << r.protocol;
}

TEST(LbgTest, DistancesAndTheFarSamples) {
  // (0, 0) is nearer to (3, 3) in Euclid's measure, nearer to (0, 5) by city blocks.
  const InputPin three = vectors(zkFLOAT, {{3, 3}, {0, 5}, {0, 0}});
  EXPECT_EQ(codeBook(cluster(three, lbgParams(1, 2, 1, 0))), (std::vector<double>{1.5, 1.5, 0, 5}));
  EXPECT_EQ(codeBook(cluster(three, lbgParams(1, 2, 1, 7))), (std::vector<double>{3, 3, 0, 2.5}));
  // A sample farther than 32767 from every vector still joins its nearest cell.
  EXPECT_EQ(codeBook(cluster(vectors(zkDOUBLE, {{0}, {100000}}), lbgParams(1, 1, 1))), (std::vector<double>{50000}));
}

TEST(LbgTest, StartsAndOutputTypes) {
  // The first n vectors; vectors beyond the samples start at 0. Outputs convert without clamping.
  const InputPin two = vectors(zkDOUBLE, {{300.7}, {-1.5}});
  EXPECT_EQ(codeBook(cluster(two, lbgParams(1, 3, 0))), (std::vector<double>{300.7, -1.5, 0}));
  EXPECT_EQ(codeBook(cluster(two, lbgParams(1, 2, 0), zkBYTE)), (std::vector<double>{44, 255}));
  EXPECT_EQ(codeBook(cluster(two, lbgParams(1, 2, 0), zkLONG)), (std::vector<double>{300, -1}));
  // Any other start leaves the code book at 0 and writes no start lines; the switch is the low 16
  // bits of the value word (65537 is 1).
  EXPECT_EQ(codeBook(cluster(two, lbgParams(5, 2, 0))), (std::vector<double>{0, 0}));
  EXPECT_EQ(codeBook(cluster(two, lbgParams(65537, 2, 0))), (std::vector<double>{300.7, -1.5}));
}

TEST(LbgTest, Refusals) {
  const InputPin two = vectors(zkBYTE, {{1, 2}, {3, 4}});
  struct Case {
    const char* what;
    InputPin input;
    std::vector<Param> params;
    std::string error;
  } cases[] = {
      {"no vectors", two, lbgParams(0, 0, 1),
       error("Der Parameter \"CB_Vektor_Count\" muss mindestens 1 sein (angegeben: 0).")},
      {"too many values", two, lbgParams(0, 32769, 1),
       error("Das Kodebuch darf 65536 Werte nicht überschreiten (angegeben: \"CB_Vektor_Count\" = 32769 Vektoren der Länge 2).")},
      {"far too many vectors", two, lbgParams(0, 2147483647, 1),
       error("Das Kodebuch darf 65536 Werte nicht überschreiten (angegeben: \"CB_Vektor_Count\" = 2147483647 Vektoren der Länge 2).")},
      {"too many iterations", two, lbgParams(0, 1, 100001),
       error("Der Parameter \"Iterations\" darf 100000 nicht überschreiten (angegeben: 100001).")},
      {"unequal lengths", vectors(zkBYTE, {{1, 2}, {3}}), lbgParams(0, 1, 1),
       error(
           "Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 1. Input-Pin).")},
      {"five parameters",
       two,
       {par(LONG{0}), par(LONG{1}), par(LONG{0}), par(1.0), par(LONG{1})},
       error("Parameter konnten nicht gelesen werden.")},
  };
  for (const Case& c : cases) {
    const Result r = cluster(c.input, c.params);
    EXPECT_EQ(r.returned, 0) << c.what;
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_EQ(r.protocol, "") << c.what;
  }
  EXPECT_EQ(cluster(vectors(zkSHORT, {{1}}), lbgParams(0, 1, 1)).error, refusal("Input", 1));
  EXPECT_EQ(cluster(two, lbgParams(0, 1, 1), zkSHORT).error, refusal("Output", 1));
}

// The distances run along the code book in vectors: every instruction set gives the bits of the
// rule written out, tails past the vectors included.
TEST(LbgTest, DistancesFollowTheRuleOnEveryTarget) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> value(-300, 300);
  const size_t length = 7;
  for (size_t n : {1, 2, 3, 8, 13, 64, 67}) {
    std::vector<double> sample(length), book(length * n);
    for (double& e : sample) e = value(rng);
    for (double& e : book) e = value(rng);
    for (bool euclid : {true, false}) {
      std::vector<double> want(n);
      for (size_t v = 0; v < n; ++v) {
        double sum = 0;
        for (size_t d = 0; d < length; ++d) {
          const double diff = sample[d] - book[d * n + v];
          sum += euclid ? diff * diff : std::fabs(diff);
        }
        want[v] = euclid ? std::sqrt(sum) : sum;
      }
      zk::testing::forEachTarget([&](const char* target) {
        std::vector<double> got(n);
        distances(euclid, sample.data(), book.data(), length, n, got.data());
        EXPECT_EQ(std::memcmp(got.data(), want.data(), n * sizeof(double)), 0) << target << " " << euclid << " " << n;
      });
    }
  }
}

}  // namespace
}  // namespace klusterin::testing
