#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(Numeric, FloatToIntegerTruncatesThroughSixtyFourBitsAndKeepsTheLowBits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    double x;
    int64_t asByte, asShort, asLong;
  } cases[] = {
      {300.0, 44, 300, 300},       {-1.0, 255, -1, -1},        {255.9, 255, 255, 255},
      {-1.5, 255, -1, -1},         {70000.0, 112, 4464, 70000}, {40000.0, 64, -25536, 40000},
      {nan, 0, 0, 0},              {1e30, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(plat::truncTo<uint8_t>(c.x), c.asByte);
    EXPECT_EQ(plat::truncTo<int16_t>(c.x), c.asShort);
    EXPECT_EQ(plat::truncTo<int32_t>(c.x), c.asLong);
  }
  EXPECT_EQ(plat::storeAs<uint8_t>(256.0), 0);
  EXPECT_EQ(plat::storeAs<float>(0.1), 0.1f);
  EXPECT_EQ(plat::wrapTo<int16_t>(32768), -32768);
}

TEST(Numeric, HalvesRoundToTheEvenNeighbour) {
  struct {
    double x, rounded;
  } cases[] = {{0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {-2.5, -2.0}, {-1.5, -2.0}, {2.6, 3.0}};
  for (const auto& c : cases) EXPECT_EQ(plat::roundHalfEven(c.x), c.rounded) << c.x;
  EXPECT_TRUE(std::signbit(plat::roundHalfEven(-0.5)));
}

// A value is in a single's range when it rounds to a finite single: up to half a step beyond the
// largest single, where the shortest texts of that single read back as doubles.
TEST(Numeric, AValueOverflowsASingleWhenItRoundsToInfinity) {
  const double max = std::numeric_limits<float>::max();
  const double halfStep = std::ldexp(1.0, 103);
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    bool overflows;
  } cases[] = {
      {max, false},          {3.4028235e38, false},          {-3.4028235e38, false},
      {max + halfStep / 2, false}, {std::nextafter(max + halfStep, 0.0), false},
      {max + halfStep, true}, {-(max + halfStep), true},     {3.4028236e38, true},
      {1e39, true},          {std::numeric_limits<double>::max(), true},
      {0x1p-149, false},     {1e-50, false},                 {0.0, false},
      {inf, false},          {-inf, false},                  {std::nan(""), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(plat::singleOverflows(c.x), c.overflows);
    if (std::isfinite(c.x)) {
      EXPECT_EQ(std::isinf(static_cast<float>(c.x)), c.overflows);
    }
  }
}

}  // namespace
