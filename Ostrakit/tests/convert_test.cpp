// Text helpers of zkCommon: cutting, trimming, numbers, truth values and byte texts.
#include <gtest/gtest.h>

#include "Ostrakit/zkCommon.h"
#include "platform/testing/messagebox_recorder.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

TEST(StringCut, CutsTheFirstOccurrenceWithoutRegardToCase) {
  zkCommon c;
  EXPECT_EQ(c.StringCut("C:\\Data\\ pic.bmp", "c:\\data\\"), "pic.bmp");
  EXPECT_EQ(c.StringCut("C:\\Data\\ pic.bmp", "c:\\data\\", 2), "  pic.bmp");
  EXPECT_EQ(c.StringCut("C:\\Data\\ pic.bmp", "c:\\data\\", -1), " pic.bmp");
  EXPECT_EQ(c.StringCut("a  X  b X", "x", 1), "a b X");
  EXPECT_EQ(c.StringCut("abc", "z"), "abc");
}

TEST(Trim, RemovesBlanksAndTabsButKeepsATextOfNothingElse) {
  zkCommon c;
  EXPECT_EQ(c.zkTrimL("   "), "   ");
  EXPECT_EQ(c.zkTrimR(" \t"), " \t");
  EXPECT_EQ(c.zkTrim("\ta "), "a");
  EXPECT_EQ(c.zkTrimL(" \tx y "), "x y ");
  EXPECT_EQ(c.zkTrimR(" x y\t "), " x y");
}

TEST(Numbers, StrToNumReadsTheLeadingNumberWithACommaAsPoint) {
  zkCommon c;
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"3,5", 3.5}, {"1,234,5", 1.234}, {"12 34", 1234}, {"abc", 0}, {" -2.5E2x", -250},
      {"&H1F", 31}, {"&HFFFF", -1},     {"1.5D-1", 0.15}, {"", 0},   {"7e", 7},
      // Below the smallest double: 0, or the tiny value it rounds to.
      {"1e-400", 0}, {"-2,5E-999", 0},  {"4.9e-324", 4.9e-324},
  };
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(c.StrToNum(k.text), k.value) << k.text;
  // Its reading says whether there was a leading number: a leading 0 is one, none is none.
  EXPECT_EQ(c.LeadingNumber("0 mm"), 0.0);
  EXPECT_EQ(c.LeadingNumber("-,5x"), -0.5);
  for (const char* none : {"abc", "", " ", "-", ".", "&H", "&Hxy", "e5"}) EXPECT_FALSE(c.LeadingNumber(none)) << none;
  // Beyond the largest double the run time's reading overflows, rather than giving 0.
  for (const char* beyond : {"1e400", "-2,5E+999", "1.8e308"})
    EXPECT_EQ(errorOf([&] { c.StrToNum(beyond); }).number(), 6) << beyond;
}

TEST(Numbers, ZkIsNumericFollowsTheUserFormatAndWarns) {
  zkCommon c;
  EXPECT_TRUE(c.zkIsNumeric(" 1.234,5 "));
  EXPECT_TRUE(c.zkIsNumeric("-3E2"));
  EXPECT_FALSE(c.zkIsNumeric("1,2,3"));
  {
    LanguageScope english(1);
    EXPECT_TRUE(c.zkIsNumeric("1,234.5"));
  }
  plat::testing::MessageBoxRecorder boxes;
  EXPECT_TRUE(c.zkIsNumeric("12", true, "Eingabe"));
  EXPECT_FALSE(c.zkIsNumeric("", true, "Eingabe"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Bitte geben Sie einen numerischen Wert ein!");
  EXPECT_EQ(boxes.boxes[0].caption, "Eingabe");
  EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

TEST(Truth, StrToBOOLKnowsFourWords) {
  zkCommon c;
  for (const char* yes : {"WAHR", "true", "1", "-1"}) EXPECT_TRUE(c.StrToBOOL(yes)) << yes;
  for (const char* no : {"ja", " true", "0", ""}) EXPECT_FALSE(c.StrToBOOL(no)) << no;
}

TEST(Numbers, GetNumbersFromStringColAppendsDigitRuns) {
  zkCommon c;
  std::vector<std::string> col{"old"};
  EXPECT_EQ(c.GetNumbersFromStringCol("a12b3", col), 3);
  EXPECT_EQ(col, (std::vector<std::string>{"old", "12", "3"}));
  EXPECT_EQ(c.GetNumbersFromStringCol("none", col), 3);
}

TEST(ByteTexts, ConvertThroughTheCodePageBothWays) {
  zkCommon c;
  std::vector<uint8_t> b{1, 2, 3, 4, 5, 6};
  c.BstrToByte("Ab", b);
  EXPECT_EQ(b, (std::vector<uint8_t>{65, 98, 0}));
  EXPECT_EQ(c.ByteToStr(b), "Ab");
  // The euro sign is byte 128 in the code page, both ways (not the low byte of its code).
  c.BstrToByte("€ä", b);
  EXPECT_EQ(b, (std::vector<uint8_t>{128, 0xE4, 0}));
  std::string s;
  c.ByteToBstr(b, s);
  EXPECT_EQ(s, "€ä");
  EXPECT_EQ(c.ByteToStr({'a', 0, 'b', 0}), std::string("a\0b", 3));
  // A character the code page lacks would come back as another: refused, b kept.
  EXPECT_EQ(errorOf([&] { c.BstrToByte("a\xC5\x81", b); }).number(), 5);
  EXPECT_EQ(b, (std::vector<uint8_t>{128, 0xE4, 0}));
  EXPECT_EQ(c.ByteToStr({}), "");
}

TEST(ByteTexts, NumberArraysStopAtTheFirstElementThatIsNoByte) {
  zkCommon c;
  EXPECT_EQ(c.ByteToStrV(zkArray::vectorOf<double>({72, 105.4, 0})), "Hi");
  EXPECT_EQ(c.ByteToStrV(zkArray::vectorOf<zkValue>({72, 300, 105, 0})), "H  ");
  EXPECT_EQ(c.ByteToStrV(zkArray::vectorOf<zkValue>({72, "x", 105, 0})), "H  ");
  EXPECT_EQ(c.ByteToStrV(zkValue(72)), "");
}

}  // namespace
