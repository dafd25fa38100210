// The projection-quality evaluation: the two measures on hand-checked tables, then "Bewertung"
// through the kernel (protocol texts, outputs, refusals).
#include <clocale>
#include <cmath>
#include <limits>

#include "projection_quality.hpp"
#include "projizierer_testing.h"

namespace projizierer::testing {
namespace {

using projqual::Summary;

// Object vectors of one element type, with the pointer table the bodies take.
template <class T>
struct Vectors {
  std::vector<std::vector<T>> data;
  std::vector<const T*> ptrs;
  explicit Vectors(const std::vector<std::vector<double>>& values) {
    for (const auto& v : values) {
      data.emplace_back();
      for (double e : v) data.back().push_back(static_cast<T>(e));
    }
    for (const auto& v : data) ptrs.push_back(v.data());
  }
  int32_t length() const { return data.empty() ? 0 : static_cast<int32_t>(data[0].size()); }
  int32_t count() const { return static_cast<int32_t>(data.size()); }
};

struct Measured {
  std::vector<double> values;
  Summary summary;
};

template <class TX = double, class TY = double>
Measured distanceError(const std::vector<std::vector<double>>& x, const std::vector<std::vector<double>>& y) {
  Vectors<TX> vx(x);
  Vectors<TY> vy(y);
  Measured r;
  r.values.resize(x.size());
  r.summary =
      projqual::distanceError(vx.ptrs.data(), vx.length(), vy.ptrs.data(), vy.length(), vx.count(), r.values.data());
  return r;
}

Measured neighbourhoodRank(const std::vector<std::vector<double>>& x, const std::vector<std::vector<double>>& y,
                           int32_t nnnx, int32_t mnny) {
  Vectors<double> vx(x), vy(y);
  Measured r;
  r.values.resize(x.size());
  r.summary = projqual::neighbourhoodRank(vx.ptrs.data(), vx.length(), vy.ptrs.data(), vy.length(), vx.count(), nnnx,
                                          mnny, r.values.data());
  return r;
}

void expectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "object " << i;
}

TEST(DistanceErrorTest, HandCheckedCases) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> x, y;
    std::vector<double> values;
    double overall, sigma;
  } cases[] = {
      // pairs give 0, 1 and 4/3; E is the ratio of the sums, not the mean 13/45 of the E(i)
      {"three objects", {{0}, {1}, {4}}, {{0}, {1}, {2}}, {1.0 / 5, 1.0 / 3, 1.0 / 3}, 7.0 / 24, 8.0 / 2025},
      {"Y equal to X", {{0, 1}, {2, 5}, {7, 3}}, {{0, 1}, {2, 5}, {7, 3}}, {0, 0, 0}, 0, 0},
      {"one object", {{3, 4}}, {{1}}, {0}, 0, 0},
      // objects 0 and 1 coincide in X: their pair adds dY^2 undivided to both
      {"two equal X vectors",
       {{0}, {0}, {3}},
       {{0}, {1}, {3}},
       {1.0 / 3, 4.0 / 9, 1.0 / 18},
       2.0 / 9,
       (std::pow(1.0 / 3 - 5.0 / 18, 2) + std::pow(4.0 / 9 - 5.0 / 18, 2) + std::pow(1.0 / 18 - 5.0 / 18, 2)) / 3},
      // no X distance at all: every E(i) is its undivided sum, and so is E
      {"empty X vectors", {{}, {}}, {{0}, {2}}, {4, 4}, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Measured r = distanceError(c.x, c.y);
    expectValues(r.values, c.values);
    EXPECT_DOUBLE_EQ(r.summary.overall, c.overall);
    EXPECT_DOUBLE_EQ(r.summary.min, *std::min_element(c.values.begin(), c.values.end()));
    EXPECT_DOUBLE_EQ(r.summary.max, *std::max_element(c.values.begin(), c.values.end()));
    EXPECT_NEAR(r.summary.sigma, c.sigma, 1e-15);
  }
}

// Objects that coincide in X but lie 1e160 apart in Y have errors of 1e320, beyond the double
// range: every E(i) is infinite, and so are the least and the largest, where the least stayed at
// its start value, the largest double, which no object has.
TEST(DistanceErrorTest, ErrorsBeyondTheDoubleRangeAreTheirOwnLeastAndLargest) {
  const Measured r = distanceError({{0}, {0}, {0}}, {{0}, {1e160}, {-1e160}});
  constexpr double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(r.values, (std::vector<double>{inf, inf, inf}));
  EXPECT_EQ(r.summary.min, inf);
  EXPECT_EQ(r.summary.max, inf);
  const auto evaluated = projizierer().call("_BewertungsFkt", {objects(zkDOUBLE, {{0}, {0}}), objects(zkDOUBLE, {{0}, {1e160}})},
                                            {out(zkDOUBLE)}, {par(LONG{0}), par(LONG{1}), par(LONG{1})});
  EXPECT_NE(evaluated.protocol.find("\r\nEmin = inf\r\nEmax = inf\r\n"), std::string::npos) << evaluated.protocol;
}

// An X element that is no number makes every E(i) NaN; the least and the largest were the start
// values, said as "Emin = inf" and "Emax = -inf", errors no object has.
TEST(DistanceErrorTest, ErrorsThatAreNoNumberHaveNoLeastAndLargest) {
  const Measured r = distanceError({{0}, {std::nan("")}, {1}}, {{0}, {1}, {2}});
  for (double e : r.values) EXPECT_TRUE(std::isnan(e)) << e;
  EXPECT_TRUE(std::isnan(r.summary.min)) << r.summary.min;
  EXPECT_TRUE(std::isnan(r.summary.max)) << r.summary.max;
  const auto evaluated = projizierer().call("_BewertungsFkt", {objects(zkDOUBLE, {{0}, {NAN}}), objects(zkDOUBLE, {{0}, {1}})},
                                            {out(zkDOUBLE)}, {par(LONG{0}), par(LONG{1}), par(LONG{1})});
  EXPECT_NE(evaluated.protocol.find("\r\nEmin = nan\r\nEmax = nan\r\n"), std::string::npos) << evaluated.protocol;
}

// BYTE elements count unsigned and LONG differences need 33 bits: either mistake changes dX.
TEST(DistanceErrorTest, ElementsEnterWithTheirFullValue) {
  auto expectedFor = [](double dx) { return (dx - 1) * (dx - 1) / dx / dx; };
  const std::vector<std::vector<double>> y = {{0}, {1}};
  expectValues(distanceError<BYTE>({{10}, {200}}, y).values, {expectedFor(190), expectedFor(190)});
  expectValues(distanceError<LONG>({{-2147483648.0}, {2147483647.0}}, y).values,
               {expectedFor(4294967295.0), expectedFor(4294967295.0)});
  expectValues(distanceError<float, LONG>({{0.5f}, {-1.25f}}, {{-7}, {-6}}).values,
               {expectedFor(1.75), expectedFor(1.75)});
}

TEST(NeighbourhoodRankTest, HandCheckedCases) {
  const std::vector<std::vector<double>> line = {{0}, {1}, {3}, {6}, {10}};
  // Y positions of objects 1 to 4 seen from object 0, with object 1 (X's nearest) at Y rank k.
  auto rankedAt = [](int k) {
    std::vector<std::vector<double>> y = {{0}, {0}, {0}, {0}, {0}};
    double pos = 1;
    for (int rank = 0, other = 2; rank < 4; ++rank) y[static_cast<size_t>(rank == k ? 1 : other++)] = {pos++};
    return y;
  };
  const std::vector<std::vector<double>> nearX = {{0}, {1}, {5}, {6}, {7}};
  struct Case {
    const char* what;
    std::vector<std::vector<double>> x, y;
    int32_t nnnx, mnny;
    std::vector<double> q;  // of the first objects; NaN: not checked
  } cases[] = {
      {"Y equal to X, nnnx <= mnny", line, line, 2, 3, {1, 1, 1, 1, 1}},
      {"Y equal to X, mnny < nnnx", line, line, 3, 1, {1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3}},
      {"nearest X neighbour at Y rank 0", nearX, rankedAt(0), 1, 3, {1}},
      {"nearest X neighbour at Y rank 1", nearX, rankedAt(1), 1, 3, {2.0 / 3}},
      {"nearest X neighbour at Y rank 2", nearX, rankedAt(2), 1, 3, {1.0 / 3}},
      {"nearest X neighbour beyond the Y list", nearX, rankedAt(3), 1, 3, {0}},
      // objects 1 and 2 tie in X: the lower number ranks first, and it is Y's nearest
      {"tie in X", {{0}, {-1}, {1}}, {{0}, {1}, {2}}, 1, 1, {1}},
      {"tie in Y", {{0}, {1}, {2}}, {{0}, {-1}, {1}}, 1, 1, {1}},
      {"no Y neighbours", line, line, 2, 0, {0, 0, 0, 0, 0}},
      // fewer other objects than neighbours asked for: the missing ones earn nothing
      {"two objects, three neighbours", {{0}, {1}}, {{0}, {1}}, 3, 3, {1.0 / 3, 1.0 / 3}},
      {"one object", {{4}}, {{2}}, 1, 1, {0}},
      // a distance that is no number takes no rank: object 1's X distances are all NaN
      {"an X element that is no number", {{0}, {std::nan("")}, {1}}, {{0}, {5}, {1}}, 1, 1, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Measured r = neighbourhoodRank(c.x, c.y, c.nnnx, c.mnny);
    for (size_t i = 0; i < c.q.size(); ++i) EXPECT_DOUBLE_EQ(r.values[i], c.q[i]) << "object " << i;
    for (double q : r.values) EXPECT_LE(q, 1.0);
  }
  const Measured half = neighbourhoodRank(line, rankedAt(1), 1, 3);
  double sum = 0, spread = 0;
  for (double q : half.values) sum += q;
  for (double q : half.values) spread += (q - sum / 5) * (q - sum / 5);
  EXPECT_DOUBLE_EQ(half.summary.overall, sum / 5);
  EXPECT_DOUBLE_EQ(half.summary.sigma, spread / 5);
  EXPECT_DOUBLE_EQ(half.summary.min, *std::min_element(half.values.begin(), half.values.end()));
  EXPECT_DOUBLE_EQ(half.summary.max, *std::max_element(half.values.begin(), half.values.end()));
}

// --- through the kernel ----------------------------------------------------------------------

const std::vector<std::vector<double>> kX3 = {{0}, {1}, {4}};
const std::vector<std::vector<double>> kY3 = {{0}, {1}, {2}};

Result evaluate(const std::vector<InputPin>& inputs, const std::vector<OutputPin>& outputs,
                const std::vector<Param>& params) {
  return projizierer().call("_BewertungsFkt", inputs, outputs, params);
}

std::vector<Param> settings(LONG measure, LONG nnnx = 1, LONG mnny = 1) { return {par(measure), par(nnnx), par(mnny)}; }

TEST(BewertungTest, DistanceErrorWritesTheCountLineTheSummaryAndOneValuePerObject) {
  const std::string protocol =
      "MCount 3 n=1 m=1 nnnx=1 mnny=1\r\nE = 0.291667\r\nEmin = 0.200000\r\nEmax = 0.333333\r\nEsigma = 0.003951\r\n";
  auto r = evaluate({objects(zkDOUBLE, kX3), objects(zkDOUBLE, kY3)}, {out(zkDOUBLE)}, settings(0));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.protocol, protocol);
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(singles(r.outputs[0]), (std::vector<double>{0.2, 1.0 / 3, 1.0 / 3}));
  EXPECT_EQ(r.outputs[0][1].x * r.outputs[0][1].y * r.outputs[0][1].planes, 1);
  EXPECT_EQ(r.outputs[0][1].name, "");

  r = evaluate({objects(zkBYTE, kX3), objects(zkLONG, kY3)}, {unconnectedOut(zkDOUBLE)}, settings(0));
  EXPECT_EQ(r.protocol, protocol);
  EXPECT_TRUE(r.outputs[0].empty());

  r = evaluate({objects(zkFLOAT, kX3), objects(zkDOUBLE, kY3)}, {out(zkLONG)}, settings(0, 0, -1));
  EXPECT_EQ(r.error, "") << "the neighbour counts play no part in the distance error";
  EXPECT_EQ(singles(r.outputs[0]), (std::vector<double>{0, 0, 0}));
}

TEST(BewertungTest, NeighbourhoodRankEndsTwoSummaryLinesWithALineFeedOnly) {
  const std::vector<std::vector<double>> square = {{0, 0}, {0, 1}, {2, 0}, {2, 3}};
  auto r = evaluate({objects(zkLONG, square), objects(zkFLOAT, square)}, {out(zkBYTE)}, settings(1, 1, 2));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(
      r.protocol,
      "MCount 4 n=2 m=2 nnnx=1 mnny=2\r\nq = 1.000000\r\nqmin = 1.000000\nqmax = 1.000000\nqsigma = 0.000000\r\n");
  EXPECT_EQ(singles(r.outputs[0]), (std::vector<double>{1, 1, 1, 1}));

  std::vector<std::vector<double>> x(10, std::vector<double>(5)), y(10, std::vector<double>(2));
  for (size_t i = 0; i < 10; ++i) x[i][i % 5] = static_cast<double>(i), y[i][i % 2] = static_cast<double>(i);
  r = evaluate({objects(zkDOUBLE, x), objects(zkDOUBLE, y)}, {out(zkDOUBLE)}, settings(0));
  EXPECT_EQ(r.protocol.rfind("MCount 10 n=5 m=2 nnnx=1 mnny=1\r\nE = ", 0), 0u) << r.protocol;
}

// A measure other than 0 and 1 runs neither measure, and the neighbourhood rank without an X
// neighbour has no value (every q(i) would be 0 / 0): the call succeeds with the count line
// alone, no output, and one warning that says what it left out.
TEST(BewertungTest, NoMeasureToGiveWritesTheCountLineAndAWarning) {
  const InputPin x = objects(zkDOUBLE, kX3), y = objects(zkDOUBLE, kY3);
  const std::string neither =
      "Der Parameter \"Gütemaß\" hat den Wert %d, der keinen der Fälle 0 bis 1 wählt: Es wird weder der "
      "Distanzfehler E noch die Güte der Topologie qm berechnet.";
  const auto with = [](std::string text, LONG v) { return text.replace(text.find("%d"), 2, std::to_string(v)); };
  struct Case {
    const char* what;
    std::vector<Param> params;
    std::string line, warning;
  } cases[] = {
      {"measure 2", settings(2), "nnnx=1 mnny=1", with(neither, 2)},
      {"measure of an empty radio group", settings(-1), "nnnx=1 mnny=1", with(neither, -1)},
      {"measure 2 with negative neighbours", settings(2, -1, -1), "nnnx=-1 mnny=-1", with(neither, 2)},
      {"no X neighbours", settings(1, 0, 1), "nnnx=0 mnny=1",
       "Die Güte der Topologie qm braucht mindestens einen Nachbarn in X (angegeben: 0): Sie wird nicht berechnet."},
      {"negative X and Y neighbours", settings(1, -3, -1), "nnnx=-3 mnny=-1",
       "Die Güte der Topologie qm braucht mindestens einen Nachbarn in X (angegeben: -3): Sie wird nicht berechnet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = evaluate({x, y}, {out(zkDOUBLE)}, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.protocol, "MCount 3 n=1 m=1 " + c.line + "\r\n");
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_EQ(r.warningCount, 1);
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

// No objects leave nothing to judge: a board whose X stream arrives empty runs on with the count
// line and a warning, where the run ended; the summary of no objects (E 0, Emin the largest
// double, Esigma 0 / 0) is not written as if it were one.
TEST(BewertungTest, NoObjectsWriteTheCountLineAndAWarning) {
  const struct {
    LONG measure;
    InputPin y;
    const char* line;
    const char* warning;
  } cases[] = {
      {0, in(zkDOUBLE, {}), "MCount 0 n=0 m=0 nnnx=1 mnny=1\r\n",
       "Am 1. Input-Pin liegen keine Objekte an: Der Distanzfehler E wird nicht berechnet."},
      {1, objects(zkDOUBLE, {{1, 2, 3}}), "MCount 0 n=0 m=3 nnnx=1 mnny=1\r\n",
       "Am 1. Input-Pin liegen keine Objekte an: Die Güte der Topologie qm wird nicht berechnet."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.measure);
    const auto r = evaluate({in(zkDOUBLE, {}), c.y}, {out(zkDOUBLE)}, settings(c.measure));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.protocol, c.line);
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_EQ(r.warningCount, 1);
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

TEST(BewertungTest, RefusalsWriteNothing) {
  const InputPin x = objects(zkDOUBLE, kX3), y = objects(zkDOUBLE, kY3);
  struct Case {
    const char* what;
    std::vector<InputPin> inputs;
    std::vector<OutputPin> outputs;
    std::vector<Param> params;
    std::string error;
  } cases[] = {
      {"negative Y neighbours",
       {x, y},
       {out(zkDOUBLE)},
       settings(1, 1, -1),
       error("Die Anzahl der Nachbarn in Y darf nicht negativ sein (angegeben: -1).")},
      // with the input checks on, the kernel's length check would give the empty input 1 an
      // empty matrix: the count is taken first
      {"no Y objects",
       {objects(zkDOUBLE, {{5}}), in(zkDOUBLE, {})},
       {out(zkDOUBLE)},
       settings(0),
       error("Am 2. Input-Pin liegen nur 0 Objekte an; benötigt werden 1.")},
      {"fewer Y objects",
       {x, objects(zkDOUBLE, {{0}, {1}})},
       {out(zkDOUBLE)},
       settings(1),
       error("Am 2. Input-Pin liegen nur 2 Objekte an; benötigt werden 3.")},
      {"short Y", {x, objects(zkSHORT, kY3)}, {out(zkDOUBLE)}, settings(0), refusal("Input", 2)},
      {"short X and output", {objects(zkSHORT, kX3), y}, {out(zkSHORT)}, settings(0), refusal("Input", 1)},
      {"short unconnected output", {x, y}, {unconnectedOut(zkSHORT)}, settings(0), refusal("Output", 1)},
      {"measure as a real",
       {x, y},
       {out(zkDOUBLE)},
       {par(0.0), par(LONG{1}), par(LONG{1})},
       error("Parameter konnten nicht gelesen werden (Falscher Datentyp).")},
      {"X vectors of two lengths",
       {objects(zkDOUBLE, {{0}, {1, 2}, {4}}), y},
       {out(zkDOUBLE)},
       settings(0),
       error(
           "Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 1. Input-Pin).")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = evaluate(c.inputs, c.outputs, c.params);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.protocol, "");
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

// With the input checks off, vectors longer than the first are read in part and a shorter one
// is refused instead of read past its end.
TEST(BewertungTest, WithoutInputChecksAShorterVectorIsRefused) {
  projizierer();  // the harness switches the checks on when it is made
  vbSafetyOnOff(0);
  auto r =
      evaluate({objects(zkDOUBLE, {{0}, {1, 9}, {4, 9, 9}}), objects(zkDOUBLE, kY3)}, {out(zkDOUBLE)}, settings(0));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(singles(r.outputs[0]), (std::vector<double>{0.2, 1.0 / 3, 1.0 / 3}));
  r = evaluate({objects(zkDOUBLE, kX3), objects(zkDOUBLE, {{0, 0}, {1}, {2, 0}})}, {out(zkDOUBLE)}, settings(1));
  EXPECT_EQ(r.error, error("Das 2. Objekt am 2. Input-Pin hat 1 Elemente; benötigt werden 2."));
  vbSafetyOnOff(1);
}

// A Qt program sets LC_NUMERIC from the user's locale; the protocol keeps its decimal points.
TEST(BewertungTest, TheSummaryIgnoresTheNumericLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale here";
  const auto r = evaluate({objects(zkDOUBLE, kX3), objects(zkDOUBLE, kY3)}, {out(zkDOUBLE)}, settings(0));
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_NE(r.protocol.find("E = 0.291667\r\n"), std::string::npos) << r.protocol;
}

}  // namespace
}  // namespace projizierer::testing
