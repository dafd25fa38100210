#include "platform/paths.h"

#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "norvalis/testing/users.h"
#include "platform/replace_file.h"
#include "platform_testing.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

TEST(Paths, BackslashesBecomeSlashes) {
  EXPECT_EQ(nativePath("C:\\Daten\\x/y.bmp"), "C:/Daten/x/y.bmp");
}

TEST(Paths, ComparisonFoldsLetterCaseOverUnicode) {
  struct {
    const char *a, *b;
    int order;
  } cases[] = {
      {"ProcMain.NPI", "procmain.npi", 0}, {"abc", "abd", -1},       {"ab", "abc", -1},
      {"Z", "a", 1},                       {"_", "a", -1},           {"", "", 0},
      {"Über", "über", 0},                 {"ÄÖÜ", "äöü", 0},        {"ΣΟΦΙΑ", "σοφια", 0},
      {"ЖУК", "жук", 0},                   {"Äb", "äc", -1},         {"ß", "ss", 1},
      {"z", "ä", -1},                      {"a\xff", "A\xff", 0},  {"\xff", "\xfe", 1},
      {"\xc3", "\xc3\x84", 1},  // a lead byte cut off at the end is a byte of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    int r = icompare(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.order);
    EXPECT_EQ(iequals(c.a, c.b), c.order == 0);
    int back = icompare(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.order);
  }
}

TEST(Paths, NamesForPeopleSortLettersWithMarksBesideTheirBaseLetters) {
  std::vector<std::string> names = {"Zebra", "über",    "Äpfel", "apfel", "Öl",    "Apfel",
                                    "Ofen",  "Straße", "Birne", "Ubahn", "Strasse"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return collate(a, b) < 0; });
  EXPECT_EQ(names, (std::vector<std::string>{"Apfel", "apfel", "Äpfel", "Birne", "Ofen", "Öl",
                                             "Strasse", "Straße", "Ubahn", "über", "Zebra"}));
  EXPECT_EQ(collate("Öl", "Öl"), 0);
  EXPECT_LT(collate("Öl", "öl"), 0);  // equal but for case: in byte order
}

TEST(Paths, FindPathNoCaseMatchesElementByElement) {
  plat_testing::TempDir dir;
  fs::create_directories(dir / "Sub/Inner");
  plat_testing::writeFile(dir / "Sub/Inner/File.TXT", "x");
  std::string real = dir / "Sub/Inner/File.TXT";
  EXPECT_EQ(findPathNoCase(real), real);
  EXPECT_EQ(findPathNoCase(dir / "sub/INNER/file.txt"), real);
  EXPECT_EQ(findPathNoCase(dir / "SUB\\inner\\.\\file.txt"), dir / "Sub/Inner/./File.TXT");
  EXPECT_EQ(findPathNoCase(dir / "sub/missing/file.txt"), "");
  EXPECT_EQ(findPathNoCase(dir / "sub/inner/file.txt/more"), "");
}

TEST(Paths, ListFolderSortsWithoutCaseAndGivesWindowsAttributes) {
  plat_testing::TempDir dir;
  plat_testing::writeFile(dir / "b.txt", "12345");
  plat_testing::writeFile(dir / "a.txt", "");
  plat_testing::writeFile(dir / "A.txt", "");
  plat_testing::writeFile(dir / ".hidden", "");
  plat_testing::writeFile(dir / "ro.txt", "");
  ::chmod((dir / "ro.txt").c_str(), 0444);
  fs::create_directory(dir / "Cdir");

  struct Expected {
    std::string name;
    uint32_t attributes;
    uint64_t size;
  };
  const std::vector<Expected> expected = {
      {".hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, 0},
      {"A.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
      {"a.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
      {"b.txt", FILE_ATTRIBUTE_ARCHIVE, 5},
      {"Cdir", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"ro.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, 0},
  };
  std::vector<DirEntry> got = listFolder(dir.path());
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].name, expected[i].name);
    EXPECT_EQ(got[i].attributes, expected[i].attributes) << got[i].name;
    EXPECT_EQ(got[i].size, expected[i].size) << got[i].name;
  }
  EXPECT_TRUE(listFolder(dir / "missing").empty());

  EXPECT_EQ(GetFileAttributes(dir / "Cdir/"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes(dir.path() + "\\ro.txt"),
            FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(GetFileAttributes(dir / ".hidden"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(GetFileAttributes(dir / "B.TXT"), INVALID_FILE_ATTRIBUTES);  // exact, as callers create
}

// Decided by trying: a place the superuser cannot write either (a path whose folder is a regular
// file) says no, and a try leaves nothing behind.
TEST(Paths, CanWriteTriesTheFileOrItsFolder) {
  plat_testing::TempDir dir;
  plat_testing::writeFile(dir / "alt.txt", "Inhalt");
  EXPECT_TRUE(canWriteFile(dir / "neu.txt"));
  EXPECT_TRUE(canWriteFile(dir / "alt.txt"));
  EXPECT_EQ(plat_testing::readFile(dir / "alt.txt"), "Inhalt");
  std::vector<DirEntry> left = listFolder(dir.path());
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(left[0].name, "alt.txt");

  EXPECT_FALSE(canWriteFile(dir / "alt.txt/neu.txt"));
  EXPECT_FALSE(canWriteFile(dir / "fehlt/neu.txt"));
  EXPECT_FALSE(canWriteFile(dir.path()));
  EXPECT_FALSE(canWriteFile(""));
  // The cause, as a message names it.
  EXPECT_EQ(fileWriteRefusal(dir / "alt.txt"), 0);
  EXPECT_EQ(fileWriteRefusal(dir / "alt.txt/neu.txt"), ENOTDIR);
  EXPECT_EQ(fileWriteRefusal(dir / "fehlt/neu.txt"), ENOENT);
  EXPECT_EQ(fileWriteRefusal(dir.path()), EISDIR);
  EXPECT_TRUE(canWriteFolder(dir.path()));
  EXPECT_FALSE(canWriteFolder(dir / "alt.txt"));
  EXPECT_FALSE(canWriteFolder(dir / "fehlt"));
  EXPECT_TRUE(canReplaceFile(dir / "alt.txt"));
  EXPECT_FALSE(canReplaceFile(dir / "alt.txt/neu.txt"));
  EXPECT_EQ(listFolder(dir.path()).size(), 1U);
  if (::geteuid() != 0) {  // permission bits stop an ordinary user only
    ::chmod((dir / "alt.txt").c_str(), 0444);
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_FALSE(canWriteFile(dir / "neu.txt"));
    EXPECT_FALSE(canWriteFile(dir / "alt.txt"));
    EXPECT_FALSE(canWriteFolder(dir.path()));
    ::chmod((dir / "alt.txt").c_str(), 0644);
    EXPECT_TRUE(canWriteFile(dir / "alt.txt"));
    EXPECT_FALSE(canReplaceFile(dir / "alt.txt"));  // its folder cannot take the new one
    ::chmod(dir.path().c_str(), 0755);
  }
}

// A name that is a symbolic link to no file yet: a write through it makes the file at the end of
// the chain, so the check asks that file's folder, not the link's, and answers as the write does.
TEST(Paths, FileWriteRefusalOfALinkToNoFileAsksTheFolderAtTheEndOfTheChain) {
  plat_testing::TempDir dir;
  const std::string locked = dir / "gesperrt", open = dir / "offen";
  fs::create_directory(locked);
  fs::create_directory(open);
  fs::create_symlink("../offen/relativ.pdf", locked + "/relativ.pdf");
  fs::create_symlink(open + "/absolut.pdf", locked + "/absolut.pdf");
  fs::create_symlink("zwischen.pdf", locked + "/kette.pdf");
  fs::create_symlink("../offen/kette.pdf", locked + "/zwischen.pdf");
  fs::create_symlink("../gesperrt/hinein.pdf", open + "/hinein.pdf");
  fs::create_symlink("../fehlt/weg.pdf", locked + "/weg.pdf");
  fs::create_symlink("schleife.pdf", locked + "/schleife.pdf");
  // The superuser is stopped by the folder's flag, anyone else by its permission bits.
  std::optional<norvalis::testing::FolderFlag> flag;
  int lockedRefusal = EACCES;
  if (::geteuid() == 0) {
    flag.emplace(locked, FS_IMMUTABLE_FL);
    if (!flag->applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
    lockedRefusal = EPERM;
  } else {
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  }
  const struct {
    std::string link;
    int refusal;
    std::string made;  // where the write makes the file
  } cases[] = {
      {locked + "/relativ.pdf", 0, open + "/relativ.pdf"},
      {locked + "/absolut.pdf", 0, open + "/absolut.pdf"},
      {locked + "/kette.pdf", 0, open + "/kette.pdf"},
      {open + "/hinein.pdf", lockedRefusal, ""},
      {locked + "/weg.pdf", ENOENT, ""},
      {locked + "/schleife.pdf", ELOOP, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(fileWriteRefusal(c.link), c.refusal);
    EXPECT_EQ(replaceFile(c.link, "neu"), c.refusal);
    if (!c.made.empty()) {
      EXPECT_EQ(plat_testing::readFile(c.made), "neu");
    }
    EXPECT_TRUE(fs::is_symlink(c.link));
  }
  if (::geteuid() != 0) ::chmod(locked.c_str(), 0755);
}

// A refused write through a link is told of the file and the folder at the end of the chain,
// where the write lands, not of the link's own folder.
TEST(Paths, WriteCauseOfARefusedWriteThroughALinkNamesTheFolderAtTheEndOfTheChain) {
  plat_testing::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string locked = dir / "gesperrt", open = dir / "offen";
  fs::create_directory(locked);
  fs::create_directory(open);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  const struct {
    std::string file;
    mode_t mode;
    std::string link;
    WriteCause::Kind kind;
    std::string place;
  } cases[] = {
      {locked + "/offen.txt", 0666, open + "/offen.txt", WriteCause::FolderNotWritable, locked},
      {locked + "/fest.txt", 0444, open + "/fest.txt", WriteCause::FolderNotWritable, locked},
      {open + "/nur-lesen.txt", 0444, locked + "/nur-lesen.txt", WriteCause::FileNotWritable, ""},
  };
  for (const auto& c : cases) {
    plat_testing::writeFile(c.file, "alt");
    ASSERT_EQ(::chmod(c.file.c_str(), c.mode), 0);
    fs::create_symlink(c.file, c.link);
  }
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);  // the superuser's tests write as nobody, who does not own it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string answer = norvalis::testing::asUser([&] {
      const WriteCause why = writeCause(c.link, EACCES);
      return std::to_string(why.kind) + " " + (why.place.empty() ? "" : fs::canonical(why.place).string());
    });
    EXPECT_EQ(answer, std::to_string(c.kind) + " " + (c.place.empty() ? "" : fs::canonical(c.place).string()));
  }
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
}

// A folder's own flags, which refuse the superuser too: an immutable folder takes no new file,
// an append-only one does, and asking leaves nothing behind in it (a probe file could not be
// removed from it again).
TEST(Paths, CanWriteFolderAsksAFolderThatKeepsItsNames) {
  struct Case {
    const char* name;
    int flag;
    int refusal;
  } cases[] = {{"immutable", FS_IMMUTABLE_FL, EPERM}, {"append-only", FS_APPEND_FL, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat_testing::TempDir dir;
    norvalis::testing::FolderFlag flag(dir.path(), c.flag);
    if (!flag.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(newFileRefusal(dir.path()), c.refusal);
    EXPECT_EQ(canWriteFolder(dir.path()), c.refusal == 0);
    EXPECT_EQ(canWriteFile(dir / "neu.txt"), c.refusal == 0);
    EXPECT_EQ(fileWriteRefusal(dir / "neu.txt"), c.refusal);
    EXPECT_TRUE(listFolder(dir.path()).empty());
  }
}

}  // namespace
