// "Lookup Table": the first matching pair, the comparison of mixed element types, the plain
// conversions into the output, the objects' sizes and labels, and the table objects it refuses.
#include <tuple>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

Result lookUp(const InputPin& klassen, const InputPin& table, zkType out) {
  return classifierLib().call("_LookupTable", {klassen, table}, {classifier::testing::out(out)});
}

TEST(LookupTableTest, TheFirstMatchingPairWinsAndOtherValuesPassConverted) {
  struct Case {
    const char* what;
    zkType klassen, table, out;
    std::vector<double> values;
    std::vector<std::vector<double>> pairs;
    std::vector<double> mapped;
  } cases[] = {
      {"first pair in stream order; 7 unmatched", zkLONG, zkLONG, zkLONG, {1, 3, 7}, {{1, 2}, {1, 5}, {3, 4}}, {2, 4, 7}},
      {"no pairs: converted only", zkDOUBLE, zkLONG, zkLONG, {3.9, -1.5}, {}, {3, -1}},
      {"long against float: as floats", zkLONG, zkFLOAT, zkLONG, {16777217, 16777218}, {{16777216, 9}}, {9, 16777218}},
      {"long against double: as doubles", zkLONG, zkDOUBLE, zkLONG, {2, 3}, {{2.5, 9}, {3, 8}}, {2, 8}},
      {"float against long: as floats", zkFLOAT, zkLONG, zkDOUBLE, {3, 3.5}, {{3, 1}}, {1, 3.5}},
      {"to-values into BYTE: low 8 bits", zkLONG, zkLONG, zkBYTE, {1, 2, 300}, {{1, 300}, {2, -1}}, {44, 255, 44}},
      {"BYTE input through its table", zkBYTE, zkDOUBLE, zkLONG, {0, 1, 255, 1}, {{1, 7.9}, {255, -1}}, {0, 7, -1, 7}},
      {"BYTE input, a from-value beyond 255", zkBYTE, zkLONG, zkBYTE, {44, 4}, {{300, 1}, {4, 260}}, {44, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = lookUp(vectors(c.klassen, {c.values}), vectors(c.table, c.pairs), c.out);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].values, c.mapped);
  }
}

// Every element of every object, whatever its shape; each output object takes the sizes, name and
// user data of its input object. No input object, no output object.
TEST(LookupTableTest, EveryObjectKeepsItsSizesNameAndUserData) {
  std::vector<double> image(20 * 10 * 3);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<double>(i % 7);
  Matrix picture = matrix(zkBYTE, 20, 10, image, 3);
  picture.name = "Bild";
  picture.path = "/daten/bild.bmp";
  Matrix second = matrix(zkBYTE, 1, 1, {6});
  auto r = lookUp(in(zkBYTE, {picture, second}), vectors(zkBYTE, {{6, 0}, {0, 6}}), zkBYTE);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  const Matrix& m = r.outputs[0][0];
  EXPECT_EQ(std::tie(m.x, m.y, m.planes, m.name, m.path), std::tie(picture.x, picture.y, picture.planes, picture.name, picture.path));
  for (size_t i = 0; i < image.size(); ++i) ASSERT_EQ(m.values[i], image[i] == 6 ? 0 : image[i] == 0 ? 6 : image[i]) << i;
  EXPECT_EQ(r.outputs[0][1].values, std::vector<double>{0});

  r = lookUp(in(zkLONG, {}), vectors(zkLONG, {{1, 2}}), zkLONG);
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.outputs[0].empty());
}

// Table objects of unequal lengths are the kernel's refusal while its checks are on, and serve
// by their first two elements when they are off; an object of fewer than two elements is never
// read past its end.
TEST(LookupTableTest, TableObjectsNeedTwoValues) {
  const auto klassen = vectors(zkLONG, {{1, 3}});
  auto r = lookUp(klassen, vectors(zkLONG, {{1, 5}, {3, 6, 9}}), zkLONG);
  EXPECT_EQ(r.error, error("Am 2.Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 2. Input-Pin)."));
  EXPECT_TRUE(r.outputs[0].empty());
  const std::string shortPair =
      error("Die Lookuptable am 2. Input-Pin muss in jedem Objekt einen Von- und einen Nach-Wert enthalten.");
  r = lookUp(klassen, vectors(zkLONG, {{1}, {3}}), zkLONG);
  EXPECT_EQ(r.error, shortPair);
  EXPECT_TRUE(r.outputs[0].empty());

  ChecksOff off;
  r = lookUp(klassen, vectors(zkLONG, {{1, 5}, {3, 6, 9}}), zkLONG);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{5, 6}));
  r = lookUp(klassen, vectors(zkLONG, {{1, 5}, {3}}), zkLONG);
  EXPECT_EQ(r.error, shortPair);
}

TEST(LookupTableTest, TheFirstRefusedPinIsNamed) {
  const auto one = vectors(zkLONG, {{1}});
  auto shortOf = [](InputPin p) {
    p.type = zkSHORT;
    return p;
  };
  auto r = lookUp(one, shortOf(vectors(zkLONG, {{1, 2}})), zkLONG);
  EXPECT_EQ(r.error, refusal("Input", 2));
  r = lookUp(shortOf(one), vectors(zkLONG, {{1, 2}}), zkSHORT);
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = lookUp(one, vectors(zkLONG, {{1, 2}}), zkSHORT);
  EXPECT_EQ(r.error, refusal("Output", 1));
}

}  // namespace
}  // namespace classifier::testing
