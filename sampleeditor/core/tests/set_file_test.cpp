#include "sampleeditor/set_file.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/automation_error.h"
#include "platform/profile.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;

TEST(SetFileReader, FollowsTheProfileRulesOfTheFormat) {
  TempDir dir;
  writeFile(dir / "s.zks",
            "[common]\r\n  Items  =  4  \r\nempty=\r\nbad=4x\r\n[COMMON]\r\nROIs=9\r\n"
            "[ROI1]\r\nName=Ecke\r\n  [Other]\r\nX=5\r\n");
  const SampleSetReader in(dir / "s.zks");
  EXPECT_EQ(in.Number("Common", "ITEMS", 0), 4);
  EXPECT_EQ(in.Number("Common", "ROIs", 1), 1);   // only the first section of a name counts
  EXPECT_EQ(in.Number("Common", "empty", 7), 7);  // an empty value reads as missing
  EXPECT_EQ(in.Text("ROI1", "Name"), "Ecke");
  EXPECT_EQ(in.Text("ROI1", "X", "0"), "0");  // an indented header ends the section...
  EXPECT_EQ(in.Text("Other", "X", "-"), "-");  // ...but starts none
  EXPECT_EQ(errorOf([&] { in.Number("Common", "bad", 0); }).number(), 13);

  const SampleSetReader none(dir / "none.zks");
  EXPECT_EQ(none.Text("Class1", "Name", "Klasse1"), "Klasse1");
}

// A set file an editor saved as UTF-8 or UTF-16 (either byte order) after its mark reads as the
// same set; one whose mark says UTF-8 before bytes that are not reads its other lines as they
// stand and the bytes that are not as U+FFFD (which a save refuses), never as Windows-1252.
TEST(SetFileReader, ReadsEveryFormAnEditorSavesIn) {
  const std::string text = "[Common]\r\nItems=2\r\n[Class1]\r\nName=Äpfel €\r\n[ROI1]\r\nName=Größe\r\n";
  const struct {
    const char* form;
    std::string bytes;
    const char* region;
  } files[] = {
      {"Windows-1252", "[Common]\r\nItems=2\r\n[Class1]\r\nName=\xC4pfel \x80\r\n[ROI1]\r\nName=Gr\xF6\xDF" "e\r\n", "Größe"},
      {"UTF-8", "\xEF\xBB\xBF" + text, "Größe"},
      {"UTF-16", norvalis::testing::utf16File(text), "Größe"},
      {"big-endian UTF-16", norvalis::testing::utf16File(text, true), "Größe"},
      {"a UTF-8 mark before a byte that is no UTF-8",
       "\xEF\xBB\xBF[Common]\r\nItems=2\r\n[Class1]\r\nName=Äpfel €\r\n[ROI1]\r\nName=Gr\xF6\xDF" "e\r\n",
       "Gr\xEF\xBF\xBD\xEF\xBF\xBD" "e"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.form);
    TempDir dir;
    writeFile(dir / "s.zks", f.bytes);
    const SampleSetReader in(dir / "s.zks");
    EXPECT_EQ(in.Number("Common", "Items", 0), 2);
    EXPECT_EQ(in.FreeText("Class1", "Name", "-"), "Äpfel €");
    EXPECT_EQ(in.FreeText("ROI1", "Name", "-"), f.region);
  }
}

TEST(SetFileReader, WholeNumbersOnly) {
  struct Case {
    const char* text;
    int32_t value;  // 0 with error
    int32_t error;
  };
  for (const Case& c : {Case{"12", 12, 0}, Case{" -1\t", -1, 0}, Case{"+3", 3, 0}, Case{"1.5", 0, 13},
                        Case{"", 0, 13}, Case{"-", 0, 13}, Case{"2147483648", 0, 6}}) {
    if (c.error == 0)
      EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
    else
      EXPECT_EQ(errorOf([&] { ParseWholeNumber(c.text); }).number(), c.error) << c.text;
  }
}

// The whole-file writer must leave exactly what the same keys written one by one through the
// profile writer leave, so that every reader of the format reads our files as theirs.
TEST(SetFileWriter, WritesWhatKeyByKeyProfileWritesWould) {
  TempDir dir;
  const std::vector<std::array<std::string, 3>> keys = {
      {"Common", "Classes", "1"},       {"Common", "Items", "2"},   {"Class1", "Name", "Größe"},
      {"Class1", "Description", ""},    {"ROI0", "1", "1"},         {"ROI0", "2", "0"},
      {"Items", "1", ".\\Picture\\a.bmp"}, {"Items", "2", "..\\b.bmp"}};
  SampleSetWriter out;
  std::string section;
  for (const auto& [s, k, v] : keys) {
    ASSERT_TRUE(plat::WritePrivateProfileString(s.c_str(), k.c_str(), v.c_str(), (dir / "p.zks").c_str()));
    if (s != section) out.Section(section = s);
    out.Key(k, v);
  }
  out.Section("Empty");
  EXPECT_EQ(out.Bytes(), readFile(dir / "p.zks"));
  out.Save(dir / "new/folder/w.zks");
  EXPECT_EQ(readFile(dir / "new/folder/w.zks"), out.Bytes());
}

// A CR LF is stored as "|n", a "|" before "n" or "|" as "||", and every other character as it is,
// so that a file of any writer before reads as it did: the "|r" and "|l" of a lone CR and LF made
// "Ampel|rot" read as "Ampel", CR, "ot" and "Foto|links" as "Foto", LF, "inks".
TEST(SetFileWriter, NamesAndDescriptionsAreStoredWithCrLfAsBarNAndReadAsFilesWrittenBefore) {
  TempDir dir;
  const struct {
    std::string text;
    std::string stored;
  } written[] = {
      {"erste Zeile\r\nzweite", "erste Zeile|nzweite"},
      {"Ampel|rot", "Ampel|rot"},
      {"Foto|links", "Foto|links"},
      {"|", "|"},
      {"x|y", "x|y"},
      {"Ende|", "Ende|"},
      {"|r|l|t", "|r|l|t"},
      {"\r\n\r\n", "|n|n"},
      {"a|nb", "a||nb"},
      {"||", "|||"},
      {"|\r\n|n", "|||n||n"},
  };
  for (const auto& c : written) {
    SampleSetWriter out;
    out.Section("Class1");
    out.FreeText("Name", c.text);
    out.Save(dir / "s.zks");
    EXPECT_EQ(readFile(dir / "s.zks"), "[Class1]\r\nName=" + c.stored + "\r\n") << c.text;
    EXPECT_EQ(SampleSetReader(dir / "s.zks").FreeText("Class1", "Name"), c.text) << c.stored;
  }
  // Stored forms that writers before wrote: "||" for a "|" before "n", "|" or a break.
  const struct {
    std::string stored;
    std::string text;
  } read[] = {
      {"a||nb", "a|nb"}, {"|||", "||"}, {"|||n||n", "|\r\n|n"}, {"a|rb|l", "a|rb|l"}, {"a|nb|c", "a\r\nb|c"},
  };
  for (const auto& c : read) {
    writeFile(dir / "alt.zks", "[Class1]\r\nName=" + c.stored + "\r\n");
    EXPECT_EQ(SampleSetReader(dir / "alt.zks").FreeText("Class1", "Name"), c.text) << c.stored;
  }
}

// A text the stored form cannot give back to the editor's reader, one with a lone CR or LF or a
// blank at an end, is refused with error 5 naming the key, and nothing is added. What that reader
// keeps and another reads apart (quotes, which the processors take off; a tab at an end, which
// they and the model trim) is written as it stands, and the fault names it for those readers.
TEST(SetFileWriter, ATextTheStoredFormCannotGiveBackIsRefused) {
  const struct {
    std::string text;
    ValueFault fault;  // for every reader
    bool written;      // by the editor's writer, for its reader
  } cases[] = {
      {"oben\runten", ValueFault::LoneBreak, false}, {"oben\nunten", ValueFault::LoneBreak, false},
      {"\n\r", ValueFault::LoneBreak, false},       {"a\r\n\r", ValueFault::LoneBreak, false},
      {"|\n", ValueFault::LoneBreak, false},         {"a\rb|n", ValueFault::LoneBreak, false},
      {" vorn", ValueFault::EndBlank, false},        {"a|nb", ValueFault::None, true},
      {"|\r\n", ValueFault::None, true},             {"Ampel|rot", ValueFault::None, true},
      {"a\r\nb", ValueFault::None, true},
      {"\"zitiert\"", ValueFault::Quotes, true},     {"'a'", ValueFault::Quotes, true},
      {"\"\"", ValueFault::Quotes, true},            {"hinten\t", ValueFault::EndBlank, true},
      {"sagt \"ja\"", ValueFault::None, true},       {"\"a'", ValueFault::None, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FaultOfFreeText(c.text), c.fault);
    SampleSetWriter out;
    out.Section("Class1");
    try {
      out.FreeText("Name", c.text);
      EXPECT_TRUE(c.written);
      const TempDir dir;
      out.Save(dir / "s.zks");
      EXPECT_EQ(SampleSetReader(dir / "s.zks").FreeText("Class1", "Name"), c.text);
    } catch (const plat::AutomationError& e) {
      EXPECT_FALSE(c.written);
      EXPECT_EQ(e.number(), 5);
      EXPECT_NE(e.description().find("Name = \""), std::string::npos) << e.description();
      EXPECT_EQ(out.Bytes(), "");
    }
  }
  EXPECT_EQ(FaultOfFreeText("hinten\t", plat::TextForm::Cp1252, ReadBy::Model), ValueFault::EndBlank);
  EXPECT_EQ(FaultOfFreeText("\"zitiert\"", plat::TextForm::Cp1252, ReadBy::Model), ValueFault::None);
}

TEST(SetFileWriter, OtherValuesAreStoredAsTheyAre) {
  // A picture location is read as it stands by every reader of sets.
  SampleSetWriter out;
  out.Section("Items");
  out.Key("1", ".\\Picture\\a|nb.bmp");
  out.Key("2", "c||d.bmp");
  EXPECT_EQ(out.Bytes(), "[Items]\r\n1=.\\Picture\\a|nb.bmp\r\n2=c||d.bmp\r\n");
  // A value that cannot come back as written is refused, naming the key and the value: a line
  // break ends the line, a NUL ends the value, blanks at the ends are trimmed.
  for (const std::string& bad : {std::string("x\ny.bmp"), std::string("x\0.bmp", 6), std::string("hinten.bmp "),
                                std::string(" vorn.bmp"), std::string(" ")}) {
    try {
      out.Key("3", bad);
      ADD_FAILURE() << "written: " << bad;
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_NE(e.description().find("3 = \""), std::string::npos) << e.description();
    }
  }
  EXPECT_EQ(out.Bytes(), "[Items]\r\n1=.\\Picture\\a|nb.bmp\r\n2=c||d.bmp\r\n");
}

TEST(SetFileLocations, ResolveAgainstTheDataFolderAndComeBackRelative) {
  TempDir root;
  const std::string data = root / "data";
  writeFile(data + "/Picture/a.bmp", "BM");
  writeFile(root / "Extern/c.bmp", "BM");
  struct Case {
    const char* location;
    std::string path;
  };
  for (const Case& c : {Case{".\\Picture\\a.bmp", data + "/Picture/a.bmp"},
                        Case{"\\Picture\\a.bmp", data + "/Picture/a.bmp"},
                        Case{"..\\Extern\\c.bmp", root / "Extern/c.bmp"},
                        Case{"", ""},
                        Case{".\\Picture\\gone.bmp", ""}})
    EXPECT_EQ(ResolveLocation(c.location, data), c.path) << c.location;
  EXPECT_EQ(ResolveLocation(root / "Extern/c.bmp", data), root / "Extern/c.bmp");

  EXPECT_EQ(RelativeLocation(data + "/Picture/a.bmp", data), ".\\Picture\\a.bmp");
  EXPECT_EQ(RelativeLocation(root / "Extern/c.bmp", data), "..\\Extern\\c.bmp");
  EXPECT_EQ(RelativeLocation(".\\Picture\\gone.bmp", data), ".\\Picture\\gone.bmp");
  // Too long for a relative form: stored as it is, not a failed write.
  const std::string longPath = data + "/" + std::string(300, 'p') + ".bmp";
  EXPECT_EQ(RelativeLocation(longPath, data), longPath);
}

}  // namespace
}  // namespace stich

namespace stich {
namespace {

// Deleting a picture from a set in the workbench's project tree rewrote the file through the set
// model: a set with ROIs=0 failed with error 9, every key the model does not know was dropped, and
// the other pictures' locations changed form (".\Picture\x.bmp" became "Picture\x.bmp"). Only the
// picture's lines go now, and the pictures after it move up.
TEST(SetFileRemovePicture, RemovesThePicturesLinesAndKeepsEveryOtherByteOfTheFile) {
  struct Case {
    const char* what;
    std::string before;
    int32_t key;
    int32_t count;
    std::string after;
  };
  const Case cases[] = {
      {"a set without regions",
       "[Common]\r\nClasses=1\r\nROIs=0\r\nItems=2\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n2=.\\Picture\\b.bmp\r\n", 1, 2,
       "[Common]\r\nClasses=1\r\nROIs=0\r\nItems=1\r\n[Items]\r\n1=.\\Picture\\b.bmp\r\n"},
      {"keys no reader knows, blanks and letter case",
       "[common]\r\nEigen=wert\r\n Items = 3\r\n[ROI0]\r\nName=(gesamtes Bild)\r\n1=1\r\n2=2\r\n3=1\r\nZusatz=x\r\n"
       "[Items]\r\n1=\\Picture\\a.bmp\r\n 2 =.\\Picture\\b.bmp\r\n3=..\\c.bmp\r\n[ItemDescr]\r\n1=a\r\n2=b\r\n3=c\r\n"
       "[Fremd]\r\n2=bleibt\r\n",
       2, 3,
       "[common]\r\nEigen=wert\r\n Items = 2\r\n[ROI0]\r\nName=(gesamtes Bild)\r\n1=1\r\n2=1\r\nZusatz=x\r\n"
       "[Items]\r\n1=\\Picture\\a.bmp\r\n2=..\\c.bmp\r\n[ItemDescr]\r\n1=a\r\n2=c\r\n[Fremd]\r\n2=bleibt\r\n"},
      {"LF line ends, keys that name no picture, the last picture",
       "[Common]\nItems=2\n[ROI1]\nX=5\n01=9\n1=1\n2=0\n[Items]\n1=a.bmp\n2=b.bmp", 2, 2,
       "[Common]\nItems=1\n[ROI1]\nX=5\n01=9\n1=1\n[Items]\n1=a.bmp\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RemovePictureFromSet(c.before, c.key, c.count), c.after);
  }
}

}  // namespace
}  // namespace stich
