// "Filterkernel": the crop of the weight grid and the conversion of the weights, through the
// kernel.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "filter_kernel.hpp"
#include "kerbel_testing.h"

namespace kerbel::testing {
namespace {

TEST(FilterKernelTest, CropsTheSmallestCentredSquareHoldingEveryNonZeroWeight) {
  struct Case {
    const char* what;
    std::vector<Param> params;
    int32_t side;
  } cases[] = {
      {"defaults", weights(1.0), 11},
      {"all zero", weights(0.0), 1},
      {"only k61, the middle", weights(0.0, {{60, 7.5}}), 1},
      {"only k1, a corner", weights(0.0, {{0, 1}}), 11},
      {"only k13, row 1 column 1", weights(0.0, {{12, 1}}), 9},
      {"only k49, row 4 column 4", weights(0.0, {{48, 1}}), 3},
      {"weights cancelling in value, not in magnitude", weights(0.0, {{48, 1}, {50, -1}}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = kerbel().call("_KerbelFkt", {}, {out(zkDOUBLE)}, c.params);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.returned, 1);
    ASSERT_EQ(r.outputs[0].size(), 1u);
    const Matrix& k = r.outputs[0][0];
    EXPECT_EQ(k.x, c.side);
    EXPECT_EQ(k.y, c.side);
    EXPECT_EQ(k.planes, 1);
    EXPECT_EQ(k.name, "");
  }
  auto r = kerbel().call("_KerbelFkt", {}, {out(zkDOUBLE)}, weights(0.0, {{60, 7.5}}));
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{7.5});
  r = kerbel().call("_KerbelFkt", {}, {out(zkDOUBLE)}, weights(0.0));
  EXPECT_EQ(r.outputs[0][0].values, std::vector<double>{0});
}

TEST(FilterKernelTest, TheSquareIsNeverShiftedTowardTheWeightsNorMirrored) {
  // k65 is row 5, column 9: grid rows and columns 1 to 9, the weight last in the middle row.
  auto r = kerbel().call("_KerbelFkt", {}, {out(zkLONG)}, weights(0.0, {{64, 3}, {12, 2}}));
  ASSERT_EQ(r.error, "");
  const Matrix& k = r.outputs[0][0];
  ASSERT_EQ(k.x, 9);
  std::vector<double> expected(81, 0);
  expected[4 * 9 + 8] = 3;
  expected[0] = 2;  // k13, row 1 column 1, is the top left
  EXPECT_EQ(k.values, expected);
}

TEST(FilterKernelTest, WeightsAreConvertedToTheOutputTypeWithoutClamping) {
  // 1e18 keeps the low bits of its 64-bit truncation: 0 in a BYTE, -1486618624 in a LONG.
  const std::vector<std::pair<int, double>> cells = {{48, -1}, {49, 300}, {50, 2.9}, {59, -2.9}, {60, 1e18}, {61, 0.1}};
  struct Case {
    zkType type;
    std::vector<double> values;
  } cases[] = {
      {zkBYTE, {255, 44, 2, 254, 0, 0, 0, 0, 0}},
      {zkLONG, {-1, 300, 2, -2, -1486618624, 0, 0, 0, 0}},
      {zkFLOAT, {-1, 300, static_cast<float>(2.9), static_cast<float>(-2.9), 1e18f, static_cast<float>(0.1), 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto r = kerbel().call("_KerbelFkt", {}, {out(c.type)}, weights(0.0, cells));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0][0].x, 3);
    EXPECT_EQ(r.outputs[0][0].values, c.values);
  }
}

// A weight an integer kernel would take as 0 (an infinity, a value beyond the 64-bit range), or
// that a float kernel would make infinite, is refused naming it, and nothing is written; a float
// kernel holds an infinity as given.
TEST(FilterKernelTest, WeightsTheKernelTypeWouldNotHoldAreRefusedNamingThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    zkType type;
    double weight;
    const char* text;
  } cases[] = {
      {zkBYTE, inf, "Der Parameter \"k61\" muss eine endliche Zahl sein (angegeben: inf)."},
      {zkLONG, -inf, "Der Parameter \"k61\" muss eine endliche Zahl sein (angegeben: -inf)."},
      {zkBYTE, 1e300, "Der Parameter \"k61\" muss eine Zahl im 64-Bit-Bereich sein (angegeben: 1e+300)."},
      {zkLONG, -1e19, "Der Parameter \"k61\" muss eine Zahl im 64-Bit-Bereich sein (angegeben: -1e+19)."},
      {zkFLOAT, 1e39, "Der Parameter \"k61\" muss eine Zahl im float-Bereich sein (angegeben: 1e+39)."},
  };
  for (const auto& c : cases) {
    const auto r = kerbel().call("_KerbelFkt", {}, {out(c.type)}, weights(0.0, {{48, 1}, {60, c.weight}}));
    EXPECT_EQ(r.returned, 0) << c.text;
    EXPECT_EQ(r.error, procError(c.text));
    EXPECT_TRUE(r.outputs[0].empty()) << c.text;
  }
  for (zkType type : {zkFLOAT, zkDOUBLE}) {
    const auto r = kerbel().call("_KerbelFkt", {}, {out(type)}, weights(0.0, {{48, 1}, {60, -inf}}));
    ASSERT_EQ(r.error, "") << type;
    EXPECT_EQ(r.outputs[0][0].values[4], -inf) << type;
  }
  // The largest whole numbers below 2^63 keep their low bits.
  const auto r = kerbel().call("_KerbelFkt", {}, {out(zkBYTE)}, weights(0.0, {{48, 1}, {60, 9223372036854774784.0}}));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values[4], 0);
}

// A NaN weight (a script carrying "nan") was written as 0 into every integer kernel with success:
// it is refused there, naming the first such weight, and nothing is written. A float kernel holds
// it as given.
TEST(FilterKernelTest, ANaNWeightIsRefusedNamingItForAnIntegerKernel) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::vector<std::pair<int, double>> cells;
    const char* name;
  } grids[] = {
      {{{48, 1}, {70, nan}}, "k71"},
      {{{12, nan}, {70, nan}}, "k13"},
      {{{60, nan}}, "k61"},
      {{{0, 2}, {120, nan}}, "k121"},
  };
  for (const auto& g : grids) {
    for (zkType type : {zkBYTE, zkLONG}) {
      SCOPED_TRACE(std::string(g.name) + " " + std::to_string(type));
      const auto r = kerbel().call("_KerbelFkt", {}, {out(type)}, weights(0.0, g.cells));
      EXPECT_EQ(r.returned, 0);
      EXPECT_EQ(r.error, procError(std::string("Der Parameter \"") + g.name + "\" muss eine Zahl sein (angegeben: nan)."));
      EXPECT_TRUE(r.outputs[0].empty());
    }
    for (zkType type : {zkFLOAT, zkDOUBLE}) {
      const auto r = kerbel().call("_KerbelFkt", {}, {out(type)}, weights(0.0, g.cells));
      ASSERT_EQ(r.error, "");
      size_t nans = 0;
      for (double v : r.outputs[0][0].values) nans += std::isnan(v) ? 1 : 0;
      EXPECT_EQ(nans, static_cast<size_t>(std::count_if(g.cells.begin(), g.cells.end(),
                                                         [](auto c) { return std::isnan(c.second); })));
    }
  }
}

TEST(FilterKernelTest, RefusesAShortOutputBeforeReadingAnyParameter) {
  auto r = kerbel().call("_KerbelFkt", {}, {out(zkSHORT)}, {});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, refusal("Output", 1));
  r = kerbel().call("_KerbelFkt", {}, {out(zkDOUBLE)}, weights(1.0, {}));
  EXPECT_EQ(r.returned, 1);
  r = kerbel().call("_KerbelFkt", {}, {out(zkDOUBLE)}, std::vector<Param>(120, par(1.0)));
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden.");
}

}  // namespace
}  // namespace kerbel::testing
