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

}  // namespace
