#include "platform/profile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <linux/fs.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <fstream>

#include "norvalis/testing/child.h"
#include "norvalis/testing/memory.h"
#include "platform/text_lines.h"
#include "platform_testing.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;
using norvalis::testing::utf16File;
using plat_testing::readFile;
using plat_testing::writeFile;

// Mixed line ends, blanks, quotes, comments, a line without "=", duplicates, a key before the
// first section and a second section of an existing name.
constexpr const char* kIni =
    "; Kopf\r\n"
    "orphan=ignored\r\n"
    "[Main]\n"
    "  Path = C:\\x  \r\n"
    "Quoted = \"  spaced  \"\r\n"
    "Single='x'\n"
    "Mixed=\"abc'\n"
    "Empty =\n"
    "Flag\n"
    "; Path=comment\n"
    "dup=first\n"
    "dup=second\n"
    "Long=0123456789\n"
    "Number = -12abc\n"
    "[ Other ]\n"
    "key=other\n"
    "[main]\n"
    "late=hidden\n";

class Profile : public ::testing::Test {
 protected:
  void SetUp() override { writeFile(file_, kIni); }
  std::string read(const char* section, const char* key, const char* def = "",
                   uint32_t size = 255) {
    std::string buf(size, '\x7f');
    uint32_t n = GetPrivateProfileString(section, key, def, buf.data(), size, file_.c_str());
    lastCount_ = n;
    return std::string(buf.data(), n + (key == nullptr || section == nullptr ? 1 : 0));
  }
  plat_testing::TempDir dir_;
  std::string file_ = dir_ / "test.ini";
  uint32_t lastCount_ = 0;
};

TEST_F(Profile, ReadsFollowTheWindowsRules) {
  struct {
    const char *section, *key, *def, *value;
  } cases[] = {
      {"Main", "Path", "", "C:\\x"},
      {"MAIN", "path", "", "C:\\x"},
      {" main ", " PATH ", "", "C:\\x"},
      {"Main", "Quoted", "", "  spaced  "},
      {"Main", "Single", "", "x"},
      {"Main", "Mixed", "", "\"abc'"},
      {"Main", "Empty", "d", ""},
      {"Main", "Flag", "d", ""},
      {"Main", "dup", "", "first"},
      {"Other", "KEY", "", "other"},
      {"Main", "late", "nein", "nein"},         // only the first section of a name counts
      {"Main", "orphan", "nein", "nein"},       // keys before the first section are ignored
      {"Main", "; Path", "nein", "nein"},       // comments are no keys
      {"Main", "missing", " lead kept  ", " lead kept"},
      {"Missing", "Path", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(read(c.section, c.key, c.def), c.value);
  }
  char buf[16];
  std::string missing = dir_ / "missing.ini";
  EXPECT_EQ(GetPrivateProfileString("Main", "Path", "def", buf, sizeof buf, missing.c_str()), 3u);
  EXPECT_STREQ(buf, "def");
}

TEST_F(Profile, ValuesAndListsAreCutToTheBuffer) {
  EXPECT_EQ(read("Main", "Long", "", 11), "0123456789");
  EXPECT_EQ(lastCount_, 10u);
  char buf[5];
  EXPECT_EQ(GetPrivateProfileString("Main", "Long", "", buf, 5, file_.c_str()), 4u);
  EXPECT_STREQ(buf, "0123");
  EXPECT_EQ(GetPrivateProfileString("Main", "Long", "", buf, 0, file_.c_str()), 0u);

  EXPECT_EQ(read(nullptr, nullptr), std::string("Main\0Other\0\0", 12));
  EXPECT_EQ(lastCount_, 11u);
  EXPECT_EQ(read("main", nullptr),
            std::string("Path\0Quoted\0Single\0Mixed\0Empty\0Flag\0dup\0dup\0Long\0Number\0\0",
                        57));
  EXPECT_EQ(read("Missing", nullptr), std::string("\0", 1));
  EXPECT_EQ(lastCount_, 0u);

  char list[8];
  EXPECT_EQ(GetPrivateProfileSectionNames(list, sizeof list, file_.c_str()), 6u);
  EXPECT_EQ(std::string(list, 8), std::string("Main\0O\0\0", 8));
}

TEST_F(Profile, ACutNeverSplitsAUtf8Character) {
  writeFile(file_, "[S]\r\nk=a\xE4\xE4\r\n");  // "aää" in UTF-8 is five bytes
  char buf[4];
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", buf, sizeof buf, file_.c_str()), 3u);
  EXPECT_STREQ(buf, "aä");
  char small[3];
  GetPrivateProfileString("S", "k", "", small, sizeof small, file_.c_str());
  EXPECT_STREQ(small, "a");
}

TEST_F(Profile, IntegersReadSignAndLeadingDigits) {
  writeFile(file_,
            "[N]\nneg = -12abc\nplus=+7\nword=x\nempty=\nquoted='5'\nhuge=99999999999\n"
            "tiny=-99999999999\n");
  struct {
    const char* key;
    int32_t value;
  } cases[] = {{"neg", -12},    {"plus", 7},         {"word", 0},        {"empty", 33},
               {"quoted", 5}, {"huge", INT32_MAX}, {"tiny", INT32_MIN}, {"missing", 33}};
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int32_t>(GetPrivateProfileInt("N", c.key, 33, file_.c_str())), c.value)
        << c.key;
}

TEST_F(Profile, SectionReadGivesTheEntriesAsTheyStand) {
  char buf[256];
  uint32_t n = GetPrivateProfileSection("other", buf, sizeof buf, file_.c_str());
  EXPECT_EQ(std::string(buf, n + 1), std::string("key=other\0\0", 11));
  n = GetPrivateProfileSection("Main", buf, 40, file_.c_str());
  EXPECT_EQ(n, 38u);
  EXPECT_EQ(std::string(buf, 40),
            std::string("Path=C:\\x\0Quoted=\"  spaced  \"\0Single='\0\0", 40));
}

TEST_F(Profile, WritesChangeOnlyTheirLinesAndEndLinesWithCrLf) {
  writeFile(file_, "; c\n[A]\n x = 1\n\n; B folgt\n[B]\ny=2\n");
  ASSERT_TRUE(WritePrivateProfileString("a", "X", "3", file_.c_str()));
  EXPECT_EQ(readFile(file_), "; c\r\n[A]\r\nx=3\r\n\r\n; B folgt\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(WritePrivateProfileString("A", "z", " 4 ", file_.c_str()));
  // A value with blanks at its ends is quoted, so that it reads back with them.
  EXPECT_EQ(readFile(file_), "; c\r\n[A]\r\nx=3\r\nz=\" 4 \"\r\n\r\n; B folgt\r\n[B]\r\ny=2\r\n");
  EXPECT_EQ(read("A", "z"), " 4 ");
  ASSERT_TRUE(WritePrivateProfileString("Neu", "k", "v", file_.c_str()));
  EXPECT_EQ(readFile(file_),
            "; c\r\n[A]\r\nx=3\r\nz=\" 4 \"\r\n\r\n; B folgt\r\n[B]\r\ny=2\r\n\r\n[Neu]\r\nk=v\r\n");

  ASSERT_TRUE(WritePrivateProfileString("A", "x", nullptr, file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, file_.c_str()));
  EXPECT_EQ(readFile(file_), "; c\r\n[A]\r\nz=\" 4 \"\r\n\r\n; B folgt\r\n[Neu]\r\nk=v\r\n");

  writeFile(file_, "[A]\nx=1\n");  // deleting what is not there leaves the file untouched
  EXPECT_TRUE(WritePrivateProfileString("A", "nope", nullptr, file_.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("Nope", nullptr, nullptr, file_.c_str()));
  EXPECT_EQ(readFile(file_), "[A]\nx=1\n");
}

TEST_F(Profile, DeletingRemovesEveryOccurrenceSoNoneShowsThrough) {
  ASSERT_TRUE(WritePrivateProfileString("Main", "DUP", nullptr, file_.c_str()));
  EXPECT_EQ(read("Main", "dup", "weg"), "weg");
  ASSERT_TRUE(WritePrivateProfileString("main", nullptr, nullptr, file_.c_str()));
  EXPECT_EQ(read(nullptr, nullptr), std::string("Other\0\0", 7));
  EXPECT_EQ(read("Main", "late", "weg"), "weg");
}

TEST_F(Profile, WritesThatWouldNotReadBackAreRefused) {
  struct {
    const char *section, *key, *value;
  } cases[] = {
      {nullptr, "k", "v"}, {"S", "a=b", "v"}, {"S", "  ", "v"},      {"S", "[x", "v"},
      {"S", ";x", "v"},    {"S", "k", "a\nb"}, {"S", "k\r", "v"},    {"a]b", "k", "v"},
      // characters Windows-1252 cannot hold would read back as others
      {"S", "k", "\xC5\x81\xC3\xB3" "d\xC5\xBA"}, {"S", "\xF0\x9F\x98\x80", "v"}, {"\xE6\xBC\xA2", "k", "v"},
      {"S", "k", "\xE4"},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, file_.c_str()))
        << (c.key != nullptr ? c.key : "null");
  EXPECT_EQ(readFile(file_), kIni);
  const char lines[] = "ok=1\0[evil]\0";
  EXPECT_FALSE(WritePrivateProfileSection("S", lines, file_.c_str()));
  EXPECT_EQ(readFile(file_), kIni);
}

// A pipe at a profile's name kept a read waiting for a writer without end (the settings store's
// file among them, every start of a program): it reads as a file that cannot be read.
TEST_F(Profile, AFileThatCannotBeReadIsNeverOverwritten) {
  fs::create_directory(dir_ / "folder.ini");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", (dir_ / "folder.ini").c_str()));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini"));
  const std::string pipe = dir_ / "pipe.ini";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  std::string buf(16, '\0');
  EXPECT_EQ(GetPrivateProfileString("S", "k", "vorgabe", buf.data(), 16, pipe.c_str()), 7u);
  EXPECT_STREQ(buf.c_str(), "vorgabe");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", pipe.c_str()));
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", (dir_ / "no/such/folder.ini").c_str()));
}

// A file that cannot be held reads as one that cannot be read: the default, and no write replaces
// it. One larger than the machine's memory and swap is refused before it is read (an allocator
// that reserves without committing, as the sanitizers' does, would otherwise try to hold it whole);
// one below that whose memory runs out while it is read (a child whose address space is capped)
// gives no exception to the caller.
TEST_F(Profile, AFileThatCannotBeHeldReadsAsTheDefaultAndIsNeverWritten) {
  const std::string huge = dir_ / "riesig.ini";
  writeFile(huge, "[S]\r\nk=v\r\n");
  struct sysinfo info {};
  ASSERT_EQ(::sysinfo(&info), 0);
  const off_t size = static_cast<off_t>((info.totalram + info.totalswap) * info.mem_unit) + (off_t{1} << 30);
  ASSERT_EQ(::truncate(huge.c_str(), size), 0) << "a sparse file of " << size << " bytes";
  std::string buf(16, '\0');
  EXPECT_EQ(GetPrivateProfileString("S", "k", "leer", buf.data(), 16, huge.c_str()), 4u);
  EXPECT_EQ(std::string(buf.c_str()), "leer");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "w", huge.c_str()));
  EXPECT_EQ(fs::file_size(huge), static_cast<uintmax_t>(size));
  // The address sanitizer reserves far more address space than the cap below allows.
#if !defined(__SANITIZE_ADDRESS__)
  const std::string large = dir_ / "gross.ini";
  writeFile(large, "[S]\r\nk=v\r\n");
  ASSERT_EQ(::truncate(large.c_str(), off_t{1} << 30), 0);  // sparse: it takes no room
  const norvalis::testing::ChildEnd end = norvalis::testing::inChild([&] {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    const rlimit cap{used + (256u << 20), used + (256u << 20)};
    if (::setrlimit(RLIMIT_AS, &cap) != 0) return std::string("no cap");
    try {
      std::string value(16, '\0');
      GetPrivateProfileString("S", "k", "leer", value.data(), 16, large.c_str());
      const bool written = WritePrivateProfileString("S", "k", "w", large.c_str());
      return std::string(value.c_str()) + (written ? " written" : " kept");
    } catch (const std::exception& e) {
      return std::string("exception: ") + e.what();
    }
  });
  EXPECT_TRUE(end.exited) << "ended by signal " << end.code;
  EXPECT_EQ(end.answer, "leer kept");
  EXPECT_EQ(fs::file_size(large), uintmax_t{1} << 30);
#endif
}

// A disk that fills up while the file is written: the old file stays byte for byte, nothing is
// left beside it, and a link to the file stays a link.
TEST_F(Profile, AFailedWriteLeavesTheOldFile) {
  const std::string link = dir_ / "verweis.ini";
  fs::create_symlink("test.ini", link);
  for (const std::string& path : {file_, link}) {
    SCOPED_TRACE(path);
    {
      norvalis::testing::FileSizeLimit full(100);
      EXPECT_FALSE(WritePrivateProfileString("Main", "Neu", std::string(200, 'x').c_str(), path.c_str()));
    }
    EXPECT_EQ(readFile(file_), kIni);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 2);
  }
  ASSERT_TRUE(WritePrivateProfileString("Main", "Neu", "1", link.c_str()));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read("Main", "Neu"), "1");
}

// An ini file in a folder that takes no new file, from the superuser neither, is written in
// place; a new one there is refused.
TEST_F(Profile, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  norvalis::testing::FolderFlag immutable(dir_.path(), FS_IMMUTABLE_FL);
  if (!immutable.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
  ASSERT_TRUE(WritePrivateProfileString("Main", "Neu", "1", file_.c_str()));
  EXPECT_EQ(read("Main", "Neu"), "1");
  EXPECT_FALSE(WritePrivateProfileString("Main", "Neu", "1", (dir_ / "neu.ini").c_str()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1);
}

TEST_F(Profile, TextIsWindows1252OnDiskAndUtf8InMemory) {
  std::string file = dir_ / "neu.ini";
  ASSERT_TRUE(WritePrivateProfileString("Größe", "Maß", "5 € für Bücher", file.c_str()));
  EXPECT_EQ(readFile(file), "[Gr\xF6\xDF" "e]\r\nMa\xDF=5 \x80 f\xFCr B\xFC" "cher\r\n");
  char buf[64];
  GetPrivateProfileString("Größe", "Maß", "", buf, sizeof buf, file.c_str());
  EXPECT_STREQ(buf, "5 € für Bücher");
}

TEST_F(Profile, SectionWriteReplacesTheEntriesAndKeepsTheRest) {
  writeFile(file_, "[A]\nx=1\n; alt\ny=2\n\n[B]\nz=3\n");
  const char lines[] = "p=1\0q=\"2\"\0";
  ASSERT_TRUE(WritePrivateProfileSection("a", lines, file_.c_str()));
  EXPECT_EQ(readFile(file_), "[A]\r\np=1\r\nq=\"2\"\r\n\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(WritePrivateProfileSection("C", "w=4\0", file_.c_str()));
  EXPECT_EQ(read("C", "w"), "4");
  EXPECT_EQ(read("A", "q"), "2");
}

TEST_F(Profile, NamesWithoutFolderLiveInTheConfigFolderAndCaseVariantsAreFound) {
  plat_testing::ScopedEnv config("NORVALIS_CONFIG_HOME", dir_ / "config");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "Bare.ini"));
  EXPECT_EQ(readFile(dir_ / "config/Bare.ini"), "[S]\r\nk=v\r\n");
  char buf[8];
  GetPrivateProfileString("S", "k", "", buf, sizeof buf, "bare.INI");
  EXPECT_STREQ(buf, "v");

  ASSERT_TRUE(WritePrivateProfileString("S", "k", "w", (dir_ / "CONFIG\\BARE.ini").c_str()));
  EXPECT_EQ(readFile(dir_ / "config/Bare.ini"), "[S]\r\nk=w\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "config"), fs::directory_iterator()), 1);
}

constexpr std::string_view kMark = "\xEF\xBB\xBF";

// A file that begins with a UTF-8 byte-order mark, or ends its lines with CR alone, reads as the
// same file without the mark and with CR LF: its sections, keys and values are all there. After a
// mark the text is UTF-8; without one Windows-1252.
TEST_F(Profile, AByteOrderMarkIsReadPastAndCrAloneEndsALine) {
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"CR LF", "[A]\r\nk=v\r\n[B]\r\nGr\xF6\xDF" "e=5 \x80\r\n"},
      {"a mark", "\xEF\xBB\xBF[A]\r\nk=v\r\n[B]\r\nGröße=5 €\r\n"},
      {"CR alone", "[A]\rk=v\r[B]\rGr\xF6\xDF" "e=5 \x80\r"},
      {"a mark and CR alone", "\xEF\xBB\xBF[A]\rk=v\r\r[B]\rGröße=5 €"},
      {"LF, CR and CR LF mixed", "[A]\nk=v\r[B]\r\nGr\xF6\xDF" "e=5 \x80\n"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    writeFile(file_, f.bytes);
    EXPECT_EQ(ReadProfileSectionNames(file_.c_str()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(read("A", "k"), "v");
    EXPECT_EQ(read("B", "Größe"), "5 €");
    // A write keeps every other line and the mark, and ends each line with CR LF.
    ASSERT_TRUE(WritePrivateProfileString("A", "n", "1", file_.c_str()));
    EXPECT_EQ(read("B", "Größe"), "5 €");
    EXPECT_EQ(read("A", "n"), "1");
    std::string written = readFile(file_);
    EXPECT_EQ(written.starts_with(kMark), f.bytes.starts_with(kMark));
    if (written.starts_with(kMark)) written.erase(0, kMark.size());
    EXPECT_TRUE(written.starts_with("[A]\r\nk=v\r\nn=1\r\n")) << written;
  }
}

// A file saved as UTF-16 by an editor (either byte order, after its mark) reads as its text, and
// every kind of write keeps it UTF-16 whole: the lines it adds too, with the mark first.
TEST_F(Profile, AUtf16FileIsReadAndWrittenBackInUtf16Whole) {
  const std::string text = "; Größe \U0001F600\r\n[A]\r\nk=v\r\nOrt=Łódź\r\n[B]\r\nx=1\r\n";
  const struct {
    const char* what;
    std::function<bool(const char*)> write;
    std::string after;
  } writes[] = {
      {"a changed value", [](const char* f) { return WritePrivateProfileString("A", "k", "w€", f); },
       "; Größe \U0001F600\r\n[A]\r\nk=w€\r\nOrt=Łódź\r\n[B]\r\nx=1\r\n"},
      {"a new key", [](const char* f) { return WritePrivateProfileString("B", "y", "\xF0\x9F\x98\x80", f); },
       "; Größe \U0001F600\r\n[A]\r\nk=v\r\nOrt=Łódź\r\n[B]\r\nx=1\r\ny=\U0001F600\r\n"},
      {"a new section", [](const char* f) { return WritePrivateProfileString("C", "z", "2", f); },
       "; Größe \U0001F600\r\n[A]\r\nk=v\r\nOrt=Łódź\r\n[B]\r\nx=1\r\n\r\n[C]\r\nz=2\r\n"},
      {"a deleted key", [](const char* f) { return WritePrivateProfileString("A", "Ort", nullptr, f); },
       "; Größe \U0001F600\r\n[A]\r\nk=v\r\n[B]\r\nx=1\r\n"},
      {"a deleted section", [](const char* f) { return WritePrivateProfileString("A", nullptr, nullptr, f); },
       "; Größe \U0001F600\r\n[B]\r\nx=1\r\n"},
      {"a section's lines", [](const char* f) { return WritePrivateProfileSection("A", "q=Ł\0", f); },
       "; Größe \U0001F600\r\n[A]\r\nq=Ł\r\n[B]\r\nx=1\r\n"},
  };
  for (const bool big : {false, true}) {
    for (const auto& w : writes) {
      SCOPED_TRACE(std::string(big ? "big-endian, " : "little-endian, ") + w.what);
      writeFile(file_, utf16File(text, big));
      EXPECT_EQ(ReadProfileSectionNames(file_.c_str()), (std::vector<std::string>{"A", "B"}));
      EXPECT_EQ(read("A", "Ort"), "Łódź");
      EXPECT_EQ(read("B", "x"), "1");
      ASSERT_TRUE(w.write(file_.c_str()));
      EXPECT_EQ(readFile(file_), utf16File(w.after, big));
    }
  }
}

// A file whose mark says UTF-8 or UTF-16 but whose bytes are not of that form reads each line that
// is with its characters (never the whole file as Windows-1252), shows the bytes that are not as
// U+FFFD, and refuses every write: what was read would not give its bytes back.
TEST_F(Profile, AFileNotOfTheFormItsMarkSaysIsReadButNeverWritten) {
  const std::string lone = utf16File("[A]\r\nk=Ä\r\nbad=", false) + std::string("\x00\xD8", 2) + utf16File("\r\n", false).substr(2);
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"a UTF-8 mark before a byte that is no UTF-8", std::string(kMark) + "[A]\r\nk=Ä\r\nbad=\xFC\r\n"},
      {"a UTF-16 mark before a lone surrogate", lone},
      {"a UTF-16 mark before a lone last byte", utf16File("[A]\r\nk=Ä\r\nbad=", true) + "x"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    writeFile(file_, f.bytes);
    EXPECT_EQ(read("A", "k"), "Ä");
    EXPECT_EQ(read("A", "bad"), "\xEF\xBF\xBD");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "w", file_.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("B", "n", "1", file_.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", nullptr, file_.c_str()));
    EXPECT_FALSE(WritePrivateProfileSection("A", "q=1\0", file_.c_str()));
    EXPECT_EQ(readFile(file_), f.bytes);
  }
  // The same where the bytes stand in a comment, or past the last line.
  for (const auto& flaw : norvalis::testing::kFlawedForms) {
    SCOPED_TRACE(flaw.name);
    const std::string bytes = flaw.file("[A]\r\n; von Hand\r\nk=Ä\r\n", 2).bytes;
    writeFile(file_, bytes);
    EXPECT_EQ(read("A", "k"), "Ä");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "w", file_.c_str()));
    EXPECT_FALSE(WritePrivateProfileSection("B", "q=1\0", file_.c_str()));
    EXPECT_EQ(readFile(file_), bytes);
  }
}

// A file of UTF-32 (either order) was read as UTF-16 or as Windows-1252: every key read as its
// default, and a write gave true and rewrote the file's text and line ends. It is not read: every
// read gives its default, every write false, the file stays byte for byte, and the reason names
// the form.
TEST_F(Profile, AFileOfUtf32IsNotReadAndNeverWritten) {
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    SCOPED_TRACE(form.name);
    const std::string bytes = form.file("[A]\r\nk=1\r\n");
    writeFile(file_, bytes);
    EXPECT_EQ(read("A", "k", "-"), "-");
    EXPECT_EQ(GetPrivateProfileInt("A", "k", 7, file_.c_str()), 7u);
    EXPECT_TRUE(ReadProfileSectionNames(file_.c_str()).empty());
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", file_.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", nullptr, file_.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("A", nullptr, nullptr, file_.c_str()));
    EXPECT_FALSE(WritePrivateProfileSection("B", "q=1\0", file_.c_str()));
    EXPECT_EQ(readFile(file_), bytes);
    EXPECT_TRUE(ProfileReadRefusal(file_.c_str()).starts_with("Die Datei ist in UTF-32 gespeichert"))
        << ProfileReadRefusal(file_.c_str());
  }
  writeFile(file_, utf16File("[A]\r\nk=1\r\n"));
  EXPECT_EQ(ProfileReadRefusal(file_.c_str()), "");
  EXPECT_EQ(ProfileReadRefusal((dir_ / "fehlt.ini").c_str()), "");
}

// A file is written back in the form it was read in: after a mark in UTF-8, which holds every
// character (but no bytes that are no UTF-8); without one (or with a mark before bytes that are no
// UTF-8) in Windows-1252, which refuses a character it has no byte for and leaves the file byte for
// byte as it was.
TEST_F(Profile, AWriteKeepsTheFormTheFileWasReadIn) {
  const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź
  const struct {
    const char* what;
    std::string bytes;
    bool marked;  // the text read is UTF-8, and takes any character
  } files[] = {
      {"a mark", std::string(kMark) + "[A]\r\nGröße=5 €\r\n", true},
      {"a mark and nothing else", std::string(kMark), true},
      {"no mark", "[A]\r\nGr\xF6\xDF" "e=5 \x80\r\n", false},
      {"a mark before bytes that are no UTF-8", std::string(kMark) + "[A]\r\nGr\xF6\xDF" "e=5 \x80\r\n", false},
  };
  const struct {
    const char* what;
    std::function<bool(const char*)> write;
    std::string section, key, value;
    bool utf8;  // false: bytes that are no UTF-8, which no form holds
  } writes[] = {
      {"a value", [&](const char* f) { return WritePrivateProfileString("A", "Ort", lodz.c_str(), f); }, "A", "Ort", lodz, true},
      {"a key", [&](const char* f) { return WritePrivateProfileString("A", lodz.c_str(), "1", f); }, "A", lodz, "1", true},
      {"a section",
       [&](const char* f) { return WritePrivateProfileSection(lodz.c_str(), ("Ort=" + lodz + '\0').c_str(), f); },
       lodz, "Ort", lodz, true},
      {"a line of a section", [&](const char* f) { return WritePrivateProfileSection("S", ("x=" + lodz + '\0').c_str(), f); },
       "S", "x", lodz, true},
      {"an emoji", [&](const char* f) { return WritePrivateProfileString("A", "Ort", "\xF0\x9F\x98\x80", f); }, "A", "Ort",
       "\xF0\x9F\x98\x80", true},
      {"a byte that is no UTF-8", [&](const char* f) { return WritePrivateProfileString("A", "Ort", "\xE4", f); }, "A",
       "Ort", "", false},
  };
  for (const auto& f : files) {
    for (const auto& w : writes) {
      SCOPED_TRACE(std::string(f.what) + ", " + w.what);
      writeFile(file_, f.bytes);
      const bool taken = f.marked && w.utf8;
      EXPECT_EQ(w.write(file_.c_str()), taken);
      const std::string after = readFile(file_);
      if (!taken) {
        EXPECT_EQ(after, f.bytes);
        continue;
      }
      EXPECT_TRUE(after.starts_with(kMark));
      EXPECT_TRUE(isUtf8(after));
      EXPECT_EQ(read(w.section.c_str(), w.key.c_str(), "-"), w.value);
      if (f.bytes.size() > kMark.size()) {
        EXPECT_TRUE(after.starts_with(f.bytes)) << after;
        EXPECT_EQ(read("A", "Größe", "-"), "5 €");
      }
    }
  }
  // A marked file takes texts of Windows-1252 too, and keeps its mark; a deletion keeps it.
  writeFile(file_, std::string(kMark) + "[A]\r\nOrt=" + lodz + "\r\n");
  ASSERT_TRUE(WritePrivateProfileString("A", "Maß", "ü", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("A", "Ort", nullptr, file_.c_str()));
  EXPECT_EQ(readFile(file_), std::string(kMark) + "[A]\r\nMaß=ü\r\n");
}

// Reading a file needs memory in proportion to what it holds: empty lines cost nothing each, and a
// write keeps them all.
TEST_F(Profile, EmptyLinesCostNoMemoryEachAndAreKept) {
  const size_t lines = 2'000'000;
  std::string bytes = "[A]\r\nk=v\r\n";
  for (size_t i = 0; i < lines; ++i) bytes += "\r\n";
  bytes += "[B]\r\nx=1\r\n";
  writeFile(file_, bytes);
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  const long before = norvalis::testing::statusKb("VmRSS");
  EXPECT_EQ(read("B", "x"), "1");
  EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, 16 * 1024) << "kB taken at most, for a file of "
                                                                      << bytes.size() / 1024 << " kB";
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "w", file_.c_str()));
  bytes.replace(bytes.find("k=v"), 3, "k=w");
  EXPECT_EQ(readFile(file_), bytes);
}

// A file of UTF-16 is held as its UTF-8 text once it is converted: one key read costs the file and
// its text (half its size for ASCII), and one key written the text and the file it writes, at most
// about one and a half times the file's size each. A write that held the bytes read as well took
// two and a half times.
TEST_F(Profile, AKeyReadOrWrittenFromUtf16CostsMemoryInProportionToTheFile) {
  std::string text = "[S]\r\n";
  std::string last;
  for (int n = 10'000'000; text.size() < (16u << 20); ++n) {
    last = "k" + std::to_string(n);
    text += last + "=v\r\n";
  }
  std::string bytes = utf16File(text);
  text = {};
  writeFile(file_, bytes);
  const long fileKb = static_cast<long>(bytes.size() / 1024);
  bytes = {};
  const long bound = fileKb + fileKb / 2 + fileKb / 4 + 8 * 1024;
  // Memory freed before each step goes back to the system, so that the step's own shows.
  ::malloc_trim(0);
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  long before = norvalis::testing::statusKb("VmRSS");
  EXPECT_EQ(read("S", last.c_str()), "v");
  EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, bound)
      << "kB taken at most by a read, for a file of " << fileKb << " kB";
  ::malloc_trim(0);
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  before = norvalis::testing::statusKb("VmRSS");
  ASSERT_TRUE(WritePrivateProfileString("S", last.c_str(), "w", file_.c_str()));
  // The address sanitizer holds what is freed in its quarantine: the bytes given back once they are
  // converted stay resident there.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, bound)
      << "kB taken at most by a write, for a file of " << fileKb << " kB";
#endif
  EXPECT_EQ(read("S", last.c_str()), "w");
  EXPECT_TRUE(readFile(file_).starts_with(std::string("\xFF\xFE[\0S\0]\0", 8)));
}

// One key read holds the file once, and one key written the file and the file it writes: at
// most about once and twice the file's size, never a record per line.
TEST_F(Profile, AKeyReadOrWrittenCostsMemoryInProportionToTheFile) {
  std::string bytes = "[S]\r\n";
  std::string last;
  for (int n = 10'000'000; bytes.size() < (32u << 20); ++n) {
    last = "k" + std::to_string(n);
    bytes += last + "=v\r\n";
  }
  writeFile(file_, bytes);
  const long fileKb = static_cast<long>(bytes.size() / 1024);
  bytes = {};
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  long before = norvalis::testing::statusKb("VmRSS");
  EXPECT_EQ(read("S", last.c_str()), "v");
  EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, fileKb + fileKb / 4 + 8 * 1024)
      << "kB taken at most by a read, for a file of " << fileKb << " kB";
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  before = norvalis::testing::statusKb("VmRSS");
  ASSERT_TRUE(WritePrivateProfileString("S", last.c_str(), "w", file_.c_str()));
  EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, 2 * fileKb + fileKb / 4 + 8 * 1024)
      << "kB taken at most by a write, for a file of " << fileKb << " kB";
  EXPECT_EQ(read("S", last.c_str()), "w");
}

// The names of the sections, each once whatever its letter case, in the order they first appear.
TEST_F(Profile, SectionNamesComeOnceInTheOrderTheyFirstAppear) {
  writeFile(file_, "[b]\n[\xC4]\n[a]\n[B]\n[\xE4]\n[c]\n[A]\n");
  EXPECT_EQ(ReadProfileSectionNames(file_.c_str()), (std::vector<std::string>{"b", "Ä", "a", "c"}));
}

}  // namespace
