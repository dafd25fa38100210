// The lane exponential of the probabilistic net against the library's exp: within one unit in the
// last place over the whole range of its arguments, exact at 0, and the special values; the same
// bits in every instruction set and in every lane of a vector.
#include "vector_exp.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "classifier_testing.h"

namespace classifier::testing {
namespace {

// The distance in units in the last place between two finite non-negative doubles.
int64_t ulps(double a, double b) {
  int64_t ia, ib;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return ia > ib ? ia - ib : ib - ia;
}

std::vector<double> exps(const std::vector<double>& x) {
  std::vector<double> y(x.size());
  vectorExp(x.data(), y.data(), x.size());
  return y;
}

TEST(VectorExpTest, WithinOneUnitInTheLastPlaceDownToTheSmallestResultInEveryInstructionSet) {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> wide(-746, 0), near(-1, 0), tiny(-1e-12, 0);
  std::vector<double> x;
  for (int i = 0; i < 300001; ++i) x.push_back(i % 3 == 0 ? wide(rng) : i % 3 == 1 ? near(rng) : tiny(rng));
  // Around the subnormal range and the boundary to 0.
  for (double v = -745.2; v < -700; v += 0.0137) x.push_back(v);
  std::vector<double> first;
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    const std::vector<double> y = exps(x);
    for (size_t i = 0; i < x.size(); ++i) ASSERT_LE(ulps(y[i], std::exp(x[i])), 1) << x[i];
    if (first.empty()) first = y;
    EXPECT_EQ(std::memcmp(y.data(), first.data(), y.size() * sizeof(double)), 0);
    // One argument alone, in the tail of a vector, gives the bits it has among others.
    for (size_t i = 0; i < 64; ++i) {
      double one;
      vectorExp(&x[i], &one, 1);
      ASSERT_EQ(std::memcmp(&one, &y[i], sizeof one), 0) << x[i];
    }
  });
}

TEST(VectorExpTest, SpecialArguments) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> x = {0.0, -0.0, -745.2, -1e300, -inf, -745.0, nan, -1.0};
  zk::testing::forEachTarget([&](const char* target) {
    SCOPED_TRACE(target);
    const std::vector<double> y = exps(x);
    EXPECT_EQ(y[0], 1.0);
    EXPECT_EQ(y[1], 1.0);
    EXPECT_EQ(y[2], 0.0);
    EXPECT_EQ(y[3], 0.0);
    EXPECT_EQ(y[4], 0.0);
    EXPECT_EQ(y[5], std::exp(-745.0));  // the smallest subnormal number
    EXPECT_TRUE(std::isnan(y[6]));
    EXPECT_DOUBLE_EQ(y[7], 1 / std::exp(1.0));
  });
}

}  // namespace
}  // namespace classifier::testing
