#include "platform/crtrand.h"

#include <gtest/gtest.h>

namespace {

TEST(CrtRand, SeedOneGivesTheOldRunTimeSequenceAndReseedingRestartsIt) {
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int round = 0; round < 2; ++round) {
    plat::crtSrand(1);
    for (int e : expected) EXPECT_EQ(plat::crtRand(), e);
  }
  for (int i = 0; i < 1000; ++i) {
    int r = plat::crtRand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, plat::CRT_RAND_MAX);
  }
}

}  // namespace
