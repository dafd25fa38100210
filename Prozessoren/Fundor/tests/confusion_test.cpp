// "Konfusions Matrix" and "K_ErrVis": the protocol lines, the output vectors and the checks made
// before a class number indexes anything.
#include <limits>
#include <tuple>

#include "confusion.hpp"
#include "fundor_testing.h"

namespace fundor::testing {
namespace {

InputPin classes(zkType type, const std::vector<double>& values) {
  std::vector<Matrix> m;
  for (double v : values) m.push_back(matrix(type, 1, 1, {v}));
  return in(type, m);
}

TEST(ConfusionTest, TheProtocolLineShowsTruncatedPercentagesAndWholeValuesWithoutDecimals) {
  // Target class 2: 12 objects, 1 rejected, 9 recognised, 2 taken for class 3; one object each
  // of classes 1 and 3, both recognised.
  std::vector<double> actual{1, 3, 0}, target{1, 3, 2};
  for (int i = 0; i < 9; ++i) actual.push_back(2), target.push_back(2);
  for (int i = 0; i < 2; ++i) actual.push_back(3), target.push_back(2);
  auto r = fundor().call("zkKonMatrix", {classes(zkLONG, actual), classes(zkBYTE, target)}, {out(zkDOUBLE)});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.protocol,
            "Klassifikationsresultate: \r\n"
            "Klasse1 (1):\t0\t(R)\t100\t0\t0\r\n"
            "Klasse2 (12):\t8.330\t(R)\t0\t75\t16.660\r\n"
            "Klasse3 (1):\t0\t(R)\t0\t0\t100\r\n"
            "Erkennungsrate: 78.571 %\r\n");
  ASSERT_EQ(r.outputs[0].size(), 3u);
  EXPECT_EQ(r.outputs[0][1].name, "Klasse2 (12)");
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{8.33, 0, 75, 16.66}));
  EXPECT_EQ(r.outputs[0][1].x, 4);
}

TEST(ConfusionTest, TenClassesAndEmptyClassesKeepTheirLines) {
  // Class 10 occurs only among the actual classes; classes 2 to 9 have no objects.
  auto r = fundor().call("zkKonMatrix", {classes(zkFLOAT, {1, 10}), classes(zkLONG, {1, 1})}, {unconnectedOut(zkDOUBLE)});
  ASSERT_EQ(r.error, "");
  EXPECT_NE(r.protocol.find("Klasse1\t(2):\t0\t(R)\t50\t0\t0\t0\t0\t0\t0\t0\t0\t50\r\n"), std::string::npos) << r.protocol;
  EXPECT_NE(r.protocol.find("Klasse9\t(0):\t0\t(R)\t0\t0"), std::string::npos);
  EXPECT_NE(r.protocol.find("Erkennungsrate: 50.000 %\r\n"), std::string::npos);
  EXPECT_TRUE(r.outputs[0].empty());
}

// Every row holds a cell per class, so wide tables give rows of many kilobytes: each is written
// whole with its line break, up to the 4096 classes the processor takes.
// The widest table the processor takes writes some 80 MB of protocol; instrumented, that alone
// would take minutes, so the sanitizer build checks the rows that pass one formatted call only.
#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t kConfusionClassCounts[] = {600};
#else
constexpr int32_t kConfusionClassCounts[] = {600, 4096};
#endif

TEST(ConfusionTest, RowsOfEveryWidthAreWrittenWhole) {
  for (int32_t classCount : kConfusionClassCounts) {
    SCOPED_TRACE(classCount);
    // Class c is recognised for c = 1 .. 8; the largest class number sets the width.
    std::vector<double> actual, target;
    for (int32_t c = 1; c <= 8; ++c) actual.push_back(c), target.push_back(c);
    actual.push_back(classCount), target.push_back(classCount);
    auto r = fundor().call("zkKonMatrix", {classes(zkLONG, actual), classes(zkLONG, target)}, {unconnectedOut(zkDOUBLE)});
    ASSERT_EQ(r.error, "");
    std::string expected = "Klassifikationsresultate: \r\n";
    for (int32_t c = 1; c <= classCount; ++c) {
      const bool present = c <= 8 || c == classCount;
      std::string row = "Klasse" + std::to_string(c) + "\t(" + (present ? "1" : "0") + "):\t0\t(R)";
      for (int32_t a = 1; a <= classCount; ++a) row += a == c && present ? "\t100" : "\t0";
      expected += row + "\r\n";
    }
    expected += "Erkennungsrate: 100.000 %\r\n";
    EXPECT_EQ(r.protocol.size(), expected.size());
    EXPECT_TRUE(r.protocol == expected);
  }
}

TEST(ConfusionTest, ObjectCountsAndClassNumbersAreCheckedBeforeTheyIndex) {
  auto r = fundor().call("zkKonMatrix", {classes(zkLONG, {1, 2, 1}), classes(zkLONG, {1, 2})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Anzahl der Istklassen (3) und der Sollklassen (2) ist verschieden.");
  // The kernel's class check looks at the first object only.
  r = fundor().call("zkKonMatrix", {classes(zkLONG, {1, -2}), classes(zkLONG, {1, 2})}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Klassennummer -2 des 2. Objekts am 1. Input-Pin ist ungültig.");
  // Class numbers above 4096, as their elements hold them, would size a table beyond reason.
  for (const auto& [type, label] : {std::pair{zkLONG, 4097.0}, std::pair{zkDOUBLE, 4294967297.0},
                                    std::pair{zkFLOAT, 1e30}}) {
    r = fundor().call("zkKonMatrix", {classes(zkLONG, {1, 2}), classes(type, {1, label})}, {out(zkDOUBLE)});
    EXPECT_EQ(r.error, "Prozessor-Fehler: Die Klassennummern dürfen 4096 nicht überschreiten.") << label;
    EXPECT_TRUE(r.outputs[0].empty());
  }
  // An infinity or a number beyond the LONG range is no class: -inf was counted as rejected, and
  // K_ErrVis wrote 5e9 as the class 705032704 and +inf as 0.
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [function, value, text] :
       {std::tuple{"zkKonMatrix", -inf, "-inf"}, std::tuple{"zkK_ErrVis", 5e9, "5000000000"},
        std::tuple{"zkK_ErrVis", inf, "inf"}}) {
    r = fundor().call(function, {classes(zkDOUBLE, {1, value}), classes(zkLONG, {1, 2})}, {out(zkLONG)});
    EXPECT_EQ(r.error, std::string("Prozessor-Fehler: Die Klassennummer ") + text +
                           " des 2. Objekts am 1. Input-Pin ist ungültig.")
        << function << " " << value;
    EXPECT_TRUE(r.outputs[0].empty()) << function;
  }
  r = fundor().call("zkK_ErrVis", {classes(zkLONG, {1, 2}), classes(zkLONG, {1})}, {out(zkLONG)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Anzahl der Istklassen (2) und der Sollklassen (1) ist verschieden.");
  EXPECT_TRUE(r.outputs[0].empty());
}

TEST(ConfusionTest, ErrVisKeepsRightClassesAndMarksErrorsWithTheTargetsNames) {
  InputPin target = classes(zkLONG, {1, 1, 2});
  target.matrices[1].name = "zweites";
  target.matrices[1].path = "C:\\b.bmp";
  auto r = fundor().call("zkK_ErrVis", {classes(zkDOUBLE, {1, 2, 2}), target}, {out(zkSHORT)});
  ASSERT_EQ(r.error, "");
  std::vector<double> got;
  for (const Matrix& m : r.outputs[0]) got.push_back(m.values.at(0));
  EXPECT_EQ(got, (std::vector<double>{1, -1, 2}));
  EXPECT_EQ(r.outputs[0][1].name, "zweites");
  EXPECT_EQ(r.outputs[0][1].path, "C:\\b.bmp");
  r = fundor().call("zkK_ErrVis", {classes(zkDOUBLE, {1}), classes(zkLONG, {1})}, {out(zkBYTE)});
  EXPECT_EQ(r.error, refusal("Output", 1));
}

}  // namespace
}  // namespace fundor::testing
