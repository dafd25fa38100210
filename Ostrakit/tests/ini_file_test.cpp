// The hierarchical ini file.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/sysinfo.h>
#include <unistd.h>

#include "Ostrakit/zkIniFile.h"
#include "norvalis/testing/memory.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

const char* kNested = "[A]\r\n{\r\na=1\r\n[B]\r\nb = 2 ; two\r\n}\r\n[C]\r\nc=3\r\n";

TEST(IniFile, ReadsNestedSectionsWithOrWithoutComments) {
  TempDir dir;
  writeBytes(dir / "n.ini", kNested);
  for (bool hide : {false, true}) {
    zkIniFile ini;
    ini.Load2(dir / "N.INI", hide);
    ASSERT_EQ(ini.Section().Count(), 2);
    zkIniSection& a = ini.Section().Item(1);
    EXPECT_EQ(a.Name, "A");
    EXPECT_TRUE(a.FoundInFile);
    EXPECT_EQ(a["a"].Value(), "1");
    ASSERT_EQ(a.Section().Count(), 1);
    EXPECT_EQ(a.Section()["b"]["B"].Value(), hide ? "2" : "2 ; two");
    EXPECT_EQ(ini["c"]["c"].Value(), "3");
    EXPECT_EQ(ini.Section().Item(2).Section().Count(), 0);
  }
}

TEST(IniFile, SavesTheExactNestedForm) {
  TempDir dir;
  writeBytes(dir / "n.ini", kNested);
  zkIniFile ini;
  ini.Load(dir / "n.ini");
  ini.Save(dir / "out.ini");
  EXPECT_EQ(readBytes(dir / "out.ini"),
            "[A]\r\n{\r\n\ta=1\r\n\r\n\t[B]\r\n\tb=2 ; two\r\n\r\n\r\n}\r\n\r\n[C]\r\nc=3\r\n\r\n\r\n");
  EXPECT_EQ(ini.FileName, dir / "out.ini");
}

TEST(IniFile, MergesNamesAndKeepsFirstPositions) {
  TempDir dir;
  writeBytes(dir / "m.ini",
             "top=1\n[a]\nk=1\nx\n \t \n[b]\nz=0\n[A]\nK=2\n; note\n");
  zkIniFile ini;
  ini.Load(dir / "m.ini");
  EXPECT_EQ(ini.Parameter()["top"].Value(), "1");
  ASSERT_EQ(ini.Section().Count(), 2);
  zkIniSection& a = ini["A"];
  EXPECT_EQ(a.Name, "a");
  ASSERT_EQ(a.Parameter().Count(), 3);
  EXPECT_EQ(a.Parameter().Item(1).Name, "k");
  EXPECT_EQ(a["k"].Value(), "2");
  EXPECT_EQ(a.Parameter().Item(2).Name, "x");
  EXPECT_EQ(a.Parameter().Item(3).Name, "; note");
  ini.Save(dir / "m2.ini");
  EXPECT_EQ(readBytes(dir / "m2.ini"),
            "top=1\r\n\r\n[a]\r\nk=2\r\nx=\r\n; note=\r\n\r\n\r\n[b]\r\nz=0\r\n\r\n\r\n");
}

TEST(IniFile, LookupsAddWhatIsMissing) {
  zkIniFile ini;
  EXPECT_EQ(ini["New"]["Key"].Value("default"), "default");
  EXPECT_TRUE(ini.Section().Exists("new"));
  EXPECT_FALSE(ini["New"].FoundInFile);
  EXPECT_FALSE(ini["New"]["Key"].FoundInFile);
  EXPECT_EQ(errorOf([&] { ini.Section().Item(2); }).number(), 9);
  ini.Section().Remove("NEW");
  EXPECT_EQ(ini.Section().Count(), 0);
  EXPECT_EQ(errorOf([&] { ini.Section().Remove("New"); }).number(), 5);
}

TEST(IniFile, AutoLoadReadsOnFirstUse) {
  TempDir dir;
  writeBytes(dir / "auto.ini", kNested);
  zkIniFile ini;
  ini.FileName = dir / "auto.ini";
  ini.AutoLoad = true;
  EXPECT_EQ(ini["C"]["c"].Value(), "3");
  ini.FileName = dir / "missing.ini";
  EXPECT_EQ(ini.Section().Count(), 2);  // loaded once, not again
  zkIniFile other;
  EXPECT_EQ(errorOf([&] { other.Load(dir / "missing.ini"); }).number(), 53);
}

TEST(IniFile, SetFormsTakeACollectionOver) {
  TempDir dir;
  writeBytes(dir / "auto.ini", kNested);
  auto sections = std::make_unique<zkIniSections>();
  sections->Add("Eigen")["k"].SetValue("v");
  zkIniFile ini;
  ini.FileName = dir / "auto.ini";
  ini.AutoLoad = true;
  ini.Section(std::move(sections));  // the file is loaded first, then replaced
  ini.FileName = dir / "missing.ini";
  EXPECT_EQ(ini.Section().Count(), 1);
  EXPECT_EQ(ini["Eigen"]["k"].Value(), "v");
  ini.Root().Section(nullptr);
  EXPECT_EQ(ini.Section().Count(), 0);
  ini["S"].Parameter(nullptr);  // made again, empty, on first use
  EXPECT_EQ(ini["S"].Parameter().Count(), 0);
  EXPECT_EQ(ini["S"]["x"].Value("d"), "d");
}

TEST(IniFile, ValuesEndingInBracesSurviveSaveAndLoad) {
  TempDir dir;
  zkIniFile ini;
  ini["A"]["id"].SetValue("{6CDF9090-DB73-11d2-9970-E08431000000}");
  ini["A"]["open"].SetValue("x {");
  ini["A"].Section()["Inner"]["k"].SetValue("}");
  ini["B"]["after"].SetValue("1");
  ini.Save(dir / "b.ini");
  zkIniFile back;
  back.Load(dir / "b.ini");
  EXPECT_EQ(back["A"]["id"].Value(), "{6CDF9090-DB73-11d2-9970-E08431000000}");
  EXPECT_EQ(back["A"]["open"].Value(), "x {");
  EXPECT_EQ(back["A"].Section()["Inner"]["k"].Value(), "}");
  EXPECT_EQ(back.Section().Count(), 2);
  EXPECT_EQ(back["B"]["after"].Value(), "1");
  EXPECT_EQ(back["A"].Section().Count(), 1);
}

// Each block is read, written and freed one level deeper on the stack: a file of a hundred
// thousand opening blocks would end the program. The deepest tree allowed still saves and loads.
TEST(IniFile, BlocksNestedBeyondTheLimitAreRefused) {
  TempDir dir;
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "[a]{\n";
  writeBytes(dir / "deep.ini", deep);
  zkIniFile ini;
  EXPECT_EQ(errorOf([&] { ini.Load(dir / "deep.ini"); }).number(), 28);

  std::string deepest;
  for (int i = 1; i < zkIniFile::kMaxDepth; ++i) deepest += "[a]{\n";
  writeBytes(dir / "deepest.ini", deepest + "k=v\n");
  zkIniFile allowed;
  allowed.Load(dir / "deepest.ini");
  allowed.Save(dir / "saved.ini");
  zkIniFile back;
  back.Load(dir / "saved.ini");
  zkIniSection* s = &back["a"];
  for (int i = 2; i < zkIniFile::kMaxDepth; ++i) s = &s->Section()["a"];
  EXPECT_EQ((*s)["k"].Value(), "v");
}

// A file that begins with a UTF-8 byte-order mark, or ends its lines with CR alone, reads as the
// same file without the mark and with CR LF. After a mark the text is UTF-8, without one
// Windows-1252.
TEST(IniFile, AByteOrderMarkIsReadPastAndCrAloneEndsALine) {
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"a mark", "\xEF\xBB\xBF[A]\r\n{\r\na=1\r\n}\r\n[Größe]\r\nMaß=5 €\r\n"},
      {"CR alone", "[A]\r{\ra=1\r}\r[Gr\xF6\xDF" "e]\rMa\xDF=5 \x80\r"},
      {"a mark and CR alone", "\xEF\xBB\xBF[A]\r{\ra=1\r}\r[Größe]\rMaß=5 €"},
      {"UTF-16", norvalis::testing::utf16File("[A]\r\n{\r\na=1\r\n}\r\n[Größe]\r\nMaß=5 €\r\n")},
      {"big-endian UTF-16", norvalis::testing::utf16File("[A]\r\n{\r\na=1\r\n}\r\n[Größe]\r\nMaß=5 €\r\n", true)},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    TempDir dir;
    writeBytes(dir / "m.ini", f.bytes);
    zkIniFile ini;
    ini.Load(dir / "m.ini");
    ASSERT_EQ(ini.Section().Count(), 2);
    EXPECT_EQ(ini.Section().Item(1).Name, "A");
    EXPECT_EQ(ini["A"]["a"].Value(), "1");
    EXPECT_EQ(ini["Größe"]["Maß"].Value(), "5 €");
  }
}

// A file read as UTF-16 (either order) or as UTF-8 after its mark is written back whole in that
// form with its mark, also under a new name, and holds a character Windows-1252 lacks; a file read
// as Windows-1252 is written as before and refuses that character naming its line.
TEST(IniFile, AFileIsWrittenBackInTheFormItWasReadIn) {
  const std::string text = "[A]\r\na=1\r\n[Größe]\r\nMaß=5 €\r\n";
  const std::string saved = "[A]\r\na=1\r\n\r\n\r\n[Größe]\r\nMaß=Łódź\r\n\r\n\r\n";
  for (const auto& form : norvalis::testing::kMarkedForms) {
    SCOPED_TRACE(form.name);
    const std::string savedBytes = form.file(saved);
    TempDir dir;
    writeBytes(dir / "m.ini", form.file(text));
    zkIniFile ini;
    ini.Load(dir / "m.ini");
    ini["Größe"]["Maß"].SetValue("Łódź");
    ini.Save();
    EXPECT_EQ(readBytes(dir / "m.ini"), savedBytes);
    ini.Save(dir / "other.ini");
    EXPECT_EQ(readBytes(dir / "other.ini"), savedBytes);
    zkIniFile back;
    back.Load(dir / "m.ini");
    EXPECT_EQ(back["Größe"]["Maß"].Value(), "Łódź");
  }

  TempDir dir;
  const std::string cp1252 = "[A]\r\na=1\r\n[Gr\xF6\xDF" "e]\r\nMa\xDF=5 \x80\r\n";
  writeBytes(dir / "w.ini", cp1252);
  zkIniFile ini;
  ini.Load(dir / "w.ini");
  ini["Größe"]["Maß"].SetValue("Łódź");
  const plat::AutomationError e = errorOf([&] { ini.Save(); });
  EXPECT_EQ(e.number(), 5);
  EXPECT_NE(e.description().find("\"Maß=Łódź\""), std::string::npos) << e.description();
  EXPECT_EQ(readBytes(dir / "w.ini"), cp1252);
  ini["Größe"]["Maß"].SetValue("7 €");
  ini.Save();
  EXPECT_EQ(readBytes(dir / "w.ini"), "[A]\r\na=1\r\n\r\n\r\n[Gr\xF6\xDF" "e]\r\nMa\xDF=7 \x80\r\n\r\n\r\n");
}

// A file whose mark says UTF-8 before bytes that are not reads each line that is UTF-8 as it stands
// (not the whole file as Windows-1252), and the bytes that are not as U+FFFD.
TEST(IniFile, AFileWhoseMarkSaysUtf8BeforeOtherBytesIsReadLineByLine) {
  TempDir dir;
  writeBytes(dir / "m.ini", "\xEF\xBB\xBF[Größe]\r\nMaß=5 €\r\nalt=\xE4\r\n");
  zkIniFile ini;
  ini.Load(dir / "m.ini");
  EXPECT_EQ(ini["Größe"]["Maß"].Value(), "5 €");
  EXPECT_EQ(ini["Größe"]["alt"].Value(), "\xEF\xBF\xBD");
}

// A file whose bytes are not of the form its mark says at one place (a comment, a value) was saved
// in Windows-1252 without its mark where the place was a comment the read hid, and refused as a
// text "(Windows-1252)" could not hold where it was read. Every save of what was read from it, under
// its own name or another, is refused naming the line and the form, and the file stays byte for byte.
TEST(IniFile, AFileNotOfTheFormItsMarkSaysIsNeverSavedAndTheRefusalNamesTheLineAndTheForm) {
  const std::string text = "[A]\r\n; von Hand\r\na=1\r\n";
  for (const auto& flaw : norvalis::testing::kFlawedForms) {
    for (const size_t line : {2, 3}) {
      for (const bool hide : {true, false}) {
        SCOPED_TRACE(std::string(flaw.name) + " in line " + std::to_string(line) + (hide ? ", comments hidden" : ""));
        const norvalis::testing::FlawedFile file = flaw.file(text, line);
        TempDir dir;
        writeBytes(dir / "m.ini", file.bytes);
        zkIniFile ini;
        ini.Load2(dir / "m.ini", hide);
        ini["A"]["b"].SetValue("Łódź");
        for (const std::string name : {"m.ini", "neu.ini"}) {
          const plat::AutomationError e = errorOf([&] { ini.Save(dir / name); });
          EXPECT_EQ(e.number(), 5) << name;
          EXPECT_TRUE(e.description().starts_with("Zeile " + std::to_string(file.line) + " ist kein gültiges " +
                                                  flaw.form + ", obwohl die Datei mit der Markierung für " + flaw.form))
              << e.description();
        }
        EXPECT_EQ(readBytes(dir / "m.ini"), file.bytes);
        EXPECT_FALSE(std::filesystem::exists(dir / "neu.ini"));
      }
    }
  }
}

// A file of UTF-32 (either order) was read as UTF-16, every key and section missing: it is refused
// at the read with error 75 naming the file and the form, and the tree stays as it was.
TEST(IniFile, AFileOfUtf32IsRefusedAtTheReadNamingItsForm) {
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    SCOPED_TRACE(form.name);
    TempDir dir;
    writeBytes(dir / "m.ini", form.file("[A]\r\na=1\r\n"));
    zkIniFile ini;
    ini["B"]["b"].SetValue("2");
    const plat::AutomationError e = errorOf([&] { ini.Load(dir / "m.ini"); });
    EXPECT_EQ(e.number(), 75);
    EXPECT_NE(e.description().find("\"" + dir / "m.ini" + "\": Die Datei ist in UTF-32 gespeichert"), std::string::npos)
        << e.description();
    EXPECT_EQ(ini.Section().Count(), 1);
    EXPECT_FALSE(ini.Section().Exists("A"));
  }
}

// The file is held once while it is read: empty lines cost nothing each.
TEST(IniFile, EmptyLinesCostNoMemoryEach) {
  TempDir dir;
  std::string bytes = "[A]\r\n";
  for (int i = 0; i < 2'000'000; ++i) bytes += "\r\n";
  writeBytes(dir / "empty.ini", bytes + "k=v\r\n");
  bytes = {};
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  const long before = norvalis::testing::statusKb("VmRSS");
  zkIniFile ini;
  ini.Load(dir / "empty.ini");
  EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, 16 * 1024) << "kB taken at most";
  EXPECT_EQ(ini["A"]["k"].Value(), "v");
}

// A file larger than the machine's memory and swap is refused with its name and "zu groß" before
// it is read (the file is sparse: it takes no room on the disk).
TEST(IniFile, AFileThatCannotBeHeldIsRefusedWithItsName) {
  TempDir dir;
  const std::string path = dir / "huge.ini";
  struct sysinfo info {};
  ASSERT_EQ(::sysinfo(&info), 0);
  const off_t size = static_cast<off_t>((info.totalram + info.totalswap) * info.mem_unit) + (off_t{1} << 30);
  {
    writeBytes(path, "[A]\r\n");
    ASSERT_EQ(::truncate(path.c_str(), size), 0) << "a sparse file of " << size << " bytes";
  }
  zkIniFile ini;
  const plat::AutomationError e = errorOf([&] { ini.Load(path); });
  EXPECT_NE(e.description().find("zu groß"), std::string::npos) << e.description();
  EXPECT_NE(e.description().find(path), std::string::npos) << e.description();
}

}  // namespace
