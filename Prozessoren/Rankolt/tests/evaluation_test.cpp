// "Distanz Topologie" through the kernel: the evaluation on a hand-checked fixture, the
// parameter indices it reads, and its refusals.
#include "rankolt_testing.h"

namespace rankolt::testing {
namespace {

// The corners of a 3 by 4 rectangle, projected onto its first axis: A (0,0) and C (0,4) both
// fall on 0, B (3,0) and D (3,4) on 3.
InputPin corners(zkType type) {
  return in(type, {matrix(type, 2, 1, {0, 0}), matrix(type, 2, 1, {3, 0}), matrix(type, 2, 1, {0, 4}),
                   matrix(type, 2, 1, {3, 4})});
}
InputPin projected(zkType type) {
  return in(type, {matrix(type, 1, 1, {0}), matrix(type, 1, 1, {3}), matrix(type, 1, 1, {0}), matrix(type, 1, 1, {3})});
}

// Parameters 0 to 4: the measure, the neighbours in X, the hidden flag and number, the
// neighbours in Y.
std::vector<Param> params(LONG measure, LONG nnnx, LONG mnny, LONG flag = 0, double number = 1.0) {
  return {par(measure), par(nnnx), par(flag), par(number), par(mnny)};
}

Result evaluate(const std::vector<Param>& p, OutputPin output = out(zkDOUBLE)) {
  return rankolt().call("_RankoltsrcFkt", {corners(zkLONG), projected(zkFLOAT)}, {output}, p);
}

std::vector<double> singles(const Result& r) {
  std::vector<double> v;
  for (const Matrix& m : r.outputs[0]) v.push_back(m.values.at(0));
  return v;
}

// Every pair loses its second coordinate: the sides of 4 vanish ((4 - 0)^2 / 4 = 4 each), the
// diagonals shrink from 5 to 3 (4 / 5 each), the sides of 3 stay. Each object has the error sum
// 4 + 4/5 over the distance sum 12, and so has the whole set.
TEST(DistanceTopologyTest, DistanceErrorOfTheRectangle) {
  const auto r = evaluate(params(0, 1, 1));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(
      r.protocol,
      "MCount 4 n=2 m=1 nnnx=1 mnny=1\r\nE = 0.400000\r\nEmin = 0.400000\r\nEmax = 0.400000\r\nEsigma = 0.000000\r\n");
  for (double e : singles(r)) EXPECT_DOUBLE_EQ(e, 0.4);
  EXPECT_EQ(r.outputs[0].size(), 4u);
}

// Nearest in X: A-B, B-A, C-D, D-C. In Y each object's first neighbour is the one it fell onto;
// A and B meet each other at Y rank 1 (2 points each of 3: 2/3), C and D miss each other (the
// lower number B, or A, takes rank 1 of the tie).
TEST(DistanceTopologyTest, TopologyOfTheRectangleReadsTheNeighboursInYFromIndex4) {
  const std::string protocol =
      "MCount 4 n=2 m=1 nnnx=1 mnny=2\r\nq = 0.333333\r\nqmin = 0.000000\nqmax = 0.666667\nqsigma = 0.111111\r\n";
  auto r = evaluate(params(1, 1, 2));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.protocol, protocol);
  EXPECT_EQ(singles(r), (std::vector<double>{2.0 / 3, 2.0 / 3, 0, 0}));

  r = evaluate(params(1, 1, 2, 7, -3.5), unconnectedOut(zkBYTE));
  EXPECT_EQ(r.protocol, protocol) << "parameters 2 and 3 change nothing";
  EXPECT_TRUE(r.outputs[0].empty());

  // A measure held in another form than an integer is read by the low 16 bits of its value word,
  // as the 2-byte form stores it: the double 1.0 has low bits 0.
  r = evaluate({par(1.0), par(LONG{1}), par(LONG{0}), par(1.0), par(LONG{2})});
  EXPECT_EQ(r.protocol.rfind("MCount 4 n=2 m=1 nnnx=1 mnny=2\r\nE = 0.400000\r\n", 0), 0u) << r.protocol;
}

// The measure is the low 16 bits of its value: 65537 runs the topology quality. One that chooses
// no measure, and the topology quality without an X neighbour, give the count line alone and a
// warning.
TEST(DistanceTopologyTest, TheMeasureIsItsLow16BitsAndNoMeasureIsSaid) {
  auto r = evaluate(params(65537, 1, 2));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.protocol,
            "MCount 4 n=2 m=1 nnnx=1 mnny=2\r\nq = 0.333333\r\nqmin = 0.000000\nqmax = 0.666667\nqsigma = 0.111111\r\n");
  const struct {
    std::vector<Param> params;
    std::string line, warning;
  } cases[] = {
      {params(2, 1, 1), "nnnx=1 mnny=1",
       "Der Parameter \"Gütemaß\" hat den Wert 2, der keinen der Fälle 0 bis 1 wählt: Es wird weder der Distanzfehler "
       "E noch die Güte der Topologie qm berechnet."},
      {params(65538, 1, 1), "nnnx=1 mnny=1",
       "Der Parameter \"Gütemaß\" hat den Wert 2, der keinen der Fälle 0 bis 1 wählt: Es wird weder der Distanzfehler "
       "E noch die Güte der Topologie qm berechnet."},
      {params(1, 0, 1), "nnnx=0 mnny=1",
       "Die Güte der Topologie qm braucht mindestens einen Nachbarn in X (angegeben: 0): Sie wird nicht berechnet."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + " " + c.warning);
    r = evaluate(c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.protocol, "MCount 4 n=2 m=1 " + c.line + "\r\n");
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_TRUE(r.outputs[0].empty());
  }
}

TEST(DistanceTopologyTest, Refusals) {
  struct Case {
    const char* what;
    std::vector<Param> params;
    std::string error;
  } cases[] = {
      {"no index 4",
       {par(LONG{0}), par(LONG{1}), par(LONG{0}), par(1.0)},
       error("Parameter konnten nicht gelesen werden.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = evaluate(c.params);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.protocol, "");
  }
  const auto r =
      rankolt().call("_RankoltsrcFkt", {corners(zkDOUBLE), projected(zkSHORT)}, {out(zkDOUBLE)}, params(0, 1, 1));
  EXPECT_EQ(r.error, refusal("Input", 2));
}

}  // namespace
}  // namespace rankolt::testing
