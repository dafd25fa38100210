// zkAPI: ini access, GUID texts and small system helpers.
#include <gtest/gtest.h>

#include <algorithm>

#include "Ostrakit/zkAPI.h"
#include "platform/messages.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

TEST(GetPPs2, ReadsItsOwnWay) {
  TempDir dir;
  writeBytes(dir / "a.ini",
             "[MAIN]\r\n  Path = C:\\x ; \"kept\"  \r\nEmpty=\r\n\tTab = t\r\npath=second\r\n"
             "[Next]\r\nOnlyHere=2\r\n");
  writeBytes(dir / "b.ini", "[Main] ; comment\r\nPath=C:\\x\r\n");
  zkAPI api;
  const std::string file = dir / "a.ini";
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"a.ini", "Main", "path", "C:\\x ; \"kept\""},  // first match, quotes and ";" kept
      {"a.ini", "main", "Empty", "def"},              // empty value
      {"a.ini", "Main", "OnlyHere", "def"},           // the next header ends the section
      {"a.ini", "Main", "Tab", "def"},                // tabs are not trimmed
      {"a.ini", "Gone", "Path", "def"},
      {"b.ini", "Main", "Path", "def"},               // "[Main] ; comment" is no header
  };
  for (const Case& k : cases)
    EXPECT_EQ(api.GetPPs2(k.section, k.key, "def", dir / k.file), k.expected) << k.file << k.key;
  EXPECT_EQ(api.GetPPs2("Main", "Path", "def", ""), "def");
  EXPECT_EQ(api.GetPPs2("Main", "Path", "def", dir / "none.ini"), "def");
  std::string value = "x";
  EXPECT_EQ(api.GetPPs("Main", "Empty", value, file), 0);
  EXPECT_EQ(value, "");
  // Where the profile read differs: it drops a pair of quotes and finds headers with comments.
  // Files written before hold quotes of their names ("\"zitiert\""), which read as they did.
  writeBytes(dir / "c.ini", "[S] ; note\r\nq = \"quoted\"\r\n");
  EXPECT_EQ(api.GetPrivateProfileString("s", "Q", value, dir / "c.ini"), 6);
  EXPECT_EQ(value, "quoted");
  EXPECT_EQ(api.GetPPs2("S", "q", "def", dir / "c.ini"), "def");
  writeBytes(dir / "c.ini", "[S]\r\nq = \"quoted\"\r\n");
  EXPECT_EQ(api.GetPPs2("s", "Q", "def", dir / "c.ini"), "\"quoted\"");
  // A UTF-8 byte-order mark is read past (the text after it is UTF-8), and CR alone ends a line.
  for (const char* bytes : {"\xEF\xBB\xBF[S]\r\nq=Maß\r\n", "[S]\rq=Ma\xDF\r", "\xEF\xBB\xBF[S]\rq=Maß"}) {
    writeBytes(dir / "m.ini", bytes);
    EXPECT_EQ(api.GetPPs2("S", "q", "def", dir / "m.ini"), "Maß") << bytes;
  }
}

TEST(ProfileSections, EntriesAndNames) {
  TempDir dir;
  writeBytes(dir / "s.ini", "[A]\r\na=1\r\nb=2\r\nbare\r\n[ B ]\r\nb=x\r\nB=y\r\n");
  zkAPI api;
  const std::string file = dir / "s.ini";
  zkValue items;
  EXPECT_EQ(api.GetPPSectionStr("a", items, file), 3);
  EXPECT_EQ(items.array()->dims(), (std::vector<zkBound>{{0, 2}, {0, 4}}));
  EXPECT_EQ(items.array()->get({0, 1}).toText(), "a");
  EXPECT_EQ(items.array()->get({1, 2}).toText(), "2");
  EXPECT_EQ(items.array()->get({0, 3}).toText(), "bare");
  EXPECT_EQ(items.array()->get({0, 0}).toText(), "");
  zkAPI::Collection col{{"old", "1"}};
  EXPECT_EQ(api.GetPPSectionCol("A", col, file), 3);
  EXPECT_EQ(col[1], (std::pair<std::string, std::string>{"b", "2"}));
  EXPECT_EQ(errorOf([&] { api.GetPPSectionCol("B", col, file); }).number(), 457);

  zkValue names;
  EXPECT_EQ(api.GetPPSectionNamesStr(names, file), 2);
  EXPECT_EQ(names.array()->get({2}).toText(), "B");
  std::vector<std::string> list;
  EXPECT_EQ(api.GetPPSectionNamesCol(list, file), 2);

  std::string v;
  EXPECT_EQ(api.WritePPs("A", "c", "neu", file), 0);
  EXPECT_EQ(api.GetPrivateProfileString("a", "C", v, file), 3);
  EXPECT_EQ(v, "neu");
  // A refused write answers 0 too and leaves the file as it was.
  EXPECT_EQ(api.WritePPs("A", "c", "zwei\nZeilen", file), 0);
  EXPECT_EQ(api.WritePrivateProfileString("A", "c", "x", dir / "fehlt/nie.ini"), 0);
  EXPECT_EQ(api.GetPPs2("A", "c", "", file), "neu");
}

// A large set's picture list and a file of many sections are read whole, far beyond the 32,767
// characters one read of a section took, with the last entry as written.
TEST(ProfileSections, AreReadWholeWhateverTheirLength) {
  TempDir dir;
  const auto picture = [](int i) { return "/daten/bilder/serie/bild_" + std::to_string(i) + ".bmp"; };
  std::string text = "[Items]\r\n";
  for (int i = 1; i <= 3000; ++i) text += std::to_string(i) + "=" + picture(i) + "\r\n";
  const auto section = [](int i) { return "Abschnitt_" + std::to_string(i) + std::string(80, 'a'); };
  for (int i = 1; i <= 1000; ++i) text += "[" + section(i) + "]\r\n";
  writeBytes(dir / "set.ini", text);
  const std::string file = dir / "set.ini";
  zkAPI api;
  zkValue items;
  ASSERT_EQ(api.GetPPSectionStr("Items", items, file), 3000);
  EXPECT_EQ(items.array()->get({1, 3000}).toText(), picture(3000));
  zkAPI::Dictionary dictionary;
  EXPECT_EQ(api.GetPPSectionDic("Items", dictionary, file), 3000);
  std::vector<std::string> names;
  ASSERT_EQ(api.GetPPSectionNamesCol(names, file), 1001);
  EXPECT_EQ(names.back(), section(1000));
}

TEST(FindWindowAll, AnEmptyCaptionOrClassMatchesEveryWindow) {
  zkAPI api;
  HWND a = plat::CreateMessageWindow("Fenster A", {});
  HWND b = plat::CreateMessageWindow("Fenster B", {});
  std::vector<HWND> found{a};
  EXPECT_EQ(api.FindWindowAll("", "Fenster B", found), 2);  // appended
  EXPECT_EQ(found, (std::vector<HWND>{a, b}));
  EXPECT_GE(api.FindWindowAll("", "", found, true), 2);
  EXPECT_NE(std::find(found.begin(), found.end(), a), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), b), found.end());
  EXPECT_EQ(api.FindWindowAll("Klasse", "", found, true), 0);
  plat::DestroyMessageWindow(a);
  plat::DestroyMessageWindow(b);
}

TEST(Guid, TextFormsAndBytes) {
  zkAPI api;
  tGUID plain;
  tGUID braced;
  api.GUIDFromString("6CDF9090-DB73-11D2-9970-E08431000000", plain);
  api.GUIDFromString("{6cdf9090-db73-11d2-9970-e08431000000}", braced);
  EXPECT_EQ(plain, braced);
  EXPECT_EQ(plain.bytes[0], 0x90);
  EXPECT_EQ(plain.bytes[3], 0x6C);
  EXPECT_EQ(plain.bytes[4], 0x73);
  EXPECT_EQ(plain.bytes[8], 0x99);
  EXPECT_EQ(api.StringFromGUID(plain, true), "{6CDF9090-DB73-11D2-9970-E08431000000}");
  std::string made = api.CreateGUID();
  tGUID back;
  api.GUIDFromString(made, back);
  EXPECT_EQ(api.StringFromGUID(back), made);
  EXPECT_EQ(made.size(), 36u);
  EXPECT_NE(made, api.CreateGUID());
  EXPECT_EQ(api.CreateGUID(true).size(), 38u);
}

TEST(HexToByte, OneOrTwoDigits) {
  zkAPI api;
  EXPECT_EQ(api.HexToByte(""), 0);
  EXPECT_EQ(api.HexToByte("7"), 7);
  EXPECT_EQ(api.HexToByte("1F"), 31);
  EXPECT_EQ(api.HexToByte("ff"), 255);
  auto e = errorOf([&] { api.HexToByte("100"); });
  EXPECT_EQ(e.number(), 101);
  EXPECT_EQ(e.description(), "Überlauf");
  EXPECT_EQ(errorOf([&] { api.HexToByte("G"); }).number(), 13);
}

TEST(System, TemporaryFilesAndNames) {
  zkAPI api;
  std::string tmp = api.GetTempFileName();
  ASSERT_FALSE(tmp.empty());
  EXPECT_EQ(std::filesystem::path(tmp).filename().string().substr(0, 3), "Ost");
  EXPECT_TRUE(std::filesystem::exists(tmp));
  std::filesystem::remove(tmp);
  EXPECT_EQ(api.GetTempPath().back(), '/');
  EXPECT_LE(api.zkGetComputerName().size(), 15u);
}

}  // namespace
