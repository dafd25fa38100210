// "Separ": the retained chain of hand-checked sets, the two measures and their protocol lines,
// classes that no sample carries, and the inputs it refuses before any line.
#include "separability.hpp"

#include <limits>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

std::vector<std::vector<double>> column(const std::vector<double>& values) {
  std::vector<std::vector<double>> rows;
  for (double v : values) rows.push_back({v});
  return rows;
}

TEST(SeparabilityTest, TheChainKeepsWhatClassifiesEverySample) {
  struct Case {
    const char* what;
    std::vector<double> x, c;
    std::vector<LONG> chain;
  } cases[] = {
      {"one class: its first sample", {0, 1, 2, 3}, {1, 1, 1, 1}, {0}},
      // Sample 1 lies as far from 0 as from 2; 0, nearer the head, decides.
      {"equal distances: nearer the head", {0, 1, 2, 3}, {1, 1, 2, 2}, {0, 2}},
      {"alternating classes: all", {0, 1, 2, 3}, {1, 2, 1, 2}, {0, 1, 2, 3}},
      // Sample 1 is appended, then unlinked once sample 2 of its class lies nearer.
      {"appended, then unlinked", {0, 10, 1}, {1, 2, 2}, {0, 2}},
      {"twins of one class: one retained", {0, 0, 5}, {1, 1, 2}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<const double*> rows;
    for (const double& v : c.x) rows.push_back(&v);
    const Condensed got = condense(rows.data(), c.c.data(), c.x.size(), 1);
    EXPECT_FALSE(got.conflict);
    EXPECT_EQ(got.chain, c.chain);
  }
}

std::string lines(const char* measure, const char* value) {
  return std::string("Separability Measure: ") + measure + "\r\nFeature Set Quality: " + value + "\r\n";
}

Result separ(const std::vector<double>& x, const std::vector<double>& c, LONG qs, zkType features = zkDOUBLE,
             zkType classes = zkDOUBLE) {
  return classifierLib().call("_SeparQs", {vectors(features, column(x)), labels(classes, c)}, {}, {par(qs)});
}

TEST(SeparabilityTest, BothMeasuresOfHandCheckedSets) {
  struct Case {
    const char* what;
    std::vector<double> x, c;
    const char *qs, *qsi;
  } cases[] = {
      {"one class", {0, 1, 2, 3}, {1, 1, 1, 1}, "1.000000", "1.000000"},
      {"one sample", {4}, {1}, "1.000000", "1.000000"},
      {"one sample per class", {0, 5, 9}, {1, 2, 3}, "1.000000", "1.000000"},
      {"two clusters", {0, 1, 2, 3}, {1, 1, 2, 2}, "1.000000", "1.000000"},
      {"alternating classes", {0, 1, 2, 3}, {1, 2, 1, 2}, "0.500000", "0.500000"},
      {"a conflict of twins", {0, 5, 0}, {1, 2, 2}, "0.000000", "0.000000"},
      {"rejected samples only", {0, 1, 2, 3}, {0, 0, 0, 0}, "0.750000", "0.000000"},
      // Floating classes are told apart by their full values and counted by their whole part.
      {"classes 1.5 and 1.7", {0, 1}, {1.5, 1.7}, "0.500000", "0.500000"},
      // Classes 1 and 3 and no class 2: qs counts up to the class maximum 3, qsi the two classes
      // present, each held by one retained sample.
      {"a class number no sample carries", {0, 5}, {1, 3}, "1.500000", "1.000000"},
      // A NaN class is no class, as 0 is: it was a twin of another class to itself, a conflict.
      {"a rejected sample", {0, 5}, {1, 0}, "0.500000", "1.000000"},
      {"a NaN class", {0, 5}, {1, std::numeric_limits<double>::quiet_NaN()}, "0.500000", "1.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = separ(c.x, c.c, 0);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.protocol, lines("qs", c.qs));
    r = separ(c.x, c.c, 1, zkFLOAT, zkFLOAT);
    EXPECT_EQ(r.protocol, lines("qsi", c.qsi));
  }
  // Another value of "qs" reports qs and says so.
  for (LONG other : {-1, 7}) EXPECT_EQ(separ({0, 1, 2, 3}, {1, 2, 1, 2}, other, zkLONG, zkBYTE).protocol, lines("qs", "0.500000"));
}

TEST(SeparabilityTest, InputsItCannotMeasureAreRefusedBeforeAnyLine) {
  auto r = separ({0, std::numeric_limits<double>::quiet_NaN()}, {1, 2}, 0);
  EXPECT_EQ(r.error, error("Die Merkmale am 1. Input-Pin müssen endliche Zahlen sein."));
  EXPECT_EQ(r.protocol, "");
  r = separ({0, 1}, {1, -2}, 0);
  EXPECT_EQ(r.protocol, lines("qs", "0.500000")) << "a negative class forms no class, but is retained";
  r = classifierLib().call("_SeparQs", {vectors(zkDOUBLE, {{1}}), vectors(zkSHORT, {{1}})}, {}, {par(LONG{0})});
  EXPECT_EQ(r.error, refusal("Input", 2));
  EXPECT_EQ(r.protocol, "");
  r = classifierLib().call("_SeparQs", {vectors(zkSHORT, {{1}}), vectors(zkSHORT, {{1}})}, {}, {par(LONG{0})});
  EXPECT_EQ(r.error, refusal("Input", 1));

  ChecksOff off;
  r = separ({}, {}, 0);
  EXPECT_EQ(r.error, error("An den Input-Pins liegen für eine sinnvolle Verarbeitung zu wenig Daten an."));
  r = classifierLib().call("_SeparQs", {vectors(zkDOUBLE, {{1, 2}, {1}}), labels(zkDOUBLE, {1, 2})}, {}, {par(LONG{0})});
  EXPECT_EQ(r.error, error("Die Größen der Stichprobenelemente passen nicht zueinander."));
  r = separ({1, 2}, {1}, 0);
  EXPECT_EQ(r.error, error("Die Klassenangaben sind nicht verwertbar."));
  EXPECT_EQ(r.protocol, "");
}

}  // namespace
}  // namespace classifier::testing
