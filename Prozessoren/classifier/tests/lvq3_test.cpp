// "LVQ3 (L)": the three update rules behind their windows, the search order, the stepped rate,
// the element conversions, and the refusals of its four pins, through the export.
#include "lvq3.hpp"

#include <cmath>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

// "apha", "epsilon", "steps", "eta", "Euklid" as the record declares them.
std::vector<Param> lvqParams(LONG steps = 1, LONG euklid = 1, double eta = 0.3, double epsilon = 0.1, double apha = 0.5) {
  return {par(apha), par(epsilon), par(steps), par(eta), par(euklid)};
}

Result train(const std::vector<std::vector<double>>& x, const std::vector<double>& c,
             const std::vector<std::vector<double>>& codebook, const std::vector<Param>& params,
             zkType weightsOut = zkDOUBLE, zkType classes = zkDOUBLE, zkType weightsIn = zkDOUBLE) {
  return classifierLib().call("_LVQ3Train", {vectors(zkDOUBLE, x), labels(classes, c), vectors(weightsIn, codebook)},
                              {out(weightsOut)}, params);
}

std::vector<std::vector<double>> valuesOf(const std::vector<Matrix>& stream) {
  std::vector<std::vector<double>> v;
  for (const Matrix& m : stream) v.push_back(m.values);
  return v;
}

// One sample (feature 0, class 1) presented once at rate 0.5.
TEST(Lvq3Test, EachRuleMovesItsVectorsOnlyInsideItsWindow) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> codebook;
    std::vector<Param> params;
    std::vector<std::vector<double>> trained;
  } cases[] = {
      // Squared distances 1 and 4 give the window value 0.25; city blocks 1 and 2 give 0.5.
      {"squares 1 and 4 stay outside eta 0.3", {{1, 2}, {2, 1}}, lvqParams(1, 0), {{1, 2}, {2, 1}}},
      {"the nearest of another class moves away, the second toward", {{1, 2}, {2, 1}}, lvqParams(),
       {{1.5, 2}, {1, 1}}},
      {"the nearest of the class moves toward, the second away", {{1, 1}, {2, 2}}, lvqParams(), {{0.5, 1}, {3, 2}}},
      {"both of the class move by rate times epsilon", {{1, 1}, {2, 1}}, lvqParams(), {{0.95, 1}, {1.9, 1}}},
      // Neither of the two nearest is of class 1: the nearest moves away, the nearest of class 1
      // (3 away, window 1 / 3) toward.
      {"neither: the nearest of the class moves toward", {{1, 2}, {2, 3}, {3, 1}}, lvqParams(),
       {{1.5, 2}, {2, 3}, {1.5, 1}}},
      {"neither: the nearest of the class outside the window", {{1, 2}, {2, 3}, {4, 1}}, lvqParams(),
       {{1, 2}, {2, 3}, {4, 1}}},
      {"neither: no vector of the class", {{1, 2}, {2, 3}}, lvqParams(), {{1, 2}, {2, 3}}},
      {"a sample on its nearest vector", {{0, 2}, {2, 1}}, lvqParams(), {{0, 2}, {2, 1}}},
      // Three at distance 1: the first two in codebook order are the nearest.
      {"ties go to the earlier vector", {{-1, 2}, {1, 1}, {1, 3}}, lvqParams(), {{-1.5, 2}, {0.5, 1}, {1, 3}}},
      {"one vector alone", {{1, 2}}, lvqParams(), {{1, 2}}},
      {"eta 1", {{1, 2}, {2, 1}}, lvqParams(1, 1, 1), {{1, 2}, {2, 1}}},
      {"a negative eta lets the sample on its vector through", {{0, 1}, {2, 2}}, lvqParams(1, 1, -1),
       {{0, 1}, {3, 2}}},
      {"steps 0", {{1, 2}, {2, 1}}, lvqParams(0), {{1, 2}, {2, 1}}},
      {"steps below 0", {{1, 2}, {2, 1}}, lvqParams(-4), {{1, 2}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = train({{0}}, {1}, c.codebook, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(valuesOf(r.outputs[0]), c.trained);
  }
}

TEST(Lvq3Test, LaterSamplesSeeTheMovedVectors) {
  // Sample 1 (0, class 1) moves (1, class 1) to 0.5 and (2, class 2) to 3. Sample 2 (1.2, class 2)
  // then lies 0.7 and 1.8 from them, inside the window: 0.5 moves away, 3 toward. Against the
  // starting codebook its window would have been 0.2 / 0.8, outside.
  auto r = train({{0}, {1.2}}, {1, 2}, {{1, 1}, {2, 2}}, lvqParams());
  ASSERT_EQ(r.error, "");
  const auto got = valuesOf(r.outputs[0]);
  EXPECT_DOUBLE_EQ(got[0][0], 0.5 - 0.5 * (1.2 - 0.5));
  EXPECT_DOUBLE_EQ(got[1][0], 3 + 0.5 * (1.2 - 3));
}

// The rate of epoch k is apha * e^-floor(5k / steps): whole powers of e.
// A vector moving toward a sample more than the double range away lands between them: -1.7e308
// half way toward 0.5e308 is -0.6e308, where the gap as infinity made it infinite.
TEST(Lvq3Test, AVectorMovesTowardASampleBeyondTheDoubleRangeAway) {
  for (const LONG euklid : {0, 1}) {
    SCOPED_TRACE(euklid);
    auto r = train({{0.5e308}}, {1}, {{1.7e308, 2}, {-1.7e308, 1}}, lvqParams(1, euklid, 0.1));
    ASSERT_EQ(r.error, "");
    const auto got = valuesOf(r.outputs[0]);
    EXPECT_DOUBLE_EQ(got[1][0], -0.6e308);
    // Twice the rate of the last epoch of two: all the way.
    r = train({{0.5e308}}, {1}, {{1.7e308, 2}, {-1.7e308, 1}}, lvqParams(1, euklid, 0.1, 0.1, 1));
    EXPECT_DOUBLE_EQ(valuesOf(r.outputs[0])[1][0], 0.5e308);
  }
}

TEST(Lvq3Test, TheRateFallsInWholePowersOfE) {
  auto rateIn = [](int32_t epoch, int32_t steps) { return epoch == 0 ? 0.5 : lvq3RateAfter(0.5, epoch - 1, steps); };
  const double e = std::exp(1.0);
  struct Case {
    int32_t epoch, steps;
    double rate;
  } cases[] = {
      {0, 150, 0.5},          {29, 150, 0.5},         {30, 150, 0.5 / e},       {59, 150, 0.5 / e},
      {60, 150, 0.5 / e / e}, {149, 150, 0.5 * std::exp(-4.0)}, {1, 3, 0.5 / e}, {2, 3, 0.5 * std::exp(-3.0)},
      {0, 1, 0.5},            {1, 2, 0.5 * std::exp(-2.0)},
      // Late epochs of a long training: -5 (k + 1) passed the 32-bit range and wrapped to a
      // positive exponent, a rate of apha e^2.
      {429496730, 2000000000, 0.5 * std::exp(-1.0)}, {2147483646, 2147483647, 0.5 * std::exp(-4.0)},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(rateIn(c.epoch, c.steps), c.rate) << c.epoch << " of " << c.steps;

  // Through the export: both vectors of the sample's class shrink toward it by rate * epsilon in
  // each of three epochs.
  auto r = train({{0}}, {1}, {{1, 1}, {2, 1}}, lvqParams(3, 1, 0.3, 1));
  double w = 1;
  for (double rate : {0.5, 0.5 / e, 0.5 * std::exp(-3.0)}) w = w + rate * (0 - w);
  EXPECT_DOUBLE_EQ(r.outputs[0][0].values[0], w);
  EXPECT_DOUBLE_EQ(r.outputs[0][1].values[0], 2 * w);
}

TEST(Lvq3Test, ClassesMatchLabelsExactlyAndValuesAreTruncatedIntoTheOutputType) {
  // A class 2 on a byte stream is the label 2.0; 2.000001 is another class.
  auto r = train({{0}}, {2}, {{1, 3}, {2, 2}}, lvqParams(), zkDOUBLE, zkBYTE);
  EXPECT_EQ(valuesOf(r.outputs[0]), (std::vector<std::vector<double>>{{1.5, 3}, {1, 2}}));
  r = train({{0}}, {2}, {{1, 3}, {2, 2.000001}}, lvqParams(), zkDOUBLE, zkBYTE);
  EXPECT_EQ(valuesOf(r.outputs[0]), (std::vector<std::vector<double>>{{1, 3}, {2, 2.000001}}));

  const std::vector<std::vector<double>> codebook = {{255.9, 256.2, -1.2, 2.7}};
  r = train({{0, 0, 0}}, {1}, codebook, lvqParams(0), zkBYTE);
  EXPECT_EQ(valuesOf(r.outputs[0]), (std::vector<std::vector<double>>{{255, 0, 255, 2}}));
  r = train({{0, 0, 0}}, {1}, codebook, lvqParams(0), zkLONG);
  EXPECT_EQ(valuesOf(r.outputs[0]), (std::vector<std::vector<double>>{{255, 256, -1, 2}}));
  r = train({{0, 0, 0}}, {1}, {{200, 7, 1, 3}}, lvqParams(0), zkDOUBLE, zkDOUBLE, zkBYTE);
  EXPECT_EQ(valuesOf(r.outputs[0]), (std::vector<std::vector<double>>{{200, 7, 1, 3}}));
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].planes, 4);
  EXPECT_EQ(r.outputs[0][0].x, 1);
  EXPECT_EQ(r.outputs[0][0].name, "");
}

// A rate that is no finite number moves a vector to NaN or an infinity, which a BYTE or LONG
// output would take as 0 with success: such a training is refused naming the rate, before any
// object is written. A double output holds what IEEE arithmetic gives, and a rate no sample
// ever uses refuses nothing.
TEST(Lvq3Test, ARateThatIsNoFiniteNumberIsRefusedWhereItMovesAVectorIntoAnIntegerOutput) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  const std::vector<std::vector<double>> codebook = {{1, 2}, {2, 1}};  // the sample passes the window
  struct Case {
    const char* what;
    std::vector<Param> params;
    zkType weightsOut;
    std::string error;
  } cases[] = {
      {"apha NaN into LONG", lvqParams(1, 1, 0.3, 0.1, nan), zkLONG,
       error("Der Parameter \"apha\" muss eine endliche Zahl sein (angegeben: nan).")},
      {"apha inf into BYTE", lvqParams(1, 1, 0.3, 0.1, inf), zkBYTE,
       error("Der Parameter \"apha\" muss eine endliche Zahl sein (angegeben: inf).")},
      {"apha -inf into LONG", lvqParams(1, 1, 0.3, 0.1, -inf), zkLONG,
       error("Der Parameter \"apha\" muss eine endliche Zahl sein (angegeben: -inf).")},
      {"apha NaN into double", lvqParams(1, 1, 0.3, 0.1, nan), zkDOUBLE, ""},
      {"apha NaN with nothing in the window", lvqParams(1, 1, 1, 0.1, nan), zkLONG, ""},
      {"apha NaN without an epoch", lvqParams(0, 1, 0.3, 0.1, nan), zkBYTE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = train({{0}}, {1}, codebook, c.params, c.weightsOut);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.outputs[0].size(), c.error.empty() ? 2u : 0u);
  }
  // Both vectors of the sample's class move by rate * epsilon.
  auto r = train({{0}}, {1}, {{1, 1}, {2, 1}}, lvqParams(1, 1, 0.3, nan), zkBYTE);
  EXPECT_EQ(r.error, error("Der Parameter \"epsilon\" muss eine endliche Zahl sein (angegeben: nan)."));
  // A step beyond the double range with finite rates names the value the output cannot take:
  // the vector of the other class moves away from the sample past the largest double (the one of
  // its class lands on the sample).
  r = train({{-1.7e308}}, {1}, {{1.7e308, 1}, {1.7e308, 2}}, lvqParams(1, 1, 0.3, 0.1, 1), zkLONG);
  EXPECT_EQ(r.error, error("Der 1. Output-Pin (\"Weights\") kann den Wert inf in seinem Datentyp nicht aufnehmen."));
}

TEST(Lvq3Test, TheFourPinsAreRefusedInOrderWithTheirOwnTexts) {
  struct Case {
    zkType in1, in2, in3, out;
    std::string text;
  } cases[] = {
      {zkFLOAT, zkSHORT, zkSHORT, zkSHORT, refusal("Input", 1)},
      {zkDOUBLE, zkSHORT, zkFLOAT, zkSHORT, refusal("Input", 2)},
      {zkLONG, zkBYTE, zkFLOAT, zkSHORT, error("Der am 3. Intput-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.")},
      {zkDOUBLE, zkDOUBLE, zkSHORT, zkDOUBLE, error("Der am 3. Intput-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.")},
      {zkDOUBLE, zkDOUBLE, zkLONG, zkFLOAT, refusal("Output", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = classifierLib().call("_LVQ3Train",
                                  {vectors(c.in1, {{1}}), labels(c.in2, {1}), vectors(c.in3, {{1, 1}, {2, 1}})},
                                  {out(c.out)}, lvqParams());
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.text);
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

TEST(Lvq3Test, CodebookVectorsMustHoldOneElementMoreThanTheFeatures) {
  const std::string noCodebook =
      error("Die am 3. Input-Pin anliegenden Daten sind keine Gewichtsdaten zu den Daten am 1. Input-Pin.");
  auto r = train({{1, 2}}, {1}, {{1, 2}, {3, 4}}, lvqParams());
  EXPECT_EQ(r.error, noCodebook);
  EXPECT_TRUE(r.outputs[0].empty());
  r = train({{1, 2}}, {1}, {}, lvqParams());
  EXPECT_EQ(r.error, noCodebook);
  r = train({{1}}, {1}, {{1, 2}, {1, 2, 3}}, lvqParams());
  EXPECT_EQ(r.error, error("Am 3.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 3. Input-Pin)."));
  r = train({{1}, {2}}, {1}, {{1, 2}}, lvqParams());
  EXPECT_EQ(r.error, error("Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. Input-Pin)."));
  r = train({{1}}, {1}, {{1, 2}}, {par(0.5), par(0.1)});
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
  ChecksOff off;
  r = train({{1}}, {1}, {{1, 2}, {1}}, lvqParams());
  EXPECT_EQ(r.error, noCodebook);
  r = train({{1}, {2}}, {1}, {{1, 2}}, lvqParams());
  EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
  // Without an epoch no sample is read.
  r = train({{1}, {2}}, {1}, {{1, 2}}, lvqParams(0));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(valuesOf(r.outputs[0]), (std::vector<std::vector<double>>{{1, 2}}));
}

}  // namespace
}  // namespace classifier::testing
