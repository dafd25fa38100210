// "Select Feature" through its compute export.
#include <limits>

#include "feldrun_testing.h"

namespace feldrun::testing {
namespace {

// Two vectors of five features 1 ... 5 and 11 ... 15.
std::vector<Matrix> fiveFeatures() {
  return {named(counting(zkDOUBLE, 5, 1, 1, 1), "v1"), named(counting(zkDOUBLE, 5, 1, 1, 11), "v2")};
}

TEST(SelectFeatureTest, ListEntriesOtherThanTheParameterKeepTheirFeatures) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    zkType listType;
    std::vector<double> list;
    LONG v;
    std::vector<double> kept;  // of vector 1
  } cases[] = {
      {"ones keep", zkBYTE, {1, 0, 1, 0, 0}, 0, {1, 3}},
      {"inverted: zeros keep", zkBYTE, {1, 0, 1, 0, 0}, 1, {2, 4, 5}},
      {"other values keep under 0", zkDOUBLE, {2, -1, 0.5, 0, 0}, 0, {1, 2, 3}},
      {"and under 1", zkDOUBLE, {2, -1, 0.5, 1, 1}, 1, {1, 2, 3}},
      {"not a number never keeps", zkDOUBLE, {nan, 1, 0, 0, 0}, 0, {2}},
      {"not a number, inverted", zkFLOAT, {nan, 1, 0, 0, 0}, 1, {3, 4, 5}},
      {"BYTE 255 is not 1", zkBYTE, {255, 1, 1, 1, 1}, 1, {1}},
      {"long entries", zkLONG, {-1, 0, 0, 7, 0}, 0, {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputPin features = in(zkDOUBLE, fiveFeatures());
    features.streamName = "Merkmale";
    const auto r = feldrun().call("_SelectFeat", {features, in(matrix(c.listType, 5, 1, c.list))}, {out(zkDOUBLE)}, {par(c.v)});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 2u);
    const Matrix& o = r.outputs[0][0];
    EXPECT_EQ((std::vector<int32_t>{o.x, o.y, o.planes}), (std::vector<int32_t>{1, 1, static_cast<int32_t>(c.kept.size())}));
    EXPECT_EQ(o.values, c.kept);
    EXPECT_EQ(o.name, "v1");
    std::vector<double> second;
    for (double k : c.kept) second.push_back(k + 10);
    EXPECT_EQ(r.outputs[0][1].values, second);
    EXPECT_EQ(std::string(r.streams[0].name), "Merkmale");
  }
}

TEST(SelectFeatureTest, OnlyTheFirstListVectorCountsAndConversionsDoNotClamp) {
  const InputPin list = in(zkBYTE, {matrix(zkBYTE, 3, 1, {1, 1, 0}), matrix(zkBYTE, 3, 1, {0, 0, 1})});
  auto r = feldrun().call("_SelectFeat", {in(matrix(zkDOUBLE, 3, 1, {300.7, -1.5, 9})), list}, {out(zkBYTE)}, {par(LONG{0})});
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44, 255}));
  r = feldrun().call("_SelectFeat", {in(matrix(zkDOUBLE, 3, 1, {300.7, -1.5, 9})), list}, {out(zkLONG)}, {par(LONG{0})});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{300, -1}));
}

TEST(SelectFeatureTest, FailuresOfTheRun) {
  const InputPin features = in(zkDOUBLE, fiveFeatures());
  auto r = feldrun().call("_SelectFeat", {features, in(matrix(zkBYTE, 5, 1, {0, 0, 0, 0, 0}))}, {out(zkDOUBLE)}, {par(LONG{0})});
  EXPECT_EQ(r.error, procError("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."));
  r = feldrun().call("_SelectFeat", {features, in(matrix(zkBYTE, 4, 1, {1, 1, 1, 1}))}, {out(zkDOUBLE)}, {par(LONG{0})});
  EXPECT_EQ(r.error,
            procError("Am 1. und 2. Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 2. Input-Pin)."));
  r = feldrun().call("_SelectFeat", {features, in(matrix(zkBYTE, 5, 1, {1, 1, 1, 1, 1}))}, {out(zkDOUBLE)}, {par(0.0)});
  EXPECT_EQ(r.error, procError("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
  r = feldrun().call("_SelectFeat", {features, in(counting(zkSHORT, 5, 1))}, {out(zkDOUBLE)}, {par(LONG{0})});
  EXPECT_EQ(r.error, refusal("Input", 2));
  r = feldrun().call("_SelectFeat", {features, in(counting(zkBYTE, 5, 1))}, {out(zkSHORT)}, {par(LONG{0})});
  EXPECT_EQ(r.error, refusal("Output", 1));
}

// With the input checks off a longer vector gives its first features; a shorter list or vector
// is refused, never read past.
TEST(SelectFeatureTest, LengthsWithTheChecksOff) {
  InputChecksOff off;
  const InputPin list = in(matrix(zkBYTE, 2, 1, {0, 1}));
  auto r = feldrun().call("_SelectFeat", {in(zkLONG, {counting(zkLONG, 2, 1), counting(zkLONG, 4, 1, 1, 10)}), list}, {out(zkLONG)},
                          {par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][1].values, std::vector<double>{11});
  r = feldrun().call("_SelectFeat", {in(counting(zkLONG, 3, 1)), list}, {out(zkLONG)}, {par(LONG{0})});
  EXPECT_EQ(r.error,
            procError("Am 1. und 2. Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 2. Input-Pin)."));
  r = feldrun().call("_SelectFeat", {in(zkLONG, {counting(zkLONG, 2, 1), counting(zkLONG, 1, 1)}), list}, {out(zkLONG)},
                     {par(LONG{0})});
  EXPECT_EQ(r.error,
            procError("Am 1. und 2. Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am 1. Input-Pin)."));
}

}  // namespace
}  // namespace feldrun::testing
