// The NIF text file.
#include <gtest/gtest.h>

#include <filesystem>

#include "Ostrakit/zkFile_Nif.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

TEST(Nif, SavesTheTwelveLineForm) {
  TempDir dir;
  zkFile_Nif nif;
  nif.SetSize(2, 2);
  nif.Name(1, "A");
  nif.Value(1, 1, 1);
  nif.Value(1, 2, 2.5);
  nif.Name(2, "B");
  nif.Value(2, 1, -0.5);
  nif.Value(2, 2, 3);
  nif.Description = "test";
  std::string file = dir / "t.nif";
  ASSERT_TRUE(nif.Save(file));
  EXPECT_EQ(readBytes(file), "2,2\r\n3,-.5\r\ntest\r\nASCII\r\n\r\n0\r\nA\r\n1\r\n2.5\r\nB\r\n-.5\r\n3\r\n");
  EXPECT_EQ(nif.FileName, file);
}

TEST(Nif, WritesNumbersWithAPointAndWithoutLeadingZero) {
  TempDir dir;
  zkFile_Nif nif;
  nif.SetSize(1, 4);
  const double values[] = {0.25, 1e20, 1.5e-7, 1.0 / 3};
  for (int j = 0; j < 4; ++j) nif.Value(1, j + 1, values[j]);
  nif.FileName = dir / "n.nif";
  ASSERT_TRUE(nif.Save());
  EXPECT_NE(readBytes(nif.FileName).find("\r\n.25\r\n1E+20\r\n1.5E-07\r\n.3333333333333333\r\n"),
            std::string::npos);
}

TEST(Nif, LoadsLooseNumberFormsAndSkipsExtraHeaderLines) {
  TempDir dir;
  writeBytes(dir / "l.nif",
             "4, 3\n9,0\nBeschreibung mit Umlaut \xE4\nASCII\n\n2\nskip 1\nskip 2\n"
             "x\n0.500000\n2,75\n 1 , 5 \nabc\ny\n1\n2\n3\n4\nz\n-1E2\n0\n0\n0\nextra\n");
  zkFile_Nif nif;
  std::string name = dir / "l.nif";
  ASSERT_TRUE(nif.Load(name));
  EXPECT_EQ(nif.n(), 4);
  EXPECT_EQ(nif.m(), 3);
  EXPECT_EQ(nif.Description, "Beschreibung mit Umlaut ä");
  EXPECT_EQ(nif.Name(1), "x");
  EXPECT_EQ(nif.Value(1, 1), 0.5);
  EXPECT_EQ(nif.Value(1, 2), 2.75);
  EXPECT_EQ(nif.Value(1, 3), 1.5);
  EXPECT_EQ(nif.Value(1, 4), 0);
  EXPECT_EQ(nif.Value(3, 1), -100);
  EXPECT_EQ(errorOf([&] { nif.Value(4, 1); }).number(), 9);
}

// A NIF file an editor saved after a mark (UTF-8, UTF-16 of either order) reads as the same file
// in Windows-1252.
TEST(Nif, AFileSavedAsUtf8OrUtf16ReadsAsTheSameFile) {
  const std::string text = "2,1\r\n3,-.5\r\nGröße €\r\nASCII\r\n\r\n0\r\nÄpfel\r\n1\r\n2,5\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"Windows-1252", "2,1\r\n3,-.5\r\nGr\xF6\xDF" "e \x80\r\nASCII\r\n\r\n0\r\n\xC4pfel\r\n1\r\n2,5\r\n"},
      {"UTF-8 after its mark", "\xEF\xBB\xBF" + text},
      {"UTF-16", norvalis::testing::utf16File(text)},
      {"big-endian UTF-16", norvalis::testing::utf16File(text, true)},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    TempDir dir;
    writeBytes(dir / "u.nif", f.bytes);
    zkFile_Nif nif;
    std::string name = dir / "u.nif";
    ASSERT_TRUE(nif.Load(name));
    EXPECT_EQ(nif.Description, "Größe €");
    EXPECT_EQ(nif.Name(1), "Äpfel");
    EXPECT_EQ(nif.Value(1, 1), 1);
    EXPECT_EQ(nif.Value(1, 2), 2.5);
  }
}

// A file loaded from UTF-16 (either order) or UTF-8 after its mark is saved whole in that form with
// its mark, also under another name, and keeps a name Windows-1252 lacks; one loaded from
// Windows-1252 refuses that name, leaving the file as it was, and is saved as before.
TEST(Nif, AFileIsSavedInTheFormItWasLoadedFrom) {
  const std::string text = "2,1\r\n3,-.5\r\nGröße €\r\nASCII\r\n\r\n0\r\nÄpfel\r\n1\r\n2,5\r\n";
  const std::string saved = "2,1\r\n2.5,1\r\nGröße €\r\nASCII\r\n\r\n0\r\nŁódź\r\n1\r\n2.5\r\n";
  for (const auto& form : norvalis::testing::kMarkedForms) {
    SCOPED_TRACE(form.name);
    const std::string savedBytes = form.file(saved);
    TempDir dir;
    writeBytes(dir / "u.nif", form.file(text));
    zkFile_Nif nif;
    std::string name = dir / "u.nif";
    ASSERT_TRUE(nif.Load(name));
    nif.Name(1, "Łódź");
    ASSERT_TRUE(nif.Save());
    EXPECT_EQ(readBytes(name), savedBytes);
    std::string other = dir / "other.nif";
    ASSERT_TRUE(nif.Save(other));
    EXPECT_EQ(readBytes(other), savedBytes);
  }

  TempDir dir;
  const std::string cp1252 = "2,1\r\n3,-.5\r\nGr\xF6\xDF" "e \x80\r\nASCII\r\n\r\n0\r\n\xC4pfel\r\n1\r\n2,5\r\n";
  writeBytes(dir / "w.nif", cp1252);
  zkFile_Nif nif;
  std::string name = dir / "w.nif";
  ASSERT_TRUE(nif.Load(name));
  nif.Name(1, "Łódź");
  const plat::AutomationError e = errorOf([&] { nif.Save(); });
  EXPECT_EQ(e.number(), 5);
  EXPECT_EQ(e.description(), "Das Zeichen \"Ł\" in \"Łódź\" kann in Windows-1252 nicht geschrieben werden.");
  EXPECT_EQ(readBytes(name), cp1252);
  nif.Name(1, "Äpfel");
  ASSERT_TRUE(nif.Save());
  EXPECT_EQ(readBytes(name), "2,1\r\n2.5,1\r\nGr\xF6\xDF" "e \x80\r\nASCII\r\n\r\n0\r\n\xC4pfel\r\n1\r\n2.5\r\n");
}

// A file whose bytes are not of the form its mark says at one place (a header line the reader
// passes over, an object's name) was saved in Windows-1252 without its mark, or refused as a name
// "(Windows-1252)" could not hold. Every save of what was loaded from it, under its own name or
// another, is refused naming the line and the form, and the file stays byte for byte.
TEST(Nif, AFileNotOfTheFormItsMarkSaysIsNeverSavedAndTheRefusalNamesTheLineAndTheForm) {
  const std::string text = "2,1\r\n3,-.5\r\nGröße\r\nASCII\r\n\r\n0\r\nÄpfel\r\n1\r\n2,5\r\n";
  for (const auto& flaw : norvalis::testing::kFlawedForms) {
    for (const size_t line : {4, 7}) {
      SCOPED_TRACE(std::string(flaw.name) + " in line " + std::to_string(line));
      const norvalis::testing::FlawedFile file = flaw.file(text, line);
      TempDir dir;
      std::string name = dir / "u.nif";
      writeBytes(name, file.bytes);
      zkFile_Nif nif;
      ASSERT_TRUE(nif.Load(name));
      nif.Value(1, 1, 7);
      for (std::string target : {name, dir / "other.nif"}) {
        const plat::AutomationError e = errorOf([&] { nif.Save(target); });
        EXPECT_EQ(e.number(), 5);
        EXPECT_TRUE(e.description().starts_with("Zeile " + std::to_string(file.line) + " ist kein gültiges " +
                                                flaw.form + ", obwohl die Datei mit der Markierung für " + flaw.form))
            << e.description();
      }
      EXPECT_EQ(readBytes(name), file.bytes);
      EXPECT_FALSE(std::filesystem::exists(dir / "other.nif"));
    }
  }
}

// A file of UTF-32 (either order) was read as UTF-16 and refused as no NIF file: it is refused
// naming its form, and the object keeps its table.
TEST(Nif, AFileOfUtf32IsRefusedNamingItsForm) {
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    SCOPED_TRACE(form.name);
    TempDir dir;
    std::string name = dir / "u.nif";
    writeBytes(name, form.file("1,1\r\n1,1\r\nd\r\nASCII\r\n\r\n0\r\nA\r\n1\r\n"));
    zkFile_Nif nif;
    nif.SetSize(1, 1);
    nif.Value(1, 1, 42);
    const plat::AutomationError e = errorOf([&] { nif.Load(name); });
    EXPECT_EQ(e.number(), zkFile_Nif::kFormatError);
    EXPECT_TRUE(e.description().starts_with("Fehler beim einlesen. Die Datei ist in UTF-32 gespeichert"))
        << e.description();
    EXPECT_EQ(nif.Value(1, 1), 42);
  }
}

TEST(Nif, LoadRefusesMissingFilesAndBrokenFormats) {
  TempDir dir;
  zkFile_Nif nif;
  nif.SetSize(1, 1);
  nif.Value(1, 1, 42);
  std::string missing = dir / "none.nif";
  EXPECT_FALSE(nif.Load(missing));
  EXPECT_EQ(nif.Value(1, 1), 42);

  const char* broken[] = {
      "2 2\n\n\nASCII\n\n0\n",                         // no comma in line 1
      "2,x\n\n\nASCII\n\n0\n",                         // not a number
      "1,1\n\n\nASCII\n\nnull\nA\n1\n",                // line 6 not a number
      "2,1\n1,1\nd\nASCII\n\n0\nA\n1\n",               // ends one value early
      "1,1\n\n\nASCII\n\n0\nA\n1e400\n",               // a value beyond the double range
      "1,1\n\n\nASCII\n\n0\nA\n-2,5E+999\n",           // the same below it
  };
  for (const char* content : broken) {
    writeBytes(dir / "b.nif", content);
    nif.FileName = dir / "b.nif";
    auto e = errorOf([&] { nif.Load(); });
    EXPECT_EQ(e.number(), plat::vbObjectError + 1) << content;
    EXPECT_EQ(e.source(), "Nif-File");
    EXPECT_EQ(e.description(), "Fehler beim einlesen. Datei entspricht nicht dem NIF-Format.");
  }
}

TEST(Nif, AFileEndingEarlyLeavesTheTableTheObjectHeld) {
  TempDir dir;
  zkFile_Nif nif;
  nif.SetSize(1, 2);
  nif.Description = "alt";
  nif.Name(1, "X");
  nif.Value(1, 1, 7);
  nif.Value(1, 2, 8);
  nif.FileName = dir / "kurz.nif";
  // Two values per object announced, the file ends after the first.
  writeBytes(nif.FileName, "2,2\n1,1\nneu\nASCII\n\n0\nA\n1,5\n");
  EXPECT_EQ(errorOf([&] { nif.Load(); }).number(), plat::vbObjectError + 1);
  EXPECT_EQ(std::tuple(nif.m(), nif.n(), nif.Description), std::tuple(1, 2, std::string("alt")));
  EXPECT_EQ(nif.Name(1), "X");
  EXPECT_EQ(std::pair(nif.Value(1, 1), nif.Value(1, 2)), std::pair(7.0, 8.0));

  // A header claiming more than the file could hold changes nothing.
  writeBytes(nif.FileName, "2000000,2000000\n1,1\nriesig\nASCII\n\n0\nA\n1\n");
  EXPECT_EQ(errorOf([&] { nif.Load(); }).number(), plat::vbObjectError + 1);
  EXPECT_EQ(std::tuple(nif.m(), nif.n(), nif.Description), std::tuple(1, 2, std::string("alt")));
  EXPECT_EQ(nif.Value(1, 1), 7);
}

TEST(Nif, SaveNeedsANameAndKeepsTheOldFileOnFailure) {
  TempDir dir;
  zkFile_Nif nif;
  EXPECT_FALSE(nif.Save());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  nif.SetSize(2, 2);
  nif.FileName = dir / "keep.nif";
  ASSERT_TRUE(nif.Save());
  const std::string before = readBytes(nif.FileName);
  nif.SetValues(zkArray::of<double>({{1, 1}, {1, 1}}));  // smaller than m x n
  const auto e = errorOf([&] { nif.Save(); });
  EXPECT_EQ(e.number(), 9);
  EXPECT_EQ(e.source(), "");  // passed on without a source
  EXPECT_EQ(readBytes(nif.FileName), before);
}

}  // namespace
