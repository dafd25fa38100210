// "MinMax Index": first positions of the extremes in every element type, the positions in the
// output types, what the outputs carry, and the type checks of all three pins.
#include <cmath>
#include <limits>
#include <tuple>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

Result index(const InputPin& features, OutputPin minimum, OutputPin maximum) {
  return classifierLib().call("_MinMaxIndex", {features}, {minimum, maximum});
}

TEST(MinMaxIndexTest, TheFirstSmallestAndFirstLargestElementInTheInputsType) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    zkType type;
    std::vector<double> values;
    double minimum, maximum;
  } cases[] = {
      {"first occurrences", zkDOUBLE, {3, 1, 1, 5, 5}, 2, 4},
      {"all equal", zkFLOAT, {2, 2, 2}, 1, 1},
      {"one element", zkLONG, {-7}, 1, 1},
      {"BYTE zeros", zkBYTE, {0, 0, 0}, 1, 1},
      {"BYTE 255s", zkBYTE, {255, 255}, 1, 1},
      {"BYTE compares unsigned", zkBYTE, {200, 100}, 2, 1},
      {"long minimum only", zkLONG, {-2147483648.0, -2147483648.0}, 1, 1},
      {"long extremes", zkLONG, {0, 2147483647, -2147483648.0}, 3, 2},
      {"NaN passed over", zkDOUBLE, {nan, 2, nan, 1}, 4, 2},
      {"NaN only", zkFLOAT, {nan, nan}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = index(vectors(c.type, {c.values}), out(zkLONG), out(zkDOUBLE));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), std::vector<double>{c.minimum});
    EXPECT_EQ(firstElements(r.outputs[1]), std::vector<double>{c.maximum});
  }
}

// Object i of a connected output is one element with the name and user data of input object i;
// an output that is not connected gets nothing, and with neither the run still reads and
// succeeds. A BYTE output keeps the low 8 bits of position 300, 44.
TEST(MinMaxIndexTest, ConnectedOutputsCarryThePositionsAndTheObjectsLabels) {
  std::vector<double> long300(300, 1.0);
  long300[299] = 2;
  Matrix first = matrix(zkDOUBLE, 300, 1, long300);
  first.name = "eins";
  first.path = "/eins.bmp";
  Matrix second = matrix(zkDOUBLE, 2, 1, {5, 4}, 1);
  second.name = "zwei";
  const InputPin features = in(zkDOUBLE, {first, second});
  for (zkType type : kTypes) {
    SCOPED_TRACE(type);
    auto r = index(features, out(type), out(type));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(firstElements(r.outputs[0]), (std::vector<double>{1, 2}));
    EXPECT_EQ(firstElements(r.outputs[1]), (std::vector<double>{type == zkBYTE ? 44.0 : 300.0, 1}));
    for (const auto& stream : r.outputs) {
      ASSERT_EQ(stream.size(), 2u);
      EXPECT_EQ(std::tie(stream[0].x, stream[0].y, stream[0].planes, stream[0].name, stream[0].path),
                std::make_tuple(1, 1, 1, std::string("eins"), std::string("/eins.bmp")));
      EXPECT_EQ(stream[1].name, "zwei");
    }
  }
  auto r = index(features, unconnectedOut(zkLONG), out(zkLONG));
  EXPECT_TRUE(r.outputs[0].empty());
  EXPECT_EQ(r.outputs[1].size(), 2u);
  EXPECT_EQ(r.streams[1].userdef.Count(), 0u);
  r = index(features, unconnectedOut(zkLONG), unconnectedOut(zkLONG));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.error, "");
}

TEST(MinMaxIndexTest, AllThreePinTypesAreCheckedInOrder) {
  auto features = vectors(zkDOUBLE, {{1, 2}});
  auto r = index(features, out(zkLONG), unconnectedOut(zkSHORT));
  EXPECT_EQ(r.error, refusal("Output", 2));
  EXPECT_TRUE(r.outputs[0].empty());
  r = index(features, out(zkSHORT), out(zkSHORT));
  EXPECT_EQ(r.error, refusal("Output", 1));
  features.type = zkSHORT;
  r = index(features, out(zkSHORT), out(zkSHORT));
  EXPECT_EQ(r.error, refusal("Input", 1));
}

}  // namespace
}  // namespace classifier::testing
