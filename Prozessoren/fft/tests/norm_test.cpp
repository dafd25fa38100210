// "Betragsspektrum visualisieren": the mappings on hand-checked values, the protocol texts and
// the refusals.
#include "norm.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "fft_testing.h"

namespace fftlib::testing {
namespace {

const std::string kPlanes = " Planes. Es wurde das erste Plane automatisch ausgewählt.\n";

TEST(NormTest, MapsPlaneZeroByTheRootOrTheLogarithm) {
  // Plane 0 holds 0, 25, 100 (root) or 0, 9, 99 (logarithm); plane 1 is ignored.
  for (int32_t type : kNoShortTypes) {
    const bool integral = type == zkBYTE || type == zkLONG;
    auto r = library().call("_normFkt", {in(matrix(zkDOUBLE, 3, 1, {0, -7, 25, 1e9, 100, 3}, 2))}, {out(static_cast<zkType>(type))},
                            {par(2.0), par(LONG{0})});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].planes, 1);
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, integral ? 127 : 127.5, 255}));
    EXPECT_EQ(r.protocol, "Die Daten am Inputpin bestehen aus 2" + kPlanes);
    r = library().call("_normFkt", {in(matrix(zkLONG, 3, 1, {0, 9, 99}))}, {out(static_cast<zkType>(type))}, {par(2.0), par(LONG{1})});
    ASSERT_EQ(r.outputs[0][0].values.size(), 3u);
    EXPECT_EQ(r.outputs[0][0].values[0], 0);
    EXPECT_NEAR(r.outputs[0][0].values[1], integral ? 127 : 127.5, 1e-5);
    EXPECT_NEAR(r.outputs[0][0].values[2], 255, integral ? 1 : 1e-5);
  }
  // Negative values still span 0 to 255; an exponent of 0 gives 255 everywhere.
  auto r = library().call("_normFkt", {in(matrix(zkLONG, 2, 1, {-50, 50}))}, {out(zkLONG)}, {par(1.0), par(LONG{0})});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 255}));
  r = library().call("_normFkt", {in(matrix(zkBYTE, 2, 1, {3, 9}))}, {out(zkBYTE)}, {par(0.0), par(LONG{0})});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{255, 255}));
}

TEST(NormTest, ANonFiniteResultStoresTheIntegerIndefiniteInLongOutputsAndZeroInBytes) {
  // inf / inf gives NaN for the largest value.
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [type, stored] : {std::pair{zkLONG, -2147483648.0}, std::pair{zkBYTE, 0.0}}) {
    auto r = library().call("_normFkt", {in(matrix(zkDOUBLE, 2, 1, {0, inf}))}, {out(type)}, {par(2.0), par(LONG{0})});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, stored})) << type;
  }
}

TEST(NormTest, ValuesThatAreNoNumbersTakeNoPartInTheExtremes) {
  // A NaN first value made both extremes NaN and every result with them. Plane 0 of an n x 1
  // double matrix (plane 1 holds 7) by the square root: the finite values map as without the
  // NaN, which stores as a non-finite result.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> plane0;
    zkType type;
    std::vector<double> expected;
  } cases[] = {
      {{nan, 0, 25, 100}, zkBYTE, {0, 0, 127, 255}},
      {{nan, 0, 25, 100}, zkLONG, {-2147483648.0, 0, 127, 255}},
      {{nan, 0, 25, 100}, zkDOUBLE, {nan, 0, 127.5, 255}},
      {{25, nan, 0, 100}, zkLONG, {127, -2147483648.0, 0, 255}},
      {{nan, nan}, zkDOUBLE, {nan, nan}},  // no number at all: nothing to scale by
  };
  for (const Case& c : cases) {
    std::vector<double> values;
    for (double v : c.plane0) values.insert(values.end(), {v, 7});
    auto r = library().call("_normFkt", {in(matrix(zkDOUBLE, static_cast<int32_t>(c.plane0.size()), 1, values, 2))},
                            {out(c.type)}, {par(2.0), par(LONG{0})});
    ASSERT_EQ(r.error, "");
    const std::vector<double>& got = r.outputs[0][0].values;
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(std::isnan(c.expected[i]) ? std::isnan(got[i]) : got[i] == c.expected[i])
          << c.type << " " << i << ": " << got[i];
  }
}

// Extremes near the ends of the double range: their difference passes the range, and the range
// was infinite, so every value mapped to 0 and the largest to NaN (0 in a BYTE picture). They map
// as any others do, by their distance from the least value.
TEST(NormTest, ExtremesWhoseDifferencePassesTheDoubleRangeStillSpanZeroTo255) {
  const Matrix m = matrix(zkDOUBLE, 3, 1, {-1.5e308, 0, 1.5e308});
  auto r = library().call("_normFkt", {in(m)}, {out(zkBYTE)}, {par(1.0), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 127, 255}));
  r = library().call("_normFkt", {in(m)}, {out(zkDOUBLE)}, {par(2.0), par(LONG{0})});
  ASSERT_EQ(r.outputs[0][0].values.size(), 3u);
  EXPECT_EQ(r.outputs[0][0].values[0], 0);
  EXPECT_NEAR(r.outputs[0][0].values[1], 255 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(r.outputs[0][0].values[2], 255, 1e-9);
  // The logarithm: log10(1.5e308 + 1) / log10(3e308 + 1) of the way for the middle value.
  r = library().call("_normFkt", {in(m)}, {out(zkDOUBLE)}, {par(2.0), par(LONG{1})});
  ASSERT_EQ(r.outputs[0][0].values.size(), 3u);
  EXPECT_EQ(r.outputs[0][0].values[0], 0);
  EXPECT_NEAR(r.outputs[0][0].values[1], 255 * (308 + std::log10(1.5)) / (308 + std::log10(3.0)), 1e-9);
  EXPECT_NEAR(r.outputs[0][0].values[2], 255, 1e-9);
}

TEST(NormTest, AFlatPlaneGivesZerosAndAProtocolNote) {
  for (LONG function : {LONG{0}, LONG{1}}) {
    auto r = library().call("_normFkt", {in(zkFLOAT, {matrix(zkFLOAT, 2, 2, {4, 4, 4, 4}), matrix(zkFLOAT, 1, 1, {1})})},
                            {out(zkDOUBLE)}, {par(2.0), par(function)});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(r.protocol, "Die Daten am Inputpin bestehen aus 1" + kPlanes + "max-min=0, division by zero avoided." +
                              "Die Daten am Inputpin bestehen aus 1" + kPlanes + "max-min=0, division by zero avoided.");
  }
  auto r = library().call("_normFkt", {in(zkDOUBLE, {})}, {out(zkDOUBLE)}, {par(2.0), par(LONG{1})});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.protocol, "");
}

TEST(NormTest, RefusesUnknownFunctionsAndNegativeRootExponents) {
  const std::vector<Param> p = {par(2.0), par(LONG{1})};
  struct Case {
    Matrix m;
    std::vector<Param> params;
    std::string error;
  } cases[] = {
      {matrix(zkDOUBLE, 1, 1, {1}), {par(2.0), par(LONG{2})}, "Der Parameter \"whichfunction\" hat den unzulässigen Wert 2 (zulässig: 0 bis 1)."},
      {matrix(zkDOUBLE, 1, 1, {1}), {par(-2.0), par(LONG{0})}, "Der Wurzelexponent darf nicht negativ sein."},
      {matrix(zkDOUBLE, 1, 1, {1}), {par(std::nan("")), par(LONG{0})},
       "Der Wurzelexponent muss eine Zahl sein (angegeben: nan)."},
      {matrix(zkDOUBLE, 1, 1, {1}), {par(-HUGE_VAL), par(LONG{0})}, "Der Wurzelexponent darf nicht negativ sein."},
  };
  for (const Case& c : cases) {
    auto r = library().call("_normFkt", {in(c.m)}, {out(zkBYTE)}, c.params);
    EXPECT_EQ(r.error, "Prozessor-Fehler: " + c.error);
    EXPECT_EQ(r.outputs[0].size(), 0u);
  }
  // An infinite exponent, as a workspace may hold one, gives the root power 1 / inf = 0, as the
  // exponent 0 does: every value 255.
  const auto r = library().call("_normFkt", {in(matrix(zkDOUBLE, 4, 1, {3, 5, 9, 7}))}, {out(zkBYTE)},
                                {par(HUGE_VAL), par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>(4, 255)));
  // A negative exponent is harmless for the logarithm, which does not read it.
  EXPECT_EQ(library().call("_normFkt", {in(matrix(zkDOUBLE, 1, 1, {1}))}, {out(zkBYTE)}, {par(-2.0), par(LONG{1})}).error, "");
  EXPECT_EQ(library().call("_normFkt", {in(matrix(zkDOUBLE, 1, 1, {1}))}, {out(zkSHORT)}, p).error, refusal("Output", 1));
}

}  // namespace
}  // namespace fftlib::testing
