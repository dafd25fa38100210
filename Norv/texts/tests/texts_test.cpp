// The numbered text table: lookups in both languages, the language of a locale, and the table's
// own consistency (sorted numbers for the lookup, the same placeholders in both languages).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>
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

TEST(TextTable, HoldsExactlyTheProgramsNumbers) {
  struct Range {
    int32_t first, last, step;
  };
  const Range ranges[] = {{1, 4, 1},         {10, 12, 1},       {101, 104, 1},     {1001, 1491, 10},
                          {2051, 2441, 10},  {2442, 2493, 1},   {2497, 2501, 1},   {2504, 2515, 1},
                          {3001, 3003, 1},   {3021, 3025, 1},   {3041, 3041, 1},   {3061, 3064, 1},
                          {3066, 3067, 1},   {3081, 3084, 1},   {4001, 4008, 1},   {5001, 5002, 1},
                          {6001, 6011, 1},   {20001, 20020, 1}, {30001, 30004, 1}, {40001, 40009, 1},
                          {40011, 40013, 1}, {50001, 50037, 1}};
  std::set<int32_t> expected;
  for (const Range& r : ranges)
    for (int32_t n = r.first; n <= r.last; n += r.step) expected.insert(n);
  ASSERT_EQ(expected.size(), 283u);
  std::set<int32_t> held;
  for (size_t i = 0; i < texts::detail::kTableSize; ++i) held.insert(texts::detail::kTable[i].number);
  std::vector<int32_t> missing, extra;
  std::set_difference(expected.begin(), expected.end(), held.begin(), held.end(), std::back_inserter(missing));
  std::set_difference(held.begin(), held.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << "missing " << ::testing::PrintToString(missing);
  EXPECT_TRUE(extra.empty()) << "extra " << ::testing::PrintToString(extra);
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
