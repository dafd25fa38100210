#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_lines.h"

namespace {

using namespace std::string_literals;

TEST(Codepage, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(plat::cp1252ForDisplay(plat::cp1252ToUtf8(all)), all);
}

TEST(Codepage, MapsTheSpecialCharactersBothWays) {
  struct {
    const char* ansi;
    const char* utf8;
  } cases[] = {{"\x80", "€"}, {"\xE4", "ä"}, {"\xDF", "ß"}, {"\x84x\x93", "„x“"}, {"A", "A"}};
  for (const auto& c : cases) {
    EXPECT_EQ(plat::cp1252ToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(plat::cp1252ForDisplay(c.utf8), c.ansi);
  }
}

TEST(Codepage, TheDisplayFormShowsUnmappableCharactersAsQuestionMarksAndKeepsStrayBytes) {
  EXPECT_EQ(plat::cp1252ForDisplay("a€漢😀b"), "a\x80??b");
  EXPECT_EQ(plat::cp1252ForDisplay("\xE4x"), "\xE4x");  // a lone lead byte is taken as Windows-1252
}

TEST(Codepage, HoldsTextWhoseEveryCharacterTheCodePageHas) {
  const struct {
    const char* text;
    bool held;
  } cases[] = {{"", true}, {"Größe € „x“", true}, {"a漢b", false}, {"😀", false}, {"\xE4x", false}};
  for (const auto& c : cases) EXPECT_EQ(plat::holdsInCp1252(c.text), c.held) << c.text;
}

TEST(Codepage, TheEncodingGivesTheBytesOrTheFirstCharacterItCannotHold) {
  const struct {
    const char* text;
    const char* bytes;
    const char* unheld;
    size_t offset;
  } cases[] = {
      {"", "", "", 0},
      {"Größe € „x“", "Gr\xF6\xDF" "e \x80 \x84x\x93", "", 0},
      {"Łódź", "", "Ł", 0},
      {"a漢b😀", "", "漢", 1},
      {"x😀", "", "😀", 1},
      {"\xE4x", "", "\\xE4", 0},          // a lone lead byte is no UTF-8
      {"a\xC0\x80", "", "\\xC0", 1},     // an overlong NUL
      {"\xED\xA0\x80", "", "\\xED", 0},  // a surrogate
  };
  for (const auto& c : cases) {
    const plat::Cp1252Encoding e = plat::encodeCp1252(c.text);
    EXPECT_EQ(e.ok(), std::string(c.unheld).empty()) << c.text;
    EXPECT_EQ(e.bytes, c.bytes) << c.text;
    EXPECT_EQ(e.unheld, c.unheld) << c.text;
    EXPECT_EQ(e.unheldOffset, c.offset) << c.text;
  }
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(plat::encodeCp1252(withNul).bytes, withNul);
  EXPECT_EQ(plat::cp1252ForDisplay("a€漢😀b"), "a\x80??b");
}

TEST(Codepage, EveryHeldCharacterComesBackUnchanged) {
  for (int b = 0; b < 256; ++b) {
    const std::string utf8 = plat::cp1252ToUtf8(std::string(1, static_cast<char>(b)));
    const plat::Cp1252Encoding e = plat::encodeCp1252(utf8);
    ASSERT_TRUE(e.ok()) << b;
    EXPECT_EQ(e.bytes, std::string(1, static_cast<char>(b)));
  }
}

TEST(Codepage, TheRefusalNamesTheCharacterAndTheLineOfTheValueThatHoldsIt) {
  const struct {
    const char* value;
    const char* named;
  } cases[] = {
      {"Łódź.bmp", "Łódź.bmp"},
      {"a\r\nb 😀 c\r\nd", "b 😀 c"},
      {"😀\nrest", "😀"},
      {"first\n😀", "😀"},
      // bytes that are no UTF-8 are shown as "\xNN", so that the refusal itself is UTF-8
      {"a\n\n\xE4", "\\xE4"},
      {"\xC3\x28 Łódź \xFF", "\\xC3( Łódź \\xFF"},
      // a long line is cut around the character, at whole characters, so the refusal stays short
      {"漢€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€",
       "漢€€€€€€€€€€€€€€€€€€€…"},
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx😀yyyy",
       "…xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx😀yyyy"},
  };
  for (const auto& c : cases) {
    const plat::Cp1252Encoding e = plat::encodeCp1252(c.value);
    ASSERT_FALSE(e.ok()) << c.value;
    const std::string refusal = plat::cp1252RefusalText(c.value, e);
    EXPECT_EQ(refusal,
              "Das Zeichen \"" + e.unheld + "\" in \"" + c.named + "\" kann in Windows-1252 nicht geschrieben werden.")
        << c.value;
    EXPECT_TRUE(plat::isUtf8(refusal)) << refusal;
  }
}

// A whole file in a form is the form's mark and the text in it; a text the form cannot hold is
// refused naming the character and its line as the code page's refusal does, with the form's name:
// Windows-1252 lacks "Ł", and no form holds a byte that is no UTF-8.
TEST(Codepage, AWholeFileInAFormIsItsMarkAndTheTextOrTheRefusalNamingTheCharacter) {
  const std::string text = "[A]\r\nName=Łódź 😀\r\n";
  const struct {
    plat::TextForm form;
    std::string bytes;  // of the text above, empty where it is refused
    const char* formName;
  } cases[] = {
      {plat::TextForm::Cp1252, "", "Windows-1252"},
      {plat::TextForm::Utf8, "\xEF\xBB\xBF" + text, "UTF-8"},
      {plat::TextForm::Utf16LE, "\xFF\xFE[\0A\0]\0\r\0\n\0N\0a\0m\0e\0=\0A\x01\xF3\0d\0z\x01 \0=\xD8\0\xDE\r\0\n\0"s, "UTF-16"},
      {plat::TextForm::Utf16BE, "\xFE\xFF\0[\0A\0]\0\r\0\n\0N\0a\0m\0e\0=\x01" "A\0\xF3\0d\x01z\0 \xD8=\xDE\0\0\r\0\n"s, "UTF-16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formName);
    const plat::FileInForm file = plat::fileInForm(c.form, text);
    if (c.bytes.empty()) {
      EXPECT_FALSE(file.ok());
      EXPECT_EQ(file.refusal, "Das Zeichen \"Ł\" in \"Name=Łódź 😀\" kann in Windows-1252 nicht geschrieben werden.");
    } else {
      EXPECT_TRUE(file.ok()) << file.refusal;
      EXPECT_EQ(file.bytes, c.bytes);
      EXPECT_EQ(plat::FileText(file.bytes).raw(), text);
    }
    const plat::FileInForm stray = plat::fileInForm(c.form, "[A]\r\nName=a\xE4\r\n");
    EXPECT_TRUE(stray.bytes.empty());
    EXPECT_EQ(stray.refusal, std::string("Das Zeichen \"\\xE4\" in \"Name=a\\xE4\" kann in ") + c.formName +
                                 " nicht geschrieben werden.");
  }
}

}  // namespace
