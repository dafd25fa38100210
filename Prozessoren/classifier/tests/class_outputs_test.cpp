// Every classifier export that writes class numbers or positions: a class count or a position
// range that the output's element type cannot hold is refused before the first object, with a
// text naming the pin, instead of being wrapped (class 256 as the BYTE 0 reads as "rejected",
// position 300 as 44); a wider output takes the same call and holds the value.
#include <functional>
#include <limits>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

std::string unheld(int pin, const char* name, const char* value) {
  return error("Der " + std::to_string(pin) + ". Output-Pin (\"" + name + "\") kann den Wert " + value +
               " in seinem Datentyp nicht aufnehmen.");
}

// n one-element samples 1 .. n in the SampleWeights layout, sample k at k with the label k.
InputPin labelledSamples(int n) {
  std::vector<std::vector<double>> rows;
  for (int k = 1; k <= n; ++k) rows.push_back({static_cast<double>(k), static_cast<double>(k)});
  return vectors(zkDOUBLE, rows);
}

std::vector<Param> pnnClassParams() {
  return {par(SHORT{1}), par(SHORT{0}), par(1.0), par(1.0), par(1.0), par(SHORT{1}), par(SHORT{0})};
}

std::vector<double> ramp(int n, double first) {
  std::vector<double> v(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) v[static_cast<size_t>(k)] = first + k;
  return v;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// MinError on one object of n errors of the given type, all `others` but the last, with rejection
// on or off, into an output of the type asked for.
std::function<Result(zkType)> minErrorOf(zkType errors, size_t n, double others, double last, LONG rejection) {
  return [=](zkType t) {
    std::vector<double> e(n, others);
    e.back() = last;
    return classifierLib().call("_MinError", {vectors(errors, {e})}, {out(t)}, {par(rejection), par(1.0), par(1.0)});
  };
}

TEST(ClassOutputsTest, EveryClassOrPositionOutputRefusesWhatItsTypeCannotHold) {
  // The value each call must write, at the pin that must hold it.
  struct Case {
    const char* what;
    std::function<Result(zkType narrow)> call;  // the output under test of type `narrow`
    zkType narrow, wide;
    int pin;
    const char* pinName;
    const char* value;
    size_t output;    // the index of the output under test in the result
    double written;   // its first element with the wide type
  } cases[] = {
      {"MinError: 256 errors, the last smallest", minErrorOf(zkDOUBLE, 256, 9, 1, 0), zkBYTE, zkLONG, 1, "Classes",
       "256", 0, 256},
      {"MinError: with rejection on, 254 and 255 stand for the rejections", minErrorOf(zkDOUBLE, 254, 9, 0, 1), zkBYTE,
       zkFLOAT, 1, "Classes", "254", 0, 254},
      {"MinError: with rejection off, 255 stands for no class of errors that are all NaN",
       minErrorOf(zkDOUBLE, 255, 9, 0, 0), zkBYTE, zkLONG, 1, "Classes", "255", 0, 255},
      {"MinError: with rejection off, float errors all NaN", minErrorOf(zkFLOAT, 255, kNaN, kNaN, 0), zkBYTE, zkLONG, 1,
       "Classes", "255", 0, -1},
      {"MinMax Index: the minimum at position 300",
       [](zkType t) {
         return classifierLib().call("_MinMaxIndex", {vectors(zkDOUBLE, {ramp(300, -300)})}, {out(t), out(zkLONG)});
       },
       zkBYTE, zkLONG, 1, "Minimum", "300", 0, 1},
      {"MinMax Index: the maximum at position 300",
       [](zkType t) {
         return classifierLib().call("_MinMaxIndex", {vectors(zkDOUBLE, {ramp(300, 0)})}, {out(zkLONG), out(t)});
       },
       zkBYTE, zkDOUBLE, 2, "Maximum", "300", 1, 300},
      {"PNN (R): 256 classes",
       [](zkType t) {
         return classifierLib().call("_PNNRecall", {vectors(zkDOUBLE, {{256}}), labelledSamples(256)}, {out(t)},
                                     pnnClassParams());
       },
       zkBYTE, zkLONG, 1, "Klassen", "256", 0, 256},
      {"EAK (R): 256 class means",
       [](zkType t) {
         std::vector<std::vector<double>> means;
         for (int k = 1; k <= 256; ++k) means.push_back({static_cast<double>(k)});
         return classifierLib().call("_EAKRecall", {vectors(zkDOUBLE, {{256}}), vectors(zkFLOAT, means)}, {out(t)},
                                     eakParams(1, 0));
       },
       zkBYTE, zkLONG, 1, "Klassen", "256", 0, 256},
      {"kNN (R), one neighbour: a stored label 300",
       [](zkType t) {
         return classifierLib().call("_kNNRecall", {vectors(zkDOUBLE, {{0}}), vectors(zkDOUBLE, {{0, 300}, {5, 1}})},
                                     {out(t)}, knnParams(1, 1, 0));
       },
       zkBYTE, zkLONG, 1, "Klassen", "300", 0, 300},
      {"kNN (R), three neighbours: class 300 wins",
       [](zkType t) {
         return classifierLib().call("_kNNRecall",
                                     {vectors(zkDOUBLE, {{0}}), vectors(zkDOUBLE, {{0, 300}, {1, 300}, {2, 1}})},
                                     {out(t)}, knnParams(3));
       },
       zkBYTE, zkDOUBLE, 1, "Klassen", "300", 0, 300},
      {"kNN (R), one neighbour: a label 3e9 into a long output",
       [](zkType t) {
         return classifierLib().call("_kNNRecall", {vectors(zkDOUBLE, {{0}}), vectors(zkDOUBLE, {{0, 3e9}})},
                                     {out(t)}, knnParams(1, 1, 0));
       },
       zkLONG, zkDOUBLE, 1, "Klassen", "3000000000", 0, 3e9},
      {"RNN (R): a stored label 300",
       [](zkType t) {
         return classifierLib().call("_RNNRecall", {vectors(zkDOUBLE, {{1}}), vectors(zkLONG, {{1, 300}})}, {out(t)},
                                     eakParams(1, 0));
       },
       zkBYTE, zkLONG, 1, "Klassen", "300", 0, 300},
      {"Post Classifier: tiles of class 300",
       [](zkType t) {
         return classifierLib().call("_PostClass", {labels(zkLONG, {300, 300})}, {out(t)},
                                     {par(LONG{1}), par(LONG{0}), par(LONG{1}), par(LONG{0})});
       },
       zkBYTE, zkLONG, 1, "Klassen", "300", 0, 300},
      // A template 2 wide has its column offsets in 0 .. 298.
      {"Korrelator: coordinates in an image 300 wide",
       [](zkType t) {
         std::vector<double> image(600, 0.0);
         image[290] = image[291] = image[590] = image[591] = 200;
         return classifierLib().call(
             "_Korrelator",
             {in(matrix(zkBYTE, 300, 2, image)), in(matrix(zkBYTE, 2, 2, {200, 200, 200, 200})), unconnectedIn(zkBYTE)},
             {unconnectedOut(zkDOUBLE), out(t), unconnectedOut(zkBYTE)},
             {par(LONG{0}), par(LONG{1}), par(0.0), par(LONG{0}), par(LONG{0})});
       },
       zkBYTE, zkDOUBLE, 2, "Koordinaten", "298", 1, 290},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result r = c.call(c.narrow);
    EXPECT_EQ(r.error, unheld(c.pin, c.pinName, c.value));
    for (const auto& stream : r.outputs) EXPECT_TRUE(stream.empty());
    r = c.call(c.wide);
    ASSERT_EQ(r.error, "");
    ASSERT_FALSE(r.outputs[c.output].empty());
    EXPECT_EQ(r.outputs[c.output][0].values[0], c.written);
  }
}

// The largest values the types hold pass: class 255 in a BYTE output (of MinError, from integer
// errors, which are never all NaN), and a Post Classifier's ClassA of 300 is refused naming the
// parameter only when the rule gives it.
TEST(ClassOutputsTest, TheLargestHeldValuesPassAndParameterClassesAreNamed) {
  auto r = minErrorOf(zkLONG, 255, 9, 1, 0)(zkBYTE);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{255});
  r = classifierLib().call("_MinMaxIndex", {vectors(zkDOUBLE, {ramp(255, 0)})}, {out(zkBYTE), out(zkBYTE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(firstElements(r.outputs[1]), std::vector<double>{255});

  const std::vector<Param> classA300 = {par(LONG{0}), par(LONG{300}), par(LONG{1}), par(LONG{0})};
  r = classifierLib().call("_PostClass", {labels(zkLONG, {3, 3})}, {out(zkBYTE)}, classA300);
  EXPECT_EQ(r.error, error("Der Parameter \"ClassA\" hat den Wert 300, den der 1. Output-Pin (\"Klassen\") in seinem "
                           "Datentyp nicht aufnehmen kann."));
  EXPECT_TRUE(r.outputs[0].empty());
  r = classifierLib().call("_PostClass", {labels(zkLONG, {3, 3})}, {out(zkBYTE)},
                           {par(LONG{1}), par(LONG{300}), par(LONG{1}), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{3, 3}));
}

}  // namespace
}  // namespace classifier::testing
