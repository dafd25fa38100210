// "Contrast": the protocol lines and projection pairs of the examples a user can check by hand,
// the class information, the leading and runner-up values at their limits, and failures that end
// the run with their error.
#include "contrast.hpp"

#include <cfloat>
#include <cmath>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

const std::vector<std::vector<double>> kFeatures = {{0.1, 0.7, 0.2}, {0.5, 0.3, 0.2}, {0.2, 0.2, 0.6}};

std::vector<Param> contrastParams(LONG classNot = 0, LONG maxSelect = 0) { return {par(classNot), par(maxSelect)}; }

Result contrast(const InputPin& features, const InputPin& classes, const std::vector<Param>& params,
                OutputPin projection = out(zkDOUBLE), const std::vector<zkMInfo>& meta = {}) {
  return classifierLib().call("_KontrastQk", withStreamMeta({features, classes}, meta), {projection}, params);
}

TEST(ContrastTest, HandCheckedSamplesLinesPairsAndMeasure) {
  const auto classes = labels(zkDOUBLE, {2, 2, 3});
  const auto none = unconnectedIn(zkDOUBLE);
  struct Case {
    const char* what;
    InputPin classes;
    std::vector<Param> params;
    std::string protocol;
    std::vector<std::vector<double>> pairs;
  } cases[] = {
      {"maximum selection", none, contrastParams(0, 0),
       "Debug: 1 2  0.700000\r 0.200000\r\nDebug: 2 1  0.500000\r 0.300000\r\nDebug: 3 3  0.600000\r 0.200000\r\n"
       "Contrast Measure qk: 0.371550\r\n",
       {{0.7, 0.2}, {0.5, 0.3}, {0.6, 0.2}}},
      {"with classes: the second sample counts against", classes, contrastParams(1, 0),
       "Debug: 1 2 2 0.700000\r 0.200000\r\nDebug: 2 1 2 0.500000\r 0.300000\r\nDebug: 3 3 3 0.600000\r 0.200000\r\n"
       "Contrast Measure qk: 0.264883\r\n",
       {{0.7, 0.2}, {0.3, 0.5}, {0.6, 0.2}}},
      {"minimum selection: an equal runner-up makes no term", none, contrastParams(0, 1),
       "Debug: 1 1  0.100000\r 0.200000\r\nDebug: 2 3  0.200000\r 0.300000\r\nDebug: 3 1  0.200000\r 0.200000\r\n"
       "Contrast Measure qk: 0.120370\r\n",
       {{0.1, 0.2}, {0.2, 0.3}, {0.2, 0.2}}},
      {"minimum selection with classes: no position matches", classes, contrastParams(1, 1),
       "Debug: 1 1 2 0.100000\r 0.200000\r\nDebug: 2 3 2 0.200000\r 0.300000\r\nDebug: 3 1 3 0.200000\r 0.200000\r\n"
       "Contrast Measure qk: -0.120370\r\n",
       {{0.2, 0.1}, {0.3, 0.2}, {0.2, 0.2}}},
      {"class information without the pin", none, contrastParams(1, 0), "Contrast Measure qk: 0.371550\r\n",
       {{0.7, 0.2}, {0.5, 0.3}, {0.6, 0.2}}},
      {"ClassNot 2: no lines, no classes", classes, contrastParams(2, 0), "Contrast Measure qk: 0.371550\r\n",
       {{0.7, 0.2}, {0.5, 0.3}, {0.6, 0.2}}},
      {"MaxSelect 2 is maximum selection", none, contrastParams(-1, 2), "Contrast Measure qk: 0.371550\r\n",
       {{0.7, 0.2}, {0.5, 0.3}, {0.6, 0.2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = contrast(vectors(zkDOUBLE, kFeatures), c.classes, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.protocol, c.protocol);
    ASSERT_EQ(r.outputs[0].size(), c.pairs.size());
    for (size_t s = 0; s < c.pairs.size(); ++s) {
      EXPECT_EQ(r.outputs[0][s].values, c.pairs[s]) << s;
      EXPECT_EQ(r.outputs[0][s].x, 2);
    }
  }
}

// The pairs' stream takes the name and user data of the "Features" stream; without the output
// the lines stay the same and no stream is made. Class numbers are cut toward zero; other
// element types are read as their values.
TEST(ContrastTest, ClassesAreCutTypesReadAndTheOutputIsOptional) {
  zkMInfo meta;
  meta.zkSetName("Aposteriori");
  meta.zkSetUserDef(0, 3, 5);
  auto r = contrast(vectors(zkDOUBLE, {{0.1, 0.7, 0.2}}), labels(zkFLOAT, {2.9}), contrastParams(1), out(zkDOUBLE), {meta});
  EXPECT_EQ(r.protocol, "Debug: 1 2 2 0.700000\r 0.200000\r\nContrast Measure qk: 0.510204\r\n");
  EXPECT_STREQ(r.streams[0].name, "Aposteriori");
  EXPECT_EQ(*static_cast<const LONG*>(r.streams[0].userdef[0][3].data), 5);
  r = contrast(vectors(zkDOUBLE, {{0.7, 0.1}}), labels(zkDOUBLE, {0.99}), contrastParams(1), unconnectedOut(zkDOUBLE));
  EXPECT_EQ(r.protocol, "Debug: 1 1 0 0.700000\r 0.100000\r\nContrast Measure qk: -0.734694\r\n");
  EXPECT_TRUE(r.outputs[0].empty());
  // A class beyond the LONG range is no class and matches no position: 4294967298 matched 2.
  r = contrast(vectors(zkDOUBLE, {{0.1, 0.7, 0.2}}), labels(zkDOUBLE, {4294967298.0}), contrastParams(1));
  EXPECT_EQ(r.protocol, "Debug: 1 2 0 0.700000\r 0.200000\r\nContrast Measure qk: -0.510204\r\n");
  r = contrast(vectors(zkBYTE, {{10, 200, 50}}), labels(zkBYTE, {2}), contrastParams(1));
  EXPECT_EQ(r.protocol, "Debug: 1 2 2 200.000000\r 50.000000\r\nContrast Measure qk: 0.562500\r\n");
  r = contrast(vectors(zkLONG, {{-2000000, -3000000}}), unconnectedIn(zkLONG), contrastParams(0));
  EXPECT_EQ(r.protocol, "Debug: 1 -1  -1000000.000000\r -1000000.000000\r\nContrast Measure qk: 0.000000\r\n");
}

// A zero denominator (the leading value under maximum selection, the runner-up under minimum
// selection) measures no contrast, and a runner-up left at its start value by a
// one-element vector still gives a finite term.
TEST(ContrastTest, TermsStayFiniteAtTheirLimits) {
  EXPECT_EQ(contrastTerm(leadingValues<double>(std::vector<double>{0, 0, 0}.data(), 3, false), false), 0);
  EXPECT_EQ(contrastTerm(leadingValues<double>(std::vector<double>{-1, 0}.data(), 2, true), true), 0);
  const double one[] = {0.25};
  const Leading min = leadingValues(one, 1, true);
  EXPECT_EQ(min.runnerUp, DBL_MAX);
  EXPECT_EQ(contrastTerm(min, true), 1);
  EXPECT_DOUBLE_EQ(contrastTerm(leadingValues(one, 1, false), false), std::pow(1000000.25 / 0.25, 2));
  // A gap beyond the double range keeps its ratio (as infinity it gave an infinite term): under
  // minimum selection -1e308 leads 1e308 by 2 runner-ups, and -1e308 alone lies 1 + 1e308 /
  // DBL_MAX below the largest double.
  const double far[] = {1e308, -1e308};
  EXPECT_DOUBLE_EQ(contrastTerm(leadingValues(far, 2, true), true), 4);
  const double low[] = {-1e308};
  EXPECT_DOUBLE_EQ(contrastTerm(leadingValues(low, 1, true), true), std::pow(1 + 1e308 / DBL_MAX, 2));
}

TEST(ContrastTest, NoSamplesAndFailuresWhileProcessingEndTheRunWithTheirError) {
  auto r = contrast(vectors(zkDOUBLE, {}), unconnectedIn(zkDOUBLE), contrastParams());
  EXPECT_EQ(r.error, error("An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an."));
  EXPECT_EQ(r.protocol, "");
  r = contrast(vectors(zkDOUBLE, {{1, 2}, {3}}), labels(zkDOUBLE, {1, 1}), contrastParams(1));
  EXPECT_EQ(r.error, error("Am 1.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 1. Input-Pin)."));
  EXPECT_EQ(r.protocol, "");

  ChecksOff off;
  r = contrast(vectors(zkDOUBLE, {{1, 2}, {3}}), unconnectedIn(zkDOUBLE), contrastParams());
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Die Größen der Stichprobenelemente passen nicht zueinander."));
  EXPECT_EQ(r.protocol, "Debug: 1 2  2.000000\r 1.000000\r\n");
  EXPECT_EQ(r.outputs[0].size(), 1u);
  r = contrast(vectors(zkDOUBLE, {{1, 2}, {3, 4}}), labels(zkDOUBLE, {2}), contrastParams(1));
  EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
}

TEST(ContrastTest, PinTypesAreCheckedInOrderWhetherConnectedOrNot) {
  auto features = vectors(zkDOUBLE, {{1, 2}});
  auto r = contrast(features, unconnectedIn(zkSHORT), contrastParams(0), out(zkSHORT));
  EXPECT_EQ(r.error, refusal("Input", 2));
  EXPECT_EQ(r.protocol, "");
  r = contrast(features, unconnectedIn(zkDOUBLE), contrastParams(0), unconnectedOut(zkLONG));
  EXPECT_EQ(r.error, refusal("Output", 1));
  features.type = zkSHORT;
  r = contrast(features, unconnectedIn(zkSHORT), contrastParams(0));
  EXPECT_EQ(r.error, refusal("Input", 1));
}

}  // namespace
}  // namespace classifier::testing
