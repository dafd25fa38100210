// The processors that decide by comparing squared distances, with vectors so far apart (1e200) or
// so close (1e-200) that the squares pass the double range or underflow to 0, or at its ends
// (1.7e308 and -1.7e308), where the differences pass it: each still tells the nearer vector from
// the farther one and decides as it does at ordinary distances.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace {

using namespace korvund::testing;

Harness& library(const char* path) {
  static std::map<std::string, std::unique_ptr<Harness>> loaded;
  auto& h = loaded[path];
  if (!h) h = std::make_unique<Harness>(path);
  return *h;
}

// A stream of one-row vectors of doubles.
InputPin rows(const std::vector<std::vector<double>>& values) {
  std::vector<Matrix> matrices;
  for (const auto& r : values) matrices.push_back(matrix(zkDOUBLE, static_cast<int32_t>(r.size()), 1, r));
  return in(zkDOUBLE, matrices);
}

// A stream of one-element vectors.
InputPin column(const std::vector<double>& values) {
  std::vector<std::vector<double>> r;
  for (double v : values) r.push_back({v});
  return rows(r);
}

std::vector<double> allValues(const Result& r) {
  std::vector<double> v;
  for (const Matrix& m : r.outputs.empty() ? std::vector<Matrix>{} : r.outputs[0])
    v.insert(v.end(), m.values.begin(), m.values.end());
  return v;
}

// "apha", "epsilon", "steps", "eta", "Euklid" (0 the squared Euclidean distance).
std::vector<Param> lvq3Params() { return {par(0.5), par(0.1), par(LONG{1}), par(0.3), par(LONG{0})}; }
// "CodeBookType" 1 (the first samples start the code book), "CB_Vektor_Count" 2, one iteration,
// Euclidean.
std::vector<Param> lbgParams(LONG distance = 0) {
  return {par(LONG{1}), par(LONG{2}), par(LONG{0}), par(1.0), par(LONG{1}), par(distance)};
}
// "Euklid", "Reject", "Radius", "Distanz", "KlassIndex"; rejection off (the training and
// the recalls of the reduced neighbours and of the class means).
std::vector<Param> rnnParams() { return {par(LONG{1}), par(LONG{0}), par(1.0), par(10000.0), par(LONG{0})}; }

struct Row {
  const char* what;
  const char* library;
  const char* exportName;
  std::vector<InputPin> inputs;
  std::vector<Param> params;
  std::vector<double> expected;  // the output's values in order, compared to 1e-12 of their size
  std::string protocol = "";     // and the protocol, where it is not empty
  bool output = true;            // whether the processor has an output (double)
  const char* key = nullptr;     // and the number the protocol writes after this key
  double number = 0;
};

TEST(FarVectorsTest, EachDecisionByDistanceHoldsBeyondTheRangeOfSquares) {
  const Row table[] = {
      // The sample of class 2 at 0: its nearest vector (class 1) moves away, the second (class
      // 2) toward it, at rate 0.5; the window 1 / 1.21 lies above eta.
      {"LVQ3, vectors 1e200 away", CLASSIFIER_LIBRARY, "_LVQ3Train",
       {rows({{0}}), column({2}), rows({{1e200, 1}, {1.1e200, 2}})}, lvq3Params(), {1.5e200, 1, 0.55e200, 2}},
      {"LVQ3, vectors 1e-200 away", CLASSIFIER_LIBRARY, "_LVQ3Train",
       {rows({{0}}), column({2}), rows({{1e-200, 1}, {1.1e-200, 2}})}, lvq3Params(), {1.5e-200, 1, 0.55e-200, 2}},
      // 3e200 lies nearer 1e200 of its own class than 0: it is not retained.
      {"RNN training, samples 1e200 apart", CLASSIFIER_LIBRARY, "_RNNTrain",
       {rows({{0}, {1e200}, {3e200}}), column({1, 2, 2})}, rnnParams(), {0, 1, 1e200, 2}},
      // 1e-200 is no copy of 0 contradicting it, but a sample of another class beside it.
      {"RNN training, samples 1e-200 apart", CLASSIFIER_LIBRARY, "_RNNTrain",
       {rows({{0}, {1e-200}}), column({1, 2})}, rnnParams(), {0, 1, 1e-200, 2}},
      // Two classes held by two retained samples: 1e200 lies nearer 0 of its class than 3e200.
      {"Separability, samples 1e200 apart", CLASSIFIER_LIBRARY, "_SeparQs",
       {column({0, 1e200, 3e200}), column({1, 1, 2})}, {par(LONG{0})}, {},
       "Separability Measure: qs\r\nFeature Set Quality: 1.000000\r\n", false},
      {"Separability, samples 1e-200 apart", CLASSIFIER_LIBRARY, "_SeparQs",
       {column({0, 1e-200}), column({1, 2})}, {par(LONG{0})}, {},
       "Separability Measure: qs\r\nFeature Set Quality: 1.000000\r\n", false},
      // The code book starts at 3e200 and 1e200: sample 0 joins the second cell.
      // Its cost: the root of the two squares 0.5e200 apart from their mean.
      {"LBG, samples 1e200 apart", KLUSTERIN_LIBRARY, "_KlusterinsrcFkt", {rows({{3e200}, {1e200}, {0}})},
       lbgParams(), {3e200, 0.5e200}, "", true, "Kfkt = ", std::sqrt(0.5) * 1e200},
      {"LBG, samples 1e-200 apart", KLUSTERIN_LIBRARY, "_KlusterinsrcFkt", {rows({{3e-200}, {1e-200}, {0}})},
       lbgParams(), {3e-200, 0.5e-200}},
      // At the ends of the double range the differences themselves pass it: -1.7e308 lies 3.4e308
      // from 1.7e308 and 2.7e308 from 1e308, both infinite in double, and joined the first cell.
      // It joins the second, whose mean is -3.5e307; the cells' sums pass the range no further.
      {"LBG, samples at the ends of the double range", KLUSTERIN_LIBRARY, "_KlusterinsrcFkt",
       {rows({{1.7e308}, {1e308}, {-1.7e308}})}, lbgParams(), {1.7e308, -3.5e307}},
      {"LBG by city blocks, samples at the ends of the double range", KLUSTERIN_LIBRARY, "_KlusterinsrcFkt",
       {rows({{1.7e308}, {1e308}, {-1.7e308}})}, lbgParams(1), {1.7e308, -3.5e307}},
      // The cell of 1.7e308 and 1e308, whose sum passes the double range, has its mean.
      {"LBG, a cell whose sum passes the double range", KLUSTERIN_LIBRARY, "_KlusterinsrcFkt",
       {rows({{1.7e308}, {-1e308}, {1e308}})}, lbgParams(), {1.35e308, -1e308}},
      // Each object's nearest neighbour before the projection is its nearest after it.
      {"Neighbourhood rank, objects 1e200 apart", PROJIZIERER_LIBRARY, "_BewertungsFkt",
       {rows({{0}, {3e200}, {1e200}}), rows({{0}, {2}, {1}})}, {par(LONG{1}), par(LONG{1}), par(LONG{1})}, {1, 1, 1}},
      {"Neighbourhood rank, objects 1e-200 apart", PROJIZIERER_LIBRARY, "_BewertungsFkt",
       {rows({{0}, {3e-200}, {1e-200}}), rows({{0}, {2}, {1}})}, {par(LONG{1}), par(LONG{1}), par(LONG{1})}, {1, 1, 1}},
      // Two objects projected onto one point: each loses its whole distance, E = 1.
      {"Distance error, objects 1e200 apart", PROJIZIERER_LIBRARY, "_BewertungsFkt",
       {rows({{0}, {1e200}}), rows({{0}, {0}})}, {par(LONG{0}), par(LONG{1}), par(LONG{1})}, {1, 1}},
      {"Distance error, objects 1e-200 apart", PROJIZIERER_LIBRARY, "_BewertungsFkt",
       {rows({{0}, {1e-200}}), rows({{0}, {0}})}, {par(LONG{0}), par(LONG{1}), par(LONG{1})}, {1, 1}},
      // 3.4e308 apart, beyond the largest double: E was NaN.
      {"Distance error, objects at the ends of the double range", PROJIZIERER_LIBRARY, "_BewertungsFkt",
       {rows({{1.7e308}, {-1.7e308}}), rows({{0}, {0}})}, {par(LONG{0}), par(LONG{1}), par(LONG{1})}, {1, 1},
       "", true, "E = ", 1},
      {"Neighbourhood rank, objects at the ends of the double range", PROJIZIERER_LIBRARY, "_BewertungsFkt",
       {rows({{-1.7e308}, {1.7e308}, {1e308}}), rows({{0}, {3}, {2}})}, {par(LONG{1}), par(LONG{1}), par(LONG{1})},
       {1, 1, 1}},
      // The three objects are the pivots: (0, 4) first at (0, 0), (3, 0) second at (5, 0), the
      // origin third at (3.2, 2.4), at the scale of the objects.
      {"VISOR, objects 1e200 apart", PROJIZIERER_LIBRARY, "_VISORMap",
       {rows({{0, 0, 0}, {3e200, 0, 0}, {0, 4e200, 0}})}, {}, {3.2e200, 2.4e200, 5e200, 0, 0, 0}},
      {"VISOR, objects 1e-200 apart", PROJIZIERER_LIBRARY, "_VISORMap",
       {rows({{0, 0, 0}, {3e-200, 0, 0}, {0, 4e-200, 0}})}, {}, {3.2e-200, 2.4e-200, 5e-200, 0, 0, 0}},
      // One step from the start (0 and 0.3) leaves the points far nearer each other than 1e200:
      // the mapping error, the lost distance over the distance, is 1.
      {"Sammon, objects 1e200 apart", PROJIZIERER_LIBRARY, "_SammonMap", {rows({{0}, {1e200}})},
       {par(0.01), par(LONG{1}), par(LONG{1}), par(0.2), par(LONG{70}), par(5.0), par(0.01), par(1.0), par(LONG{0}),
        par(LONG{0}), par(LONG{0}), par(LONG{0}), par(LONG{0})},
       {},
       "NLM Mapping Error: 1.000000\r\n"},
      // Samples at 3e-200 (class 1) and 1e-200 (class 2); feature vectors at 0 and 2.1e-200.
      {"kNN recall, samples 1e-200 apart", CLASSIFIER_LIBRARY, "_kNNRecall",
       {rows({{0}, {2.1e-200}}), rows({{3e-200, 1}, {1e-200, 2}})},
       {par(LONG{1}), par(LONG{0}), par(1.0), par(10000.0), par(LONG{1})}, {2, 1}},
      {"RNN recall, samples 1e-200 apart", CLASSIFIER_LIBRARY, "_RNNRecall",
       {rows({{0}, {2.1e-200}}), rows({{3e-200, 1}, {1e-200, 2}})}, rnnParams(), {2, 1}},
      {"Class means, means 1e-200 apart", CLASSIFIER_LIBRARY, "_EAKRecall",
       {rows({{0}, {2.1e-200}}), rows({{3e-200}, {1e-200}})}, rnnParams(), {2, 1}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.what);
    const Result r = library(row.library).call(
        row.exportName, row.inputs, row.output ? std::vector<OutputPin>{out(zkDOUBLE)} : std::vector<OutputPin>{},
        row.params);
    EXPECT_EQ(r.error, "");
    if (!row.protocol.empty()) {
      EXPECT_EQ(r.protocol, row.protocol);
    }
    if (row.key) {
      const size_t at = r.protocol.find(row.key);
      EXPECT_NE(at, std::string::npos) << r.protocol;
      if (at == std::string::npos) continue;
      const char* first = r.protocol.c_str() + at + std::strlen(row.key);
      double number = 0;
      std::from_chars(first, r.protocol.c_str() + r.protocol.size(), number);
      EXPECT_NEAR(number, row.number, std::fabs(row.number) * 1e-12) << r.protocol.substr(at, 40);
    }
    if (row.expected.empty() && !row.protocol.empty()) continue;
    const std::vector<double> got = allValues(r);
    EXPECT_EQ(got.size(), row.expected.size());
    for (size_t i = 0; i < got.size() && got.size() == row.expected.size(); ++i) EXPECT_NEAR(got[i], row.expected[i], std::fabs(row.expected[i]) * 1e-12) << i;
  }
}

}  // namespace
