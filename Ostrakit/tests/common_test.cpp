// Message formatting, program settings, numbered texts, error helpers and the factory.
#include <gtest/gtest.h>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile_zkb.h"
#include "platform/settings.h"
#include "platform/testing/messagebox_recorder.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

TEST(Insert, ReplacesSpecialSequencesInAnyCaseBeforeTheValues) {
  zkCommon c;
  EXPECT_EQ(c.Insert("a|Tb"), "a\tb");
  EXPECT_EQ(c.Insert("|A|r|N|1"), "\"\r\r\n|1");  // no values: placeholders stay
  EXPECT_EQ(c.Insert(MCommon::GetLangStr(10006), "/data/a.bmp"),
            "Die Datei \"/data/a.bmp\" konnte nicht gefunden werden!");
  // A value holding a special sequence keeps it; one holding a later placeholder is filled again.
  EXPECT_EQ(c.Insert("|1 |2 |3", "x|n", "|3", 7), "x|n 7 7");
  EXPECT_EQ(c.Ins("|1-|2-|3", 1, 2), "1-2-|3");
}

TEST(Insert, FillsTwoDigitPlaceholdersWithTheirOwnValues) {
  zkCommon c;
  EXPECT_EQ(c.Insert("|1,|10,|11,|2", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"), "a,j,k,b");
  // Without a tenth value "|10" is a placeholder without a value and stays.
  EXPECT_EQ(c.Insert("|10|1", "a"), "|10a");
}

TEST(Insert, WritesNumbersInTheUserFormatAndRefusesValuesWithoutText) {
  zkCommon c;
  EXPECT_EQ(c.Insert("|1 |2 |3 |4", 2.5, true, static_cast<int16_t>(-3), 1e20), "2,5 True -3 1E+20");
  {
    LanguageScope english(1);
    EXPECT_EQ(c.Insert("|1", 2.5), "2.5");
  }
  zkValue array = zkArray::vectorOf<double>({1, 2});
  for (int position : {0, 1}) {
    auto e = errorOf([&] {
      if (position == 0)
        c.Insert("|1|2", array, "x");
      else
        c.Insert("|1|2", "x", array);
    });
    EXPECT_EQ(e.number(), 13) << position;
  }
}

TEST(Anfue, QuotesTheText) {
  zkCommon c;
  EXPECT_EQ(c.Anfü(), "\"");
  EXPECT_EQ(c.Anfü(""), "\"");
  EXPECT_EQ(c.Anfue("a b"), "\"a b\"");
}

TEST(Settings, ReadKeyGivesTheDefaultForMissingAndEmptyValues) {
  zkCommon c;
  const std::string app = "OstrakitTestReadKey";
  plat::DeleteSetting(app, "Settings");
  EXPECT_EQ(c.ReadKey(app, "Path", "def"), "def");
  c.WriteKey(app, "Path", "");
  EXPECT_EQ(c.ReadKey(app, "Path", "def"), "def");
  c.WriteKey(app, "Path", " C:\\data ");
  EXPECT_EQ(c.ReadKey(app, "Path", "def"), " C:\\data ");
  EXPECT_EQ(plat::GetSetting(app, "Settings", "Path"), " C:\\data ");
  EXPECT_EQ(errorOf([&] { c.WriteKey(app, "", "x"); }).number(), 5);
  plat::DeleteSetting(app, "Settings");
}

TEST(Settings, ReadKeyFTestsByContainmentInOrder) {
  zkCommon c;
  const std::string app = "OstrakitTestReadKeyF";
  struct Case {
    const char* stored;
    bool fDefault;
    bool expected;
  } cases[] = {
      {"True", false, true},     {"falsch", true, false},   {"wahrscheinlich", false, true},
      {"10", false, true},       {"-1", false, true},       {"0", true, false},
      {"x", true, true},         {"x", false, false},       {"TRUE but False", false, true},
  };
  for (const Case& k : cases) {
    c.WriteKey(app, "Flag", k.stored);
    EXPECT_EQ(c.ReadKeyF(app, "Flag", k.fDefault), k.expected) << k.stored;
  }
  plat::DeleteSetting(app, "Settings");
  EXPECT_TRUE(c.ReadKeyF(app, "Flag", true));
  EXPECT_FALSE(c.ReadKeyF(app, "Flag"));
}

TEST(Language, EveryNumberHasBothLanguages) {
  const int32_t numbers[] = {1601, 1701, 1801, 1901, 2001, 2011, 2021, 2031, 2041, 2051, 2061,
                             2071, 2081, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008,
                             10009, 10010, 10011, 10012, 10013, 10014, 10015, 10016, 10017, 10018,
                             10019, 10020, 10021};
  for (int language : {0, 1}) {
    LanguageScope scope(language);
    for (int32_t n : numbers) EXPECT_FALSE(MCommon::GetLangStr(n).empty()) << n << "/" << language;
  }
}

TEST(Language, ServesTheNumberedTextsWithTheirExactBlanks) {
  EXPECT_EQ(MCommon::GetLangStr(10006), "Die Datei |a|1|a konnte nicht gefunden werden!");
  EXPECT_EQ(MCommon::GetLangStr(10002), "Fehler ");
  EXPECT_EQ(MCommon::GetLangStr(10008), " ist keine Datei.");
  EXPECT_EQ(MCommon::GetLangStr(2061), "Kein Lesen möglich von Laufwerk ");
  // The example of a full path is a path of this system: no drive letter, no backslash.
  EXPECT_TRUE(MCommon::GetLangStr(2041).ends_with(" zum Beispiel '/home/anwender/Anwendungen'."));
  EXPECT_EQ(MCommon::GetLangStr(2041).find('\\'), std::string::npos);
  EXPECT_EQ(MCommon::GetLangStr(9999), "");
  LanguageScope english(1);
  EXPECT_EQ(MCommon::GetLangStr(10006), "The file |a|1|a could not be found!");
  EXPECT_EQ(MCommon::GetLangStr(10010), " is write protected.");
  EXPECT_EQ(MCommon::GetLangStr(1801), "The destination directory");
  EXPECT_TRUE(MCommon::GetLangStr(2041).ends_with(" e.g. '/home/user/Applications'."));
  EXPECT_EQ(MCommon::GetLangStr(2041).find('\\'), std::string::npos);
}

TEST(Language, OstrakitInitTakesOnlyTheLanguageKeyWithANumberFromZeroToOne) {
  zkCommon c;
  LanguageScope restore(0);
  struct Case {
    const char* key;
    zkValue value;
    bool taken;
    const char* text10001;
  } cases[] = {
      {"language", zkValue(1), true, "Error"},
      {"Language", zkValue(2), false, "Error"},
      {"Sprache", zkValue(0), false, "Error"},
      {"Language", zkValue("0"), false, "Error"},
      {"LANGUAGE", zkValue(0.5), true, "Fehler"},  // halves round to even
      {"Language", zkValue(0.6), true, "Error"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c.OstrakitInit(k.key, k.value), k.taken) << k.key;
    EXPECT_EQ(MCommon::GetLangStr(10001), k.text10001) << k.key;
  }
}

TEST(ErrorHelpers, ErrorBoxAndWindowsErrors) {
  plat::testing::MessageBoxRecorder boxes;
  MErrors::ShowErrorBox("");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Fehler . Bitte informieren Sie den Hersteller!");
  EXPECT_EQ(boxes.boxes[0].caption, "Fehler");
  EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONHAND);

  auto e = errorOf([] { MErrors::RaiseWindowsError(2); });
  EXPECT_EQ(e.number(), plat::vbObjectError + 29002);
  EXPECT_EQ(e.source(), "Ostrakit.Windows");
  EXPECT_EQ(e.description(), "Datei nicht gefunden.");
  EXPECT_EQ(MErrors::ObjectErrorNumber(5), plat::vbObjectError + 5);
}

TEST(Factory, MakesTheClassesByProgId) {
  EXPECT_NE(dynamic_cast<zkCommon*>(ostrakit::CreateObject("Ostrakit.zkCommon").get()), nullptr);
  EXPECT_NE(dynamic_cast<zkFile_zkb*>(ostrakit::CreateObject("ostrakit.ZKFILE_ZKB").get()), nullptr);
  EXPECT_EQ(ostrakit::CreateObject("Steuflor.zkBar"), nullptr);
  EXPECT_EQ(ostrakit::CreateObject("Ostrakit.CLanguage"), nullptr);
}

}  // namespace

namespace {

TEST(ExistsInCol, ByPositionOrKeyWithoutAnError) {
  zkCommon common;
  zkCollection<int> col;
  col.Add(7, "Sieben");
  col.Add(8);
  EXPECT_TRUE(common.ExistsInCol(col, zkValue(2)));
  EXPECT_TRUE(common.ExistsInCol(col, zkValue(0.6)));  // rounds to 1
  EXPECT_FALSE(common.ExistsInCol(col, zkValue(3)));
  EXPECT_TRUE(common.ExistsInCol(col, zkValue(std::string("sieben")), true));
  EXPECT_FALSE(common.ExistsInCol(col, zkValue(std::string("acht"))));
}

}  // namespace
