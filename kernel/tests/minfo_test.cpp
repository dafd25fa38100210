#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>

#include "zkEx.h"
#include "zkMInfo.h"

namespace {

// Builds file bytes from 32-bit words and raw byte runs.
struct Bytes {
  std::string s;
  Bytes& words(std::initializer_list<int32_t> ws) {
    for (int32_t w : ws)
      for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(w) >> (8 * i)) & 0xff);
    return *this;
  }
  Bytes& raw(const void* p, size_t n) {
    s.append(static_cast<const char*>(p), n);
    return *this;
  }
};

std::string saved(const zkMInfo& info) {
  std::ostringstream out(std::ios::binary);
  info.Save(out);
  return out.str();
}

zkMInfo shaped(LONG planes, LONG y, LONG x, LONG size) {
  zkMInfo info;
  info.planes = planes;
  info.y = y;
  info.x = x;
  info.size = size;
  return info;
}

zkMInfo loaded(const std::string& bytes) {
  std::istringstream in(bytes, std::ios::binary);
  zkMInfo info;
  info.Load(in);
  return info;
}

std::string loadFailure(const std::string& bytes) {
  try {
    loaded(bytes);
  } catch (zkEx* e) {
    std::string text = e->GetInfoTxt();
    delete e;
    return text;
  }
  return "no exception";
}

TEST(MInfoFile, EmptyRecordIsTwentyFourBytes) {
  const std::string expected = Bytes().words({0, 0, 0, 0, 1, 0}).s;
  EXPECT_EQ(saved(zkMInfo()), expected);
  zkMInfo back = loaded(expected);
  EXPECT_EQ(back.size, 0);
  EXPECT_STREQ(back.name, "");
  EXPECT_EQ(back.userdef.Count(), 0u);
}

TEST(MInfoFile, NamedRecordIsTwentySevenBytesAndSizeIsRecomputed) {
  zkMInfo info = shaped(1, 2, 3, 6);
  info.zkSetName("%s", "ab");
  const std::string expected = Bytes().words({1, 2, 3, 6, 3}).raw("ab", 3).words({0}).s;
  ASSERT_EQ(expected.size(), 27u);
  EXPECT_EQ(saved(info), expected);

  const std::string changed = Bytes().words({1, 2, 3, 999, 3}).raw("ab", 3).words({0}).s;
  zkMInfo back = loaded(changed);
  EXPECT_EQ(back.planes, 1);
  EXPECT_EQ(back.y, 2);
  EXPECT_EQ(back.x, 3);
  EXPECT_EQ(back.size, 6);
  EXPECT_STREQ(back.name, "ab");
}

TEST(MInfoFile, GroupBlocksHoldTheFirstTextAndTheNumericItemsByType) {
  zkMInfo info;
  const char text[] = "abcdefgh";
  info.userdef[0].AddItem("Path", zkTextDataType, text, 9);
  const LONG a = 5, b = -6;
  const double d = 2.5;
  info.userdef[1].AddItem("erster", zkLONG, &a, 1);
  info.userdef[1].AddItem(nullptr, zkDOUBLE, &d, 1);
  info.userdef[1].AddItem(nullptr, zkLONG, &b, 1);
  info.userdef[1].AddItem("bytes", zkBYTE, "\x01", 1);  // not stored

  const std::string expected = Bytes()
                                   .words({0, 0, 0, 0, 1, 2})
                                   .words({9}).raw(text, 9).words({0, 0, 0, 0, 0})
                                   .words({0, 0, 2, 5, -6, 0, 1}).raw(&d, 8).words({0})
                                   .s;
  EXPECT_EQ(saved(info), expected);

  zkMInfo back = loaded(expected);
  ASSERT_EQ(back.userdef.Count(), 2u);
  ASSERT_EQ(back.userdef[0].Count(), 1u);
  EXPECT_STREQ(back.userdef[0][0].name, "Path") << "the source path keeps its label";
  EXPECT_STREQ(static_cast<const char*>(back.userdef[0][0].data), text);
  ASSERT_EQ(back.userdef[1].Count(), 3u);
  EXPECT_EQ(*static_cast<LONG*>(back.userdef[1][0].data), 5);
  EXPECT_EQ(*static_cast<LONG*>(back.userdef[1][1].data), -6);
  EXPECT_EQ(back.userdef[1][2].type, zkDOUBLE);
  EXPECT_EQ(*static_cast<double*>(back.userdef[1][2].data), 2.5);
  EXPECT_STREQ(back.userdef[1][0].name, "") << "other labels are not stored";
}

TEST(MInfoFile, SeveralElementItemReadsBackAsOneElementItems) {
  zkMInfo info;
  const SHORT values[] = {1, -2, 3};
  info.userdef[0].AddItem(nullptr, zkSHORT, values, 3);
  zkMInfo back = loaded(saved(info));
  ASSERT_EQ(back.userdef[0].Count(), 3u);
  EXPECT_EQ(*static_cast<SHORT*>(back.userdef[0][1].data), -2);
  EXPECT_EQ(back.userdef[0][2].count, 1u);
}

TEST(MInfoFile, TextsAreWindows1252OnDisk) {
  zkMInfo info;
  info.zkSetName("Maß");
  info.zkSetsPath("C:\\Bilder\\Grün.bmp");
  const std::string bytes = saved(info);
  EXPECT_NE(bytes.find("Ma\xDF"), std::string::npos);
  EXPECT_NE(bytes.find("Gr\xFCn.bmp"), std::string::npos);
  zkMInfo back = loaded(bytes);
  EXPECT_STREQ(back.name, "Maß");
  EXPECT_STREQ(static_cast<const char*>(back.userdef[0][0].data), "C:\\Bilder\\Grün.bmp");
  EXPECT_EQ(back.userdef[0][0].count, sizeof "C:\\Bilder\\Grün.bmp");
}

TEST(MInfoFile, DamagedFilesAreRefusedBeforeAllocating) {
  const std::string tooLong = "Prozessor-Fehler: Die Datei ist fehlerhaft: Eine Längenangabe reicht über das Dateiende hinaus.";
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"name length", Bytes().words({1, 1, 1, 1, 2000000000}).s},
      {"negative name length", Bytes().words({1, 1, 1, 1, -5, 0}).s},
      {"group count", Bytes().words({1, 1, 1, 1, 1, 100000}).s},
      {"text size", Bytes().words({1, 1, 1, 1, 1, 1, 0x7fffffff, 0, 0, 0, 0, 0}).s},
      {"double count", Bytes().words({1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 300000000, 0}).s},
  };
  for (const Case& c : cases) EXPECT_EQ(loadFailure(c.bytes), tooLong) << c.what;

  const std::string badEnd = Bytes().words({1, 1, 1, 1, 1, 2, 0, 0, 1, 42, 0, 0, 0, 0, 0, 0, 0, 0, 7}).s;
  std::istringstream in(badEnd, std::ios::binary);
  zkMInfo info;
  try {
    info.Load(in);
    FAIL() << "no exception";
  } catch (zkEx* e) {
    EXPECT_STREQ(e->GetInfoTxt(), "Prozessor-Fehler: Noch nicht fertig implementiert.");
    delete e;
  }
  EXPECT_EQ(info.userdef.Count(), 2u) << "groups read before the bad end stay";
  EXPECT_EQ(*static_cast<LONG*>(info.userdef[0][0].data), 42);
}

TEST(MInfo, SettersFillTheConventionalPlaces) {
  zkMInfo info;
  info.zkSetUserDef(2, 1, 77);
  ASSERT_EQ(info.userdef.Count(), 3u);
  EXPECT_EQ(info.userdef[2][0].type, zkNoDataType);
  EXPECT_EQ(info.userdef[2][1].type, zkLONG);
  EXPECT_EQ(*static_cast<LONG*>(info.userdef[2][1].data), 77);

  info.zkSetUserDef(1, "Gitter %dx%d", 3, 4);
  EXPECT_STREQ(static_cast<const char*>(info.userdef[1][0].data), "Gitter 3x4");
  EXPECT_EQ(info.userdef[1][0].count, 11u);

  info.userdef[0][0].SetData("alt", zkLONG, nullptr, 1);
  info.zkSetsPath("%s/%s", "/daten", "bild.bmp");
  EXPECT_STREQ(info.userdef[0][0].name, "Path");
  EXPECT_EQ(info.userdef[0][0].type, zkTextDataType);
  EXPECT_EQ(info.userdef[0][0].count, sizeof "/daten/bild.bmp");
}

TEST(MInfo, CopiesAreDeep) {
  zkMInfo a = shaped(3, 2, 4, 24);
  a.zkSetName("A");
  a.zkSetsPath("p");
  zkMInfo b(a);
  a.zkSetsPath("q");
  a.zkSetName("B");
  EXPECT_EQ(b.size, 24);
  EXPECT_EQ(b.x, 4);
  EXPECT_STREQ(b.name, "A");
  EXPECT_STREQ(static_cast<const char*>(b.userdef[0][0].data), "p");
  b = b;
  EXPECT_STREQ(b.name, "A");
}

// The record's texts are Windows-1252 in a file: a name or text the code page cannot hold came
// back as another ("?ódź.bmp", a path that does not exist). The record is refused naming it, and
// nothing reaches the stream.
TEST(MInfoFile, ATextTheCodePageCannotHoldIsRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    const char* path;
    const char* named;
  } cases[] = {
      {"Łódź.bmp", "C:/a.bmp", "Łódź.bmp"},
      {"a.bmp", "C:/Bilder/Łódź.bmp", "C:/Bilder/Łódź.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    zkMInfo info = shaped(1, 1, 1, 1);
    info.zkSetName("%s", c.name);
    info.zkSetsPath("%s", c.path);
    std::ostringstream out(std::ios::binary);
    try {
      info.Save(out);
      ADD_FAILURE() << "saved";
    } catch (zkEx* e) {
      EXPECT_STREQ(e->GetInfoTxt(), (std::string("Prozessor-Fehler: Das Zeichen \"Ł\" in \"") + c.named +
                                     "\" kann in Windows-1252 nicht geschrieben werden.")
                                        .c_str());
      delete e;
    }
    EXPECT_EQ(out.str(), "");
  }
  // What the code page holds is written and read back.
  zkMInfo held = shaped(1, 1, 1, 1);
  held.zkSetName("%s", "Größe € „x“");
  held.zkSetsPath("%s", " C:\\Bilder\\ä.bmp\t");
  const zkMInfo back = loaded(saved(held));
  EXPECT_STREQ(back.name, "Größe € „x“");
  EXPECT_EQ(saved(back), saved(held));
}

}  // namespace
