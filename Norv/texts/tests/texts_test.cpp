// The numbered text table: lookups in both languages, the language of a locale, and the table's
// own consistency (sorted numbers for the lookup, the same placeholders in both languages).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../src/table.h"
#include "texts/texts.h"

namespace {

struct LanguageScope {
  texts::Language before = texts::CurrentLanguage();
  ~LanguageScope() { texts::SetLanguage(before); }
};

TEST(TextTable, LooksUpTheCurrentLanguageAndGivesNothingForUnknownNumbers) {
  LanguageScope scope;
  texts::SetLanguage(texts::Language::German);
  EXPECT_EQ(texts::GetResString(1211), "&Ausführen");
  EXPECT_EQ(texts::GetResString(4001), "Workspaceausführung unterbrechen?");
  EXPECT_EQ(texts::GetResString(2498),
            "Unerwarteter Fehler.|n|n|1|nin: <|2>|n|nBitte informieren Sie den Hersteller!");
  texts::SetLanguage(texts::Language::English);
  EXPECT_EQ(texts::GetResString(1211), "&Run");
  EXPECT_EQ(texts::GetResString(4001), "Interrupt workspace execution?");
  EXPECT_EQ(texts::GetResString(10), "Shall the file '|1' be saved?");
  for (int32_t unknown : {0, 7, 9999, 40010, -5}) {
    EXPECT_EQ(texts::GetResString(unknown), "") << unknown;
    EXPECT_FALSE(texts::HasText(unknown));
  }
  EXPECT_EQ(texts::GetResString(2500, texts::Language::German), "Norvalis-Fehler");
}

TEST(TextTable, AnyGermanLocaleIsGermanAndEveryOtherEnglish) {
  const struct {
    const char* name;
    texts::Language language;
  } cases[] = {{"de_DE", texts::Language::German},   {"de_CH.UTF-8", texts::Language::German},
               {"DE", texts::Language::German},      {"de", texts::Language::German},
               {"en_US", texts::Language::English},  {"fr_FR", texts::Language::English},
               {"dex", texts::Language::English},    {"", texts::Language::English},
               {"C", texts::Language::English}};
  for (const auto& c : cases) EXPECT_EQ(texts::LanguageOfLocale(c.name), c.language) << c.name;
}

std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> found;
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '|' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text.substr(i, 2));
  return found;
}

TEST(TextTable, NumbersAscendOnceAndBothLanguagesTakeTheSameValues) {
  using texts::detail::kTable;
  for (size_t i = 0; i < texts::detail::kTableSize; ++i) {
    const auto& e = kTable[i];
    if (i > 0) {
      EXPECT_LT(kTable[i - 1].number, e.number) << "at " << e.number;
    }
    EXPECT_STRNE(e.german, "") << e.number;
    EXPECT_STRNE(e.english, "") << e.number;
    EXPECT_EQ(placeholders(e.german), placeholders(e.english)) << e.number;
  }
}

}  // namespace
