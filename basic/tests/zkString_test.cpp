#include "zkString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SafeArray.h"

namespace {

std::string text(const zkString& s) { return std::string(static_cast<const char*>(s), s.len()); }

// The bytes of a one-dimensional byte array.
std::string arrayBytes(SAFEARRAY* a) {
  return std::string(static_cast<const char*>(a->pvData), SafeArrayElementCount(a));
}

TEST(zkString, EqualityIgnoresCaseButNotLength) {
  zkString s("Kanal");
  EXPECT_TRUE(s == "kANAL");
  EXPECT_FALSE(s == "Kanal ");
  EXPECT_FALSE(s == "Kana");
  EXPECT_FALSE(s == static_cast<const char*>(nullptr));
  EXPECT_TRUE(zkString() == "");
}

TEST(zkString, ReplaceChangesOnlyTheFirstOccurrenceFoundIgnoringCase) {
  zkString s("Wert abc und ABC");
  EXPECT_EQ(s.Replace("ABC", "xy"), 5);  // the position of the occurrence
  EXPECT_EQ(text(s), "Wert xy und ABC");
  EXPECT_EQ(s.Replace("wERT", "Zahl"), 0);  // a match at the start also gives 0
  EXPECT_EQ(text(s), "Zahl xy und ABC");
  EXPECT_EQ(s.Replace("fehlt", "x"), 0);
  EXPECT_EQ(text(s), "Zahl xy und ABC");
  EXPECT_EQ(s.Replace(" und", nullptr), 11);  // removal gives the new length
  EXPECT_EQ(text(s), "Zahl xy ABC");

  zkString chars("a.b.c");
  EXPECT_EQ(chars.Replace('.', ','), 2);
  EXPECT_EQ(text(chars), "a,b,c");
}

TEST(zkString, ReplaceTextFormWorksInTheCallersBuffer) {
  char number[] = "3,25";
  EXPECT_EQ(zkString::Replace(number, ",", "."), 1);
  EXPECT_STREQ(number, "3.25");
  char room[16] = "a-b";
  EXPECT_EQ(zkString::Replace(room, "-", "<->"), 1);
  EXPECT_STREQ(room, "a<->b");
  EXPECT_EQ(zkString::Replace(room, "<->", nullptr), 2);
  EXPECT_STREQ(room, "ab");
}

TEST(zkString, DelAndDeleteRemoveOnlyInsideTheText) {
  zkString s("Anfang");
  s.Del("xyz", 0);  // removes by length, whatever the characters
  EXPECT_EQ(text(s), "ang");

  struct Case {
    int pos, count;
    const char* expected;
  } cases[] = {
      {1, 2, "adef"},     {4, 2, "abcd"},    {5, 2, "abcdef"},  // past the end: nothing
      {-2, 4, "ef"},      {-9, 7, "abcdef"}, {2, 0, "abcdef"}, {2, -1, "abcdef"},
  };
  for (const Case& c : cases) {
    zkString t("abcdef");
    t.Delete(c.pos, c.count);
    EXPECT_EQ(text(t), c.expected) << c.pos << "," << c.count;
    char buffer[] = "abcdef";
    EXPECT_EQ(zkString::Delete(buffer, c.pos, c.count), static_cast<int>(std::strlen(c.expected)));
    EXPECT_STREQ(buffer, c.expected);
  }
}

TEST(zkString, SearchResults) {
  zkString s("Das Bild, das Bild");
  EXPECT_EQ(s.Find("Bild"), 4);
  EXPECT_EQ(s.Find("Bild", 5), 14);
  EXPECT_EQ(s.Find("Bild", 15), -1);
  EXPECT_EQ(s.Find("", 18), 18);
  EXPECT_EQ(s.Find("", 19), -1);
  EXPECT_EQ(s.Find("das"), 10);
  EXPECT_EQ(s.InStr("das", 1), 0);
  EXPECT_EQ(s.InStr("", 0), 0);
  EXPECT_EQ(s.Find(','), 8);
  EXPECT_EQ(s.Find('B', 5), 14);
  EXPECT_EQ(s.Find('B', 18), -1);
  EXPECT_EQ(s.Find('B', -3), 4);
  EXPECT_EQ(zkString().Find('x'), -1);
  EXPECT_EQ(zkString::InStr("Ein TEST", "test", 1), 4);
  EXPECT_EQ(zkString::InStr("Ein TEST", "test", 0), -1);
  EXPECT_EQ(zkString::Find("abab", "ab", 1), 2);
  EXPECT_EQ(zkString::Find("abab", "ab", 5), -1);
}

TEST(zkString, InsertClampsItsPositionAndAppendsBeyondTheEnd) {
  zkString s("ac");
  EXPECT_EQ(s.Insert(1, 'b'), 3);
  EXPECT_EQ(s.Insert(99, "de"), 5);
  EXPECT_EQ(s.Insert("_", 7u), 6);
  EXPECT_EQ(s.Insert(-4, '>'), 7);
  EXPECT_EQ(text(s), ">abcde_");
  s.Insert(3, static_cast<const char*>(s));  // the inserted text may be the string itself
  EXPECT_EQ(text(s), ">ab>abcde_cde_");
}

TEST(zkString, AppendingNumbersAndCharacters) {
  zkString s("x");
  s += static_cast<LONG>(-5);
  s += static_cast<LONG>(2147483647);
  s += '\0';
  EXPECT_EQ(text(s), std::string("x-52147483647\0", 14));
  s += zkString("!");
  s.Append("?");
  EXPECT_EQ(s.len(), 16);
  EXPECT_EQ(s[15], '?');
}

TEST(zkString, ConversionToLong) {
  struct Case {
    const char* text;
    LONG value;
  } cases[] = {{"12ab", 12},           {"", 0},          {"  -7 ", -7},        {"+3", 3},
               {"x12", 0},             {"\t\n42", 42},   {"99999999999", 2147483647},
               {"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(static_cast<LONG>(zkString(c.text)), c.value) << c.text;
}

TEST(zkString, LeftRightMidClampTheirRange) {
  zkString s("abcdef");
  EXPECT_EQ(text(s.Left(0)), "");
  EXPECT_EQ(text(s.Right(0)), "");
  EXPECT_EQ(text(s.Left(2)), "ab");
  EXPECT_EQ(text(s.Right(2)), "ef");
  EXPECT_EQ(text(s.Left(99)), "abcdef");
  EXPECT_EQ(text(s.Right(-1)), "");
  EXPECT_EQ(text(s.Mid(2, 3)), "cde");
  EXPECT_EQ(text(s.Mid(4, 10)), "ef");
  EXPECT_EQ(text(s.Mid(-3, 2)), "ab");
  EXPECT_EQ(text(s.Mid(9, 2)), "");
}

TEST(zkString, IndexOutsideTheTextNeitherReadsNorWritesIt) {
  zkString s("ab");
  s[5] = 'x';
  s[-1] = 'y';
  s[2u] = 'z';
  s.SetAt(2, 'w');
  s[1u] = 'B';
  s.SetAt(0, 'A');
  EXPECT_EQ(text(s), "AB");
  EXPECT_EQ(s.GetAt(2), 0);
  EXPECT_EQ(s.GetAt(-1), 0);
  const zkString& c = s;
  EXPECT_EQ(c[7], 0);
  EXPECT_EQ(c[1], 'B');
}

TEST(zkString, Trimming) {
  zkString s("  \tWert \r ");
  s.TrimLeft();
  s.TrimRight();
  EXPECT_EQ(text(s), "\tWert \r");
  zkString p("ababXab");
  p.TrimLeft("ab");
  EXPECT_EQ(text(p), "Xab");
  p.TrimRight("ab");
  EXPECT_EQ(text(p), "X");
  p.TrimRight("");
  p.TrimRight("XYZ");
  EXPECT_EQ(text(p), "X");
  zkString all("xxxx");
  all.TrimRight('x');
  EXPECT_EQ(text(all), "");
  zkString rep("abab");
  rep.TrimRight("ab");
  EXPECT_EQ(text(rep), "");
}

TEST(zkString, CaseMappingIsAsciiAndReverseIsTrue) {
  zkString s("Größe 5a");
  s.MakeUpper();
  EXPECT_EQ(text(s), "GRößE 5A");
  s.MakeLower();
  EXPECT_EQ(text(s), "größe 5a");
  zkString r("abcde");
  r.MakeReverse();
  EXPECT_EQ(text(r), "edcba");
}

TEST(zkString, WideTextIsStoredAsUtf8) {
  zkString s;
  s = u"Grüße \U0001F600";
  EXPECT_EQ(text(s), "Grüße \U0001F600");
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  s = lone;
  EXPECT_EQ(text(s), "a?b");
  s = static_cast<const char16_t*>(nullptr);
  EXPECT_EQ(s.len(), 0);
}

TEST(zkString, PathRemoveFileKeepsTheRoot) {
  struct Case {
    const char* path;
    int result;
    const char* expected;
  } cases[] = {
      {"C:\\daten\\bild.bmp", 1, "C:\\daten"}, {"/daten/bilder/a.bmp", 1, "/daten/bilder"},
      {"C:\\daten", 1, "C:\\"},                {"/daten", 1, "/"},
      {"C:\\", 0, "C:\\"},                     {"/", 0, "/"},
      {"a\\b/c", 1, "a\\b"},                   {"name", 1, ""},
      {"", 0, ""},                             {"daten/", 1, "daten"},
  };
  for (const Case& c : cases) {
    zkString s(c.path);
    EXPECT_EQ(s.PathRemoveFile(), c.result) << c.path;
    EXPECT_EQ(text(s), c.expected) << c.path;
  }
}

TEST(zkString, Prefixes) {
  zkString s("rfile://bild.bmp");
  EXPECT_FALSE(s.DelPraefix("wfile://"));
  EXPECT_TRUE(s.DelPraefix("rfile://"));
  EXPECT_EQ(text(s), "bild.bmp");
  EXPECT_EQ(zkString::DelPraefix("rpath://", "rpath://daten"), "daten");
  EXPECT_EQ(zkString::DelPraefix("rpath://", "rpath://"), "");
  EXPECT_EQ(zkString::DelPraefix("rpath://", "daten"), "");
  EXPECT_EQ(zkString::AddPraefix("wpath://", "daten"), "wpath://daten");
}

TEST(zkString, BufferAndBstr) {
  zkString s("ab");
  char* b = s.GetBufferSetLength(4);
  b[2] = 'c';
  b[3] = 'd';
  EXPECT_EQ(text(s), "abcd");
  EXPECT_EQ(b[4], 0);
  s.ReDim(1);
  EXPECT_EQ(text(s), "a");

  BSTR bstr = SysAllocString("alt");
  zkString("neu\0x").ToBstr(&bstr);
  EXPECT_EQ(SysStringByteLen(bstr), 3u);
  EXPECT_STREQ(bstr, "neu");
  SysFreeString(bstr);
}

TEST(zkString, WritingTextArraysCreatesOrExtends) {
  SAFEARRAY* a = nullptr;
  ASSERT_EQ(zkString("abc").ToSa(&a, 0), 1);
  EXPECT_EQ(arrayBytes(a), std::string("abc\0", 4));
  EXPECT_EQ(a->rgsabound[0].lLbound, 0);
  ASSERT_EQ(zkString::CharToSa("de", &a, 0), 1);
  EXPECT_EQ(arrayBytes(a), std::string("abcde\0", 6));
  BSTR b = SysAllocString("fg");
  ASSERT_EQ(zkString::BstrToSa(&b, &a, 1), 1);
  EXPECT_EQ(arrayBytes(a), std::string("abcde\r\nfg\0", 10));
  EXPECT_EQ(a->cLocks, 0u);
  SysFreeString(b);
  SafeArray::Destroy(a);

  SAFEARRAY* sep = nullptr;
  ASSERT_EQ(zkString::CharToSa("x", &sep, 1), 1);
  EXPECT_EQ(arrayBytes(sep), std::string("\r\nx\0", 4));
  SafeArray::Destroy(sep);

  SAFEARRAY* empty = nullptr;
  SafeArray::Create(&empty, 0u, zkBYTE);  // no old terminator to write over
  ASSERT_EQ(zkString::BstrToSa(nullptr, &empty, 0), 1);
  EXPECT_EQ(arrayBytes(empty), std::string("\0", 1));
  SafeArray::Destroy(empty);
}

TEST(zkString, WritingTextArraysReportsFailureByZero) {
  SAFEARRAY* longs = nullptr;
  SafeArray::Create(&longs, 2u, zkLONG);
  EXPECT_EQ(zkString::CharToSa("abc", &longs, 0), 0);
  SafeArray::Destroy(longs);

  SAFEARRAY* locked = nullptr;
  zkString::CharToSa("abc", &locked, 0);
  void* data = nullptr;
  SafeArray::Access(&locked, &data);
  EXPECT_EQ(zkString::CharToSa("d", &locked, 0), 0);  // a locked array cannot be resized
  EXPECT_EQ(arrayBytes(locked), std::string("abc\0", 4));
  SafeArray::Destroy(locked);

  EXPECT_EQ(zkString::CharToSa("x", nullptr, 0), 0);
}

TEST(zkString, ReadingTextArrays) {
  BSTR b = SysAllocString("bleibt");
  SAFEARRAY* none = nullptr;
  EXPECT_EQ(zkString::SaToBstr(&b, &none), 0);
  EXPECT_STREQ(b, "bleibt");

  SAFEARRAY* a = nullptr;
  zkString::CharToSa("Name", &a, 0);
  EXPECT_EQ(zkString::SaToBstr(&b, &a), 1);
  EXPECT_STREQ(b, "Name");
  EXPECT_EQ(SysStringByteLen(b), 4u);
  zkString s("alt");
  s = a;
  EXPECT_EQ(text(s), "Name");
  EXPECT_EQ(a->cLocks, 0u);

  // Without a NUL the whole array is read, and nothing behind it.
  SafeArray::ReDim(&a, 3);
  s = a;
  EXPECT_EQ(text(s), "Nam");
  SafeArray::Destroy(a);
  SAFEARRAY* nullArray = nullptr;
  s = nullArray;
  EXPECT_EQ(s.len(), 0);
  SysFreeString(b);
}

}  // namespace
