#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Codepage, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(plat::utf8ToCp1252(plat::cp1252ToUtf8(all)), all);
}

TEST(Codepage, MapsTheSpecialCharactersBothWays) {
  struct {
    const char* ansi;
    const char* utf8;
  } cases[] = {{"\x80", "€"}, {"\xE4", "ä"}, {"\xDF", "ß"}, {"\x84x\x93", "„x“"}, {"A", "A"}};
  for (const auto& c : cases) {
    EXPECT_EQ(plat::cp1252ToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(plat::utf8ToCp1252(c.utf8), c.ansi);
  }
}

TEST(Codepage, UnmappableCharactersBecomeQuestionMarksAndStrayBytesStay) {
  EXPECT_EQ(plat::utf8ToCp1252("a€漢😀b"), "a\x80??b");
  EXPECT_EQ(plat::utf8ToCp1252("\xE4x"), "\xE4x");  // a lone lead byte is taken as Windows-1252
}

TEST(Codepage, HoldsTextWhoseEveryCharacterTheCodePageHas) {
  const struct {
    const char* text;
    bool held;
  } cases[] = {{"", true}, {"Größe € „x“", true}, {"a漢b", false}, {"😀", false}, {"\xE4x", false}};
  for (const auto& c : cases) EXPECT_EQ(plat::holdsInCp1252(c.text), c.held) << c.text;
}

}  // namespace
