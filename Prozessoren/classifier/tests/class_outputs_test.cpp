// Every classifier export that writes class numbers or positions: a value that the output's
// element type does not hold is written as the conversion keeps it (class 300 as the BYTE 44,
// position 256 as 0), with one warning per call naming the pin, the first such value and what it
// became; a wider output takes the same call and holds the value without a warning. Where no rule
// gives the store (a count of class means above 255 in a BYTE, a label no conversion keeps the
// bits of), the call is refused before the first object.
#include <functional>
#include <limits>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

std::string unheld(int pin, const char* name, const char* value) {
  return "Der " + std::to_string(pin) + ". Output-Pin (\"" + name + "\") kann den Wert " + value +
         " in seinem Datentyp nicht aufnehmen.";
}
std::string wrapped(int pin, const char* name, const char* value, const char* written) {
  std::string text = unheld(pin, name, value);
  text.pop_back();
  return text + "; er wird als " + written + " geschrieben.";
}
std::string shared(const char* klass, const char* rejection) {
  return std::string("Der 1. Output-Pin (\"Classes\") kann die Klasse ") + klass +
         " in seinem Datentyp nicht von der Rückweisung " + rejection + " unterscheiden; sie wird als " + klass +
         " geschrieben.";
}
const std::string kNoGrid = "Konfiguration des Extract Mult nicht im Datenstrom gefunden. Ausgabe möglicherweise fehlerhaft!";

// n one-element samples 1 .. n in the SampleWeights layout, sample k at k with the label k.
InputPin labelledSamples(int n) {
  std::vector<std::vector<double>> rows;
  for (int k = 1; k <= n; ++k) rows.push_back({static_cast<double>(k), static_cast<double>(k)});
  return vectors(zkDOUBLE, rows);
}

std::vector<Param> pnnClassParams() {
  return {par(SHORT{1}), par(SHORT{0}), par(1.0), par(1.0), par(1.0), par(SHORT{1}), par(SHORT{0})};
}

// 0, step, 2 step, ... (n values): the maximum (step 1) or the minimum (step -1) at position n.
std::vector<double> ramp(int n, double step) {
  std::vector<double> v(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) v[static_cast<size_t>(k)] = step * k;
  return v;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kOutputsInf = std::numeric_limits<double>::infinity();

// MinError on one object of n errors of the given type, all `others` but the last, with rejection
// on or off, into an output of the type asked for.
std::function<Result(zkType)> minErrorOf(zkType errors, size_t n, double others, double last, LONG rejection) {
  return [=](zkType t) {
    std::vector<double> e(n, others);
    e.back() = last;
    return classifierLib().call("_MinError", {vectors(errors, {e})}, {out(t)}, {par(rejection), par(1.0), par(1.0)});
  };
}

std::function<Result(zkType)> postClassOf(std::vector<double> tiles, std::vector<Param> params) {
  return [=](zkType t) { return classifierLib().call("_PostClass", {labels(zkLONG, tiles)}, {out(t)}, params); };
}

// kNN (R) with one neighbour: the feature 0 against a sample at 0 labelled `label` and one farther.
std::function<Result(zkType)> nearestLabel(double label) {
  return [=](zkType t) {
    return classifierLib().call("_kNNRecall", {vectors(zkDOUBLE, {{0}}), vectors(zkDOUBLE, {{0, label}, {5, 1}})},
                                {out(t)}, knnParams(1, 1, 0));
  };
}

TEST(ClassOutputsTest, EveryClassOrPositionOutputWritesWhatItsTypeKeepsAndWarnsOnce) {
  struct Case {
    const char* what;
    std::function<Result(zkType narrow)> call;  // the output under test of type `narrow`
    zkType narrow, wide;
    size_t output;                    // the index of the output under test in the result
    std::vector<double> narrowValues;  // the first element of each of its objects
    std::vector<double> wideValues;
    std::string warning;   // with the narrow type, whole
    std::string wideWarning = {};
  } cases[] = {
      {"MinError: 256 errors, the last smallest", minErrorOf(zkDOUBLE, 256, 9, 1, 0), zkBYTE, zkLONG, 0, {0}, {256},
       wrapped(1, "Classes", "256", "0")},
      {"MinError: class 300 into a BYTE", minErrorOf(zkLONG, 300, 9, 1, 1), zkBYTE, zkFLOAT, 0, {44}, {300},
       wrapped(1, "Classes", "300", "44")},
      {"MinError: with rejection on, 254 stands for the distance too small", minErrorOf(zkDOUBLE, 254, 9, 0, 1),
       zkBYTE, zkFLOAT, 0, {254}, {254}, shared("254", "-2")},
      {"MinError: with rejection off, 255 stands for no class of errors that are all NaN",
       minErrorOf(zkDOUBLE, 255, 9, 0, 0), zkBYTE, zkLONG, 0, {255}, {255}, shared("255", "-1")},
      {"MinError: with rejection off, integer errors are never all NaN", minErrorOf(zkLONG, 255, 9, 1, 0), zkBYTE,
       zkLONG, 0, {255}, {255}, ""},
      {"MinError: float errors all NaN give no class, no warning", minErrorOf(zkFLOAT, 255, kNaN, kNaN, 0), zkBYTE,
       zkLONG, 0, {255}, {-1}, ""},
      {"MinMax Index: the minimum at positions 300 and 256",
       [](zkType t) {
         return classifierLib().call("_MinMaxIndex", {vectors(zkDOUBLE, {ramp(300, -1), ramp(256, -1)})},
                                     {out(t), out(zkLONG)});
       },
       zkBYTE, zkLONG, 0, {44, 0}, {300, 256}, wrapped(1, "Minimum", "300", "44")},
      {"MinMax Index: the maximum at positions 256 and 300",
       [](zkType t) {
         return classifierLib().call("_MinMaxIndex", {vectors(zkDOUBLE, {ramp(256, 1), ramp(300, 1)})},
                                     {out(zkLONG), out(t)});
       },
       zkBYTE, zkDOUBLE, 1, {0, 44}, {256, 300}, wrapped(2, "Maximum", "256", "0")},
      {"PNN (R): 256 classes",
       [](zkType t) {
         return classifierLib().call("_PNNRecall", {vectors(zkDOUBLE, {{256}}), labelledSamples(256)}, {out(t)},
                                     pnnClassParams());
       },
       zkBYTE, zkLONG, 0, {0}, {256}, wrapped(1, "Klassen", "256", "0")},
      {"kNN (R), one neighbour: a stored label 300", nearestLabel(300), zkBYTE, zkLONG, 0, {44}, {300},
       wrapped(1, "Klassen", "300", "44")},
      {"kNN (R), one neighbour: a stored label -1", nearestLabel(-1), zkBYTE, zkLONG, 0, {255}, {-1},
       wrapped(1, "Klassen", "-1", "255")},
      {"kNN (R), one neighbour: a label 3e9 into a long output", nearestLabel(3e9), zkLONG, zkDOUBLE, 0,
       {-1294967296.0}, {3e9}, wrapped(1, "Klassen", "3000000000", "-1294967296")},
      {"kNN (R), one neighbour: a label 16777217 into a float output", nearestLabel(16777217), zkFLOAT, zkDOUBLE, 0,
       {16777216}, {16777217}, wrapped(1, "Klassen", "16777217", "16777216")},
      {"kNN (R), three neighbours: class 300 wins",
       [](zkType t) {
         return classifierLib().call("_kNNRecall",
                                     {vectors(zkDOUBLE, {{0}}), vectors(zkDOUBLE, {{0, 300}, {1, 300}, {2, 1}})},
                                     {out(t)}, knnParams(3));
       },
       zkBYTE, zkDOUBLE, 0, {44}, {300}, wrapped(1, "Klassen", "300", "44")},
      {"RNN (R): a stored label 300",
       [](zkType t) {
         return classifierLib().call("_RNNRecall", {vectors(zkDOUBLE, {{1}}), vectors(zkLONG, {{1, 300}})}, {out(t)},
                                     eakParams(1, 0));
       },
       zkBYTE, zkLONG, 0, {44}, {300}, wrapped(1, "Klassen", "300", "44")},
      {"Post Classifier: pictures of class 300", postClassOf({300, 300}, {par(LONG{1}), par(LONG{0}), par(LONG{1}), par(LONG{0})}),
       zkBYTE, zkLONG, 0, {44, 44}, {300, 300}, kNoGrid + "\r\n" + wrapped(1, "Klassen", "300", "44"), kNoGrid},
      {"Post Classifier: a ClassA of 300", postClassOf({3, 3}, {par(LONG{0}), par(LONG{300}), par(LONG{1}), par(LONG{0})}),
       zkBYTE, zkLONG, 0, {44, 44}, {300, 300}, kNoGrid + "\r\n" + wrapped(1, "Klassen", "300", "44"), kNoGrid},
      {"Post Classifier: a ClassA of -1", postClassOf({3}, {par(LONG{0}), par(LONG{-1}), par(LONG{1}), par(LONG{0})}),
       zkBYTE, zkLONG, 0, {255}, {-1}, kNoGrid + "\r\n" + wrapped(1, "Klassen", "-1", "255"), kNoGrid},
      {"Post Classifier: a ClassA of 16777217 into a float output",
       postClassOf({3}, {par(LONG{0}), par(LONG{16777217}), par(LONG{1}), par(LONG{0})}), zkFLOAT, zkDOUBLE, 0,
       {16777216}, {16777217}, kNoGrid + "\r\n" + wrapped(1, "Klassen", "16777217", "16777216"), kNoGrid},
      // A template 2 wide matches at column 290 of an image 300 wide: 290, 0, 2, 2.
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
       zkBYTE, zkDOUBLE, 1, {34}, {290}, wrapped(2, "Koordinaten", "290", "34")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result r = c.call(c.narrow);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[c.output]), c.narrowValues);
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_EQ(r.warningCount, (c.warning.empty() ? 0 : 1) + (c.warning.starts_with(kNoGrid) ? 1 : 0));
    r = c.call(c.wide);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[c.output]), c.wideValues);
    EXPECT_EQ(r.warning, c.wideWarning);
  }
}

// Where no rule gives the value's store the call is still refused before the first object, naming
// the pin: more than 255 class means into a BYTE output (the class-mean recall leaves it open), a
// label beyond the 64-bit range or an infinity into an integer output, a finite label that would
// become an infinity in a float one, and a label beyond the LONG range into an integer output of
// RNN (R) (its rule leaves it open); a double output holds every label.
TEST(ClassOutputsTest, StoresNoRuleGivesAreRefusedNamingThePin) {
  std::vector<std::vector<double>> means;
  for (int k = 1; k <= 256; ++k) means.push_back({static_cast<double>(k)});
  const auto classMeans = [&](zkType t) {
    return classifierLib().call("_EAKRecall", {vectors(zkDOUBLE, {{256}}), vectors(zkFLOAT, means)}, {out(t)},
                                eakParams(1, 0));
  };
  const auto rnnLabel = [](double label) {
    return [=](zkType t) {
      return classifierLib().call("_RNNRecall", {vectors(zkDOUBLE, {{1}}), vectors(zkDOUBLE, {{1, label}})},
                                  {out(t)}, eakParams(1, 0));
    };
  };
  const struct {
    const char* what;
    std::function<Result(zkType)> call;
    zkType refused, held;
    const char* value;
    double written;
  } cases[] = {
      {"EAK (R): 256 class means", classMeans, zkBYTE, zkLONG, "256", 256},
      {"kNN (R): a label 1e20", nearestLabel(1e20), zkLONG, zkDOUBLE, "1e+20", 1e20},
      {"kNN (R): an infinite label", nearestLabel(kOutputsInf), zkBYTE, zkDOUBLE, "inf", kOutputsInf},
      {"kNN (R): a label 1e39 into a float", nearestLabel(1e39), zkFLOAT, zkDOUBLE, "1e+39", 1e39},
      {"RNN (R): a label 3e9", rnnLabel(3e9), zkLONG, zkDOUBLE, "3000000000", 3e9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Result r = c.call(c.refused);
    EXPECT_EQ(r.error, error(unheld(1, "Klassen", c.value)));
    EXPECT_TRUE(r.outputs[0].empty());
    r = c.call(c.held);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{c.written});
  }
}

}  // namespace
}  // namespace classifier::testing
