#include "platform/file_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

namespace {

using plat::FileSize;

TEST(FileSize, ProductsOfHeaderFieldsStayValidOnlyInsideSixtyFourBits) {
  constexpr int64_t big = std::numeric_limits<int32_t>::max();
  struct {
    int64_t x, y, planes, element;
    bool valid;
    int64_t value;
  } cases[] = {
      {4, 3, 2, 8, true, 192},
      {0, 3, 2, 8, true, 0},
      {-1, -1, 1, 1, false, 0},  // a wrapping product would give 1
      {big, big, 1, 2, true, big * big * 2},
      {big, big, 1, 8, false, 0},
      {big, big, big, 1, false, 0},      // 2^93
      {1 << 21, 1 << 21, 1 << 21, 1, false, 0},  // exactly 2^63
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " x " << c.y << " x " << c.planes << " x " << c.element);
    const FileSize s = FileSize(c.x).times(c.y).times(c.planes).times(c.element);
    EXPECT_EQ(s.valid(), c.valid);
    EXPECT_EQ(s.value(), c.value);
  }
}

TEST(FileSize, AnInvalidStepStaysInvalidAndFitsNowhere) {
  const FileSize wrapped = FileSize(std::numeric_limits<int64_t>::max()).plus(1);
  EXPECT_FALSE(wrapped.valid());
  EXPECT_FALSE(wrapped.times(0).valid());
  EXPECT_FALSE(wrapped.fitsIn(std::numeric_limits<int64_t>::max()));
  EXPECT_FALSE(FileSize(4).plus(-1).valid());
  EXPECT_FALSE(FileSize(4).times(FileSize(-2)).valid());

  EXPECT_TRUE(FileSize(10).fitsIn(10));
  EXPECT_FALSE(FileSize(11).fitsIn(10));
  EXPECT_FALSE(FileSize(0).fitsIn(-1));  // a stream that cannot tell holds nothing
}

TEST(FileSize, BytesLeftCountsFromTheReadPositionAndKeepsIt) {
  std::istringstream in("0123456789");
  in.seekg(3);
  EXPECT_EQ(plat::bytesLeft(in), 7);
  EXPECT_EQ(in.get(), '3');

  in.setstate(std::ios::failbit);
  EXPECT_EQ(plat::bytesLeft(in), -1);
}

}  // namespace
