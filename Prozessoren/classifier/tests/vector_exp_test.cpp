// The lane exponential of the probabilistic net against the library's exp: within one unit in the
// last place over the whole range of its arguments, exact at 0, and the special values.
#include "vector_exp.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

using V2 = double __attribute__((vector_size(16)));

double laneExp(double x) {
  V2 y;
  vectorExp<V2>(V2{x, x}, y);
  EXPECT_EQ(std::memcmp(&y[0], &y[1], sizeof(double)), 0);
  return y[0];
}

// The distance in units in the last place between two finite non-negative doubles.
int64_t ulps(double a, double b) {
  int64_t ia, ib;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return ia > ib ? ia - ib : ib - ia;
}

TEST(VectorExpTest, WithinOneUnitInTheLastPlaceDownToTheSmallestResult) {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> wide(-746, 0), near(-1, 0), tiny(-1e-12, 0);
  int64_t worst = 0;
  for (int i = 0; i < 300000; ++i) {
    const double x = i % 3 == 0 ? wide(rng) : i % 3 == 1 ? near(rng) : tiny(rng);
    const int64_t u = ulps(laneExp(x), std::exp(x));
    worst = std::max(worst, u);
    ASSERT_LE(u, 1) << x;
  }
  // Around the subnormal range and the boundary to 0.
  for (double x = -745.2; x < -700; x += 0.0137) ASSERT_LE(ulps(laneExp(x), std::exp(x)), 1) << x;
  EXPECT_LE(worst, 1);
}

TEST(VectorExpTest, SpecialArguments) {
  EXPECT_EQ(laneExp(0.0), 1.0);
  EXPECT_EQ(laneExp(-0.0), 1.0);
  EXPECT_EQ(laneExp(-745.2), 0.0);
  EXPECT_EQ(laneExp(-1e300), 0.0);
  EXPECT_EQ(laneExp(-std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(laneExp(-745.0), std::exp(-745.0));  // the smallest subnormal number
  EXPECT_TRUE(std::isnan(laneExp(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_DOUBLE_EQ(laneExp(-1.0), 1 / std::exp(1.0));
}

}  // namespace
}  // namespace classifier::testing
