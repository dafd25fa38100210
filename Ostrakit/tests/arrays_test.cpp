// Array, sort, extreme-value, bit and colour helpers of zkCommon.
#include <gtest/gtest.h>

#include "Ostrakit/zkCommon.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

std::vector<std::string> texts(const zkValue& v) {
  std::vector<std::string> out;
  for (const zkValue& e : v.array()->data<zkValue>()) out.push_back(e.toText());
  return out;
}

TEST(Arrays, DimensionsAndBounds) {
  zkCommon c;
  EXPECT_EQ(c.ArrayDim(zkArray::of<double>({{0, 2}, {1, 3}, {0, 1}})), 3);
  EXPECT_EQ(c.ArrayDim(zkValue(4.0)), 0);
  EXPECT_EQ(c.ArrayDim(zkArray()), 0);
  EXPECT_FALSE(c.BoundTest(zkValue(4.0)));
  EXPECT_TRUE(c.BoundTest(zkArray::vectorOf<int32_t>({1})));
}

TEST(Sort, SortsStablyNumbersBeforeTextsWithoutRegardToCase) {
  zkCommon c;
  zkValue words = zkArray::vectorOf<zkValue>({"b", "A", "a", 3, zkValue(-1.5)}, 1);
  c.Sort(words);
  EXPECT_EQ(texts(words), (std::vector<std::string>{"-1,5", "3", "A", "a", "b"}));
  zkValue numbers = zkArray::vectorOf<int16_t>({5, -2, 7, 0});
  c.Sort(numbers);
  EXPECT_EQ(numbers.array()->data<int16_t>(), (std::vector<int16_t>{-2, 0, 5, 7}));
  zkValue scalar(1.0);
  EXPECT_EQ(errorOf([&] { c.Sort(scalar); }).number(), 13);
}

TEST(SortSpecial, MovesRecordsWithTheirFieldsUnchanged) {
  zkCommon c;
  // Rows (2, 1.5) and (1, 2.5) by field 0: the moved record keeps 2.5 (no rounding to 2).
  zkValue rows = zkArray::matrixOf<double>({{2, 1.5}, {1, 2.5}, {1, 9.25}});
  EXPECT_FALSE(c.SortSpecial(rows, 0));
  EXPECT_EQ(rows.array()->data<double>(), (std::vector<double>{1, 1, 2, 2.5, 9.25, 1.5}));
  // Records as columns: key row 1 of a 1-based array.
  zkValue cols = zkArray::matrixOf<double>({{0.5, 0.25, 0.75}, {3, 1, 2}}, 1);
  c.SortSpecial(cols, 2, true);
  EXPECT_EQ(cols.array()->data<double>(), (std::vector<double>{0.25, 1, 0.75, 2, 0.5, 3}));
  EXPECT_EQ(errorOf([&] { c.SortSpecial(rows, 2); }).number(), 9);
}

TEST(MinMax, GivesRowOrColumnExtremesIndexedFromZero) {
  zkCommon c;
  zkValue v = zkArray::matrixOf<int32_t>({{3, 1, 2}, {5, 9, 0}}, 1);
  zkValue rows = c.MinMax(v);
  EXPECT_EQ(rows.array()->dims(), (std::vector<zkBound>{{0, 2}, {0, 2}}));
  EXPECT_EQ(texts(rows), (std::vector<std::string>{"1", "3", "0", "9"}));  // (MINI, MAXI) per row
  zkValue cols = c.MinMax(v, true);
  EXPECT_EQ(texts(cols), (std::vector<std::string>{"3", "5", "1", "9", "0", "2"}));
}

TEST(MinMax, ExtremeValuesOfOneOrTwoDimensions) {
  zkCommon c;
  zkValue v = zkArray::vectorOf<double>({-5, 3, -2});
  EXPECT_EQ(c.Min(v).toDouble(), -5);
  EXPECT_EQ(c.max(v).toDouble(), 3);
  EXPECT_EQ(c.AbsMin(v).toDouble(), 2);
  EXPECT_EQ(c.AbsMax(v).toDouble(), 5);
  EXPECT_EQ(c.max(zkArray::matrixOf<zkValue>({{"a", 7}, {2, "B"}})).toText(), "B");
  EXPECT_EQ(c.Min(zkValue(-4.0)).toDouble(), -4);
  EXPECT_EQ(c.AbsMin(zkValue(-4.0)).toDouble(), 4);
  EXPECT_TRUE(c.Min(zkArray::of<double>({{0, 1}, {0, 1}, {0, 1}})).isEmpty());
}

TEST(Bits, SetAndTestBits) {
  zkCommon c;
  int32_t x = 7;
  EXPECT_EQ(c.SetBit2(x, 0, false), 6);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(c.SetBit(0, 30, true), 1 << 30);
  EXPECT_TRUE(c.GetBit(1 << 30, 30));
  EXPECT_FALSE(c.GetBit(6, 0));
  EXPECT_EQ(errorOf([&] { c.GetBit(1, 31); }).number(), 6);
}

TEST(Colours, ComponentsOfAnRgbValue) {
  zkCommon c;
  int32_t colour = 153 + 102 * 256 + 51 * 65536;
  EXPECT_EQ(c.GetRed(colour), 153);
  EXPECT_EQ(c.GetGreen(colour), 102);
  EXPECT_EQ(c.GetBlue(colour), 51);
  EXPECT_EQ(errorOf([&] { c.GetRed(static_cast<int32_t>(0x8000000F)); }).number(), 6);
}

TEST(Colours, PaletteSweepsDistinctColours) {
  zkCommon c;
  EXPECT_EQ(c.GetPaletteColors(0, 2).array()->data<int32_t>(), (std::vector<int32_t>{1, 2, 3}));
  // A device that shows only three colours besides black: the colours found repeat.
  auto fourColours = [](int32_t value) { return value % 4 == 0 ? 0 : value % 4; };
  EXPECT_EQ(c.GetPaletteColors(fourColours, 5).array()->data<int32_t>(),
            (std::vector<int32_t>{1, 2, 3, 1, 2, 3}));
}

TEST(ObjTest, AsksTheObjectForItsName) {
  struct Named : zkNamedObject {
    std::string name;
    bool fail = false;
    std::string Name() const override {
      if (fail) throw std::runtime_error("gone");
      return name;
    }
  } obj;
  zkCommon c;
  EXPECT_FALSE(c.ObjTest(nullptr));
  EXPECT_FALSE(c.ObjTest(&obj));
  obj.name = "frmMain";
  EXPECT_TRUE(c.ObjTest(&obj));
  obj.fail = true;
  EXPECT_FALSE(c.ObjTest(&obj));
}

}  // namespace
