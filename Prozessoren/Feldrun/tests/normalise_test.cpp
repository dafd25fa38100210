// "Normalisierer (T)" and "Normalisierer (R)" through their compute exports: the examples, the
// MinMax stream, and the arithmetic by element type.
#include <climits>
#include <cmath>

#include "feldrun_testing.h"

namespace feldrun::testing {
namespace {

// Feature vectors of one feature each, one per value.
std::vector<Matrix> oneFeature(zkType type, const std::vector<double>& values) {
  std::vector<Matrix> v;
  for (double x : values) v.push_back(matrix(type, 1, 1, {x}));
  return v;
}

std::vector<double> flat(const std::vector<Matrix>& ms) {
  std::vector<double> v;
  for (const Matrix& m : ms) v.insert(v.end(), m.values.begin(), m.values.end());
  return v;
}

TEST(NormaliseTest, TrainingExamples) {
  struct Case {
    const char* what;
    zkType in, out, minmax;
    std::vector<double> values, normalised, maxMin;
  } cases[] = {
      {"2, 4, 6", zkDOUBLE, zkDOUBLE, zkDOUBLE, {2, 4, 6}, {0, 0.5, 1}, {6, 2}},
      {"all negative: the maximum is 0", zkDOUBLE, zkDOUBLE, zkDOUBLE, {-4, -2}, {0, 0.5}, {0, -4}},
      {"one positive value", zkDOUBLE, zkDOUBLE, zkDOUBLE, {5, 5}, {1, 1}, {5, 5}},
      {"all 0", zkDOUBLE, zkDOUBLE, zkDOUBLE, {0, 0}, {0, 0}, {0, 0}},
      {"one negative value", zkDOUBLE, zkDOUBLE, zkDOUBLE, {-3, -3}, {0, 0}, {0, -3}},
      {"BYTE features scaled in double", zkBYTE, zkDOUBLE, zkDOUBLE, {0, 100, 200}, {0, 0.5, 1}, {200, 0}},
      {"BYTE features with BYTE extremes, in double", zkBYTE, zkDOUBLE, zkBYTE, {0, 100, 200}, {0, 0.5, 1}, {200, 0}},
      {"long features with long extremes, in double", zkLONG, zkFLOAT, zkLONG, {3, 4, 7}, {0, 0.25, 1}, {7, 3}},
      {"truncated into long", zkDOUBLE, zkLONG, zkDOUBLE, {2, 4, 6}, {0, 0, 1}, {6, 2}},
      {"truncated into BYTE", zkDOUBLE, zkBYTE, zkDOUBLE, {2, 4, 6}, {0, 0, 1}, {6, 2}},
      {"whole double extremes in BYTE", zkDOUBLE, zkDOUBLE, zkBYTE, {200, 0.5, 0}, {1, 0.5 / 200, 0}, {200, 0}},
      {"whole double extremes in long", zkDOUBLE, zkDOUBLE, zkLONG, {-3, 1, 0.5}, {0, 1, 3.5 / 4}, {1, -3}},
      {"long values far apart", zkLONG, zkDOUBLE, zkLONG, {INT32_MIN, 0, INT32_MAX}, {0, 2147483648.0 / 4294967295.0, 1},
       {INT32_MAX, INT32_MIN}},
      {"float in double precision", zkFLOAT, zkDOUBLE, zkFLOAT, {1, 2, 4}, {0, 1.0 / 3.0, 1}, {4, 1}},
      // Extremes further apart than the largest double: 3.4e308 between them made the maximum NaN
      // (0 in a BYTE output) and every other value 0.
      {"extremes at the ends of the double range", zkDOUBLE, zkDOUBLE, zkDOUBLE, {1.7e308, 0, -1.7e308}, {1, 0.5, 0},
       {1.7e308, -1.7e308}},
      {"extremes at the ends of the double range, into BYTE", zkDOUBLE, zkBYTE, zkDOUBLE, {1.7e308, -1.7e308}, {1, 0},
       {1.7e308, -1.7e308}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = feldrun().call("_NormaliseTrain", {in(c.in, oneFeature(c.in, c.values))}, {out(c.out), out(c.minmax)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(flat(r.outputs[0]), c.normalised);
    EXPECT_EQ(flat(r.outputs[1]), c.maxMin);
  }
}

// An integer MinMax stream takes the extremes truncated toward zero with their low bits (300.7 as
// the BYTE 44, -3.9 as the LONG -3, an infinity as 0), with one warning for the call naming the
// first whose whole part it does not hold; the training's own output is scaled by the extremes as
// gathered all the same. A float stream refuses, naming the pin before any matrix is written, an
// extreme that would become an infinity.
TEST(NormaliseTest, TrainingStoresTheExtremesAsTheMinMaxTypeKeepsThem) {
  const auto wrapped = [](const char* value, const char* written) {
    return std::string("Der 2. Output-Pin (\"MinMax\") kann den Wert ") + value +
           " in seinem Datentyp nicht aufnehmen; er wird als " + written + " geschrieben.";
  };
  const struct {
    zkType in, minmax;
    std::vector<double> values, maxMin;
    std::string warning;
  } cases[] = {
      {zkDOUBLE, zkBYTE, {300.7, 0.5}, {44, 0}, wrapped("300.7", "44")},
      {zkDOUBLE, zkBYTE, {-1, 2}, {2, 255}, wrapped("-1", "255")},
      {zkDOUBLE, zkBYTE, {300.7, -1}, {44, 255}, wrapped("300.7", "44")},
      {zkLONG, zkBYTE, {256, 3}, {0, 3}, wrapped("256", "0")},
      {zkDOUBLE, zkLONG, {3e9, 1}, {-1294967296.0, 1}, wrapped("3000000000", "-1294967296")},
      {zkDOUBLE, zkLONG, {-2147483649.0, 1}, {1, 2147483647}, wrapped("-2147483649", "2147483647")},
      {zkDOUBLE, zkLONG, {INFINITY, 1}, {0, 1}, wrapped("inf", "0")},
      {zkDOUBLE, zkLONG, {0.5, 1.5, 2.5}, {2, 0}, ""},
      {zkDOUBLE, zkLONG, {-3.9, 1}, {1, -3}, ""},
      {zkDOUBLE, zkBYTE, {200.7, 0.5}, {200, 0}, ""},
      {zkDOUBLE, zkBYTE, {255.9, 0}, {255, 0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const auto r = feldrun().call("_NormaliseTrain", {in(c.in, oneFeature(c.in, c.values))}, {out(zkDOUBLE), out(c.minmax)});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(flat(r.outputs[1]), c.maxMin);
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_EQ(r.warningCount, c.warning.empty() ? 0 : 1);
    EXPECT_EQ(r.outputs[0].size(), c.values.size());
  }
  const auto r = feldrun().call("_NormaliseTrain", {in(zkDOUBLE, oneFeature(zkDOUBLE, {1e39, 1}))},
                                {out(zkDOUBLE), out(zkFLOAT)});
  EXPECT_EQ(r.error, procError("Der 2. Output-Pin (\"MinMax\") kann den Wert 1e+39 in seinem Datentyp nicht aufnehmen."));
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_TRUE(r.outputs[1].empty());
}

// The training's output for a vector is what the recall gives for it with the MinMax stream the
// training writes; with that output unconnected, with the stream as double.
TEST(NormaliseTest, TrainingScalesAsTheRecallDoesWithItsStream) {
  const std::vector<double> values = {0, 100, 200, 37, 255, 3};
  for (zkType features : {zkBYTE, zkLONG})
    for (zkType output : {zkFLOAT, zkDOUBLE})
      for (zkType minmax : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE}) {
        SCOPED_TRACE(::testing::Message() << "features " << features << ", output " << output << ", MinMax " << minmax);
        // Two features per vector: the second holds only its extremes' difference apart.
        std::vector<Matrix> vectors;
        for (size_t k = 0; k < values.size(); ++k) vectors.push_back(matrix(features, 1, 1, {values[k], 10.0 + static_cast<double>(k % 2)}, 2));
        const auto train = feldrun().call("_NormaliseTrain", {in(features, vectors)}, {out(output), out(minmax)});
        ASSERT_EQ(train.error, "");
        const auto recall = feldrun().call("_NormaliseRecall", {in(features, vectors), in(minmax, train.outputs[1])}, {out(output)});
        ASSERT_EQ(recall.error, "");
        EXPECT_EQ(flat(train.outputs[0]), flat(recall.outputs[0]));
        if (minmax != zkDOUBLE) continue;
        const auto alone = feldrun().call("_NormaliseTrain", {in(features, vectors)}, {out(output), unconnectedOut(minmax)});
        ASSERT_EQ(alone.error, "");
        EXPECT_EQ(flat(alone.outputs[0]), flat(recall.outputs[0])) << "MinMax unconnected";
        for (zkType other : {zkBYTE, zkLONG, zkFLOAT}) {
          const auto unconnected = feldrun().call("_NormaliseTrain", {in(features, vectors)}, {out(output), unconnectedOut(other)});
          EXPECT_EQ(flat(unconnected.outputs[0]), flat(recall.outputs[0])) << "MinMax unconnected, of type " << other;
        }
      }
}

// The training scales by the extremes as it gathered them, whatever the MinMax stream's type
// rounds them to: LONG features 16777217 ... 16777221, whose extremes a float stream holds as
// 16777216 and 16777220, gave 0.25, 0.5, 0.75, 1 and 1.25.
TEST(NormaliseTest, TrainingScalesByTheExtremesAsGatheredIntoZeroToOne) {
  std::vector<Matrix> vectors;
  for (double v = 16777217; v <= 16777221; ++v) vectors.push_back(matrix(zkLONG, 1, 1, {v}));
  for (zkType minmax : {zkFLOAT, zkDOUBLE}) {
    const auto r = feldrun().call("_NormaliseTrain", {in(zkLONG, vectors)}, {out(zkDOUBLE), out(minmax)});
    ASSERT_EQ(r.error, "") << minmax;
    EXPECT_EQ(flat(r.outputs[0]), (std::vector<double>{0, 0.25, 0.5, 0.75, 1})) << minmax;
  }
  const auto r = feldrun().call("_NormaliseTrain", {in(zkLONG, vectors)}, {out(zkDOUBLE), out(zkFLOAT)});
  EXPECT_EQ(flat(r.outputs[1]), (std::vector<double>{16777220, 16777216}));
}

TEST(NormaliseTest, TheMinMaxStreamAndTheOutputVectors) {
  Matrix a = named(counting(zkDOUBLE, 3, 2), "a");
  a.path = "C:\\a.nif";
  InputPin features = in(zkDOUBLE, {a, named(counting(zkDOUBLE, 3, 2, 1, 10), "b")});
  features.streamName = "Merkmale";
  const auto r = feldrun().call("_NormaliseTrain", {features}, {out(zkDOUBLE), out(zkFLOAT)});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[1].size(), 2u);
  EXPECT_EQ(r.outputs[1][0].name, "Extremwertvektor: Maximum");
  EXPECT_EQ(r.outputs[1][1].name, "Extremwertvektor: Minimum");
  for (const Matrix& m : r.outputs[1]) {
    EXPECT_EQ((std::vector<int32_t>{m.x, m.y, m.planes}), (std::vector<int32_t>{1, 1, 6}));
    EXPECT_EQ(m.userdef.Count(), 0u);
  }
  EXPECT_EQ(r.outputs[1][0].values, (std::vector<double>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(r.outputs[1][1].values, (std::vector<double>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(std::string(r.streams[1].name), "");
  EXPECT_EQ(std::string(r.streams[0].name), "Merkmale");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ((std::vector<int32_t>{r.outputs[0][0].x, r.outputs[0][0].y, r.outputs[0][0].planes}), (std::vector<int32_t>{1, 1, 6}));
  EXPECT_EQ(r.outputs[0][0].path, "C:\\a.nif");
  EXPECT_EQ(r.outputs[0][1].name, "b");
  EXPECT_EQ(r.outputs[0][1].values, std::vector<double>(6, 1.0));
  // Without the MinMax output nothing else changes.
  const auto alone = feldrun().call("_NormaliseTrain", {features}, {out(zkDOUBLE), unconnectedOut(zkDOUBLE)});
  EXPECT_EQ(flat(alone.outputs[0]), flat(r.outputs[0]));
}

TEST(NormaliseTest, TrainingOnAnEmptyStream) {
  auto r = feldrun().call("_NormaliseTrain", {in(zkDOUBLE, {})}, {out(zkDOUBLE), unconnectedOut(zkDOUBLE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
  r = feldrun().call("_NormaliseTrain", {in(zkDOUBLE, {})}, {out(zkDOUBLE), out(zkDOUBLE)});
  EXPECT_EQ(r.error, procError("Am 1. Input-Pin liegen keine Matrizen an. Es werden Merkmalsvektoren erwartet."));
  EXPECT_TRUE(r.outputs[1].empty());
}

// Extreme values as the training writes them: matrix 0 the maxima, matrix 1 the minima.
InputPin extremes(zkType type, const std::vector<double>& maxima, const std::vector<double>& minima, size_t extra = 0) {
  const auto n = static_cast<int32_t>(maxima.size());
  std::vector<Matrix> ms = {matrix(type, 1, 1, maxima, n), matrix(type, 1, 1, minima, n)};
  for (size_t k = 0; k < extra; ++k) ms.push_back(matrix(type, 1, 1, minima, n));
  return in(type, ms);
}

TEST(NormaliseTest, RecallExamples) {
  struct Case {
    const char* what;
    zkType features, minmax, out;
    std::vector<double> mx, mn, values, scaled;
  } cases[] = {
      {"10 to 20", zkDOUBLE, zkDOUBLE, zkDOUBLE, {20}, {10}, {15, 20, 30, 5}, {0.5, 1, 2, -0.5}},
      {"one value 4", zkDOUBLE, zkDOUBLE, zkDOUBLE, {4}, {4}, {10}, {2.5}},
      {"one value 0", zkDOUBLE, zkDOUBLE, zkLONG, {0}, {0}, {-7.9}, {-7}},
      {"into BYTE", zkDOUBLE, zkDOUBLE, zkBYTE, {1}, {0}, {0.5, 1.0, 2.7, -0.5, -1.5, 256.2}, {0, 1, 2, 0, 255, 0}},
      {"integers throughout, in double", zkBYTE, zkBYTE, zkDOUBLE, {20}, {10}, {15, 20, 30, 5, 0}, {0.5, 1, 2, -0.5, -1}},
      {"integer features, floating extremes", zkLONG, zkFLOAT, zkDOUBLE, {20}, {10}, {15}, {0.5}},
      {"floating features, integer extremes", zkFLOAT, zkLONG, zkDOUBLE, {20}, {10}, {15.5}, {0.55}},
      {"long extremes far apart", zkLONG, zkLONG, zkLONG, {INT32_MAX}, {INT32_MIN}, {INT32_MAX, INT32_MIN}, {1, 0}},
      {"extremes at the ends of the double range", zkDOUBLE, zkDOUBLE, zkDOUBLE, {1.7e308}, {-1.7e308},
       {1.7e308, 0, -1.7e308}, {1, 0.5, 0}},
      {"values beyond extremes, further from them than the largest double", zkDOUBLE, zkDOUBLE, zkDOUBLE, {-1e308},
       {-1.5e308}, {1.7e308, -1.7e308}, {6.4, -0.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = feldrun().call("_NormaliseRecall", {in(c.features, oneFeature(c.features, c.values)), extremes(c.minmax, c.mx, c.mn)},
                                  {out(c.out)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, "");
    const std::vector<double> got = flat(r.outputs[0]);
    ASSERT_EQ(got.size(), c.scaled.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.scaled[k], 1e-12) << k;
  }
}

TEST(NormaliseTest, RecallNeedsTwoExtremeVectors) {
  const InputPin features = in(matrix(zkDOUBLE, 5, 2, std::vector<double>(10, 3.0)));
  auto r = feldrun().call("_NormaliseRecall", {features, in(zkDOUBLE, {matrix(zkDOUBLE, 10, 1, std::vector<double>(10, 4.0))})},
                          {out(zkDOUBLE)});
  EXPECT_EQ(r.error, procError("Am 2. Input-Pin liegen keine Extremwertvektoren an."));
  r = feldrun().call("_NormaliseRecall", {features, extremes(zkDOUBLE, std::vector<double>(10, 4.0), std::vector<double>(10, 2.0), 1)},
                     {out(zkDOUBLE)});
  EXPECT_EQ(r.warning, "Am 2. Input-Pin liegen wahrscheinlich keine Extremwertvektoren an.");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ((std::vector<int32_t>{r.outputs[0][0].x, r.outputs[0][0].y, r.outputs[0][0].planes}), (std::vector<int32_t>{1, 1, 10}));
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(10, 0.5));
  r = feldrun().call("_NormaliseRecall", {in(counting(zkSHORT, 1, 1)), in(counting(zkSHORT, 1, 1))}, {out(zkSHORT)});
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = feldrun().call("_NormaliseRecall", {in(counting(zkBYTE, 1, 1)), in(counting(zkSHORT, 1, 1))}, {out(zkSHORT)});
  EXPECT_EQ(r.error, refusal("Input", 2));
}

// With the input checks off, vectors shorter than the first are refused, never read past.
TEST(NormaliseTest, ShortVectorsAreRefusedWithTheChecksOff) {
  InputChecksOff off;
  auto r = feldrun().call("_NormaliseTrain", {in(zkDOUBLE, {counting(zkDOUBLE, 3, 1), counting(zkDOUBLE, 2, 1)})},
                          {out(zkDOUBLE), unconnectedOut(zkDOUBLE)});
  EXPECT_EQ(r.error, procError("Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 1. Input-Pin)."));
  r = feldrun().call("_NormaliseRecall", {in(counting(zkDOUBLE, 3, 1)), extremes(zkDOUBLE, {1, 1}, {0, 0})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error,
            procError("Am 1. und 2. Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 2. Input-Pin)."));
  r = feldrun().call("_NormaliseRecall", {in(zkDOUBLE, {}), extremes(zkDOUBLE, {1}, {0})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_TRUE(r.outputs[0].empty());
}

}  // namespace
}  // namespace feldrun::testing
