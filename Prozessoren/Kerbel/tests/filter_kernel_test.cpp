// "Filterkernel": the crop of the weight grid and the conversion of the weights, through the
// kernel.
#include <cmath>
#include <limits>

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
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::pair<int, double>> cells = {{48, -1}, {49, 300}, {50, 2.9}, {59, -2.9}, {60, 1e30}, {61, 0.1}, {70, nan}};
  struct Case {
    zkType type;
    std::vector<double> values;
  } cases[] = {
      {zkBYTE, {255, 44, 2, 254, 0, 0, 0, 0, 0}},
      {zkLONG, {-1, 300, 2, -2, 0, 0, 0, 0, 0}},
      {zkFLOAT, {-1, 300, static_cast<float>(2.9), static_cast<float>(-2.9), 1e30f, static_cast<float>(0.1), 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto r = kerbel().call("_KerbelFkt", {}, {out(c.type)}, weights(0.0, cells));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0][0].x, 3);
    std::vector<double> v = r.outputs[0][0].values;
    if (c.type == zkFLOAT) {
      EXPECT_TRUE(std::isnan(v[6]));  // k71: NaN stays NaN in a float
      v[6] = 0;
    }
    EXPECT_EQ(v, c.values);
  }
}

TEST(FilterKernelTest, NaNAndHugeWeightsBecomeZeroInIntegerKernels) {
  auto r = kerbel().call("_KerbelFkt", {}, {out(zkBYTE)},
                         weights(0.0, {{48, std::numeric_limits<double>::quiet_NaN()}, {50, 1e300}, {60, -1e19}}));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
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
