// "Input (Datei)" and "Speichern (Datei)": the file parameter, the path rules and the choice of
// reader or writer.
#include "file_io.hpp"

#include "file_paths.hpp"
#include "fundor_testing.h"
#include "jpeg_testing.h"

namespace fundor::testing {
namespace {

void touch(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << "x";
}

std::string checked(const char* value, const char* prefix) {
  zkString v(value);
  try {
    CheckFileParameter(&v, prefix);
    return static_cast<const char*>(v);
  } catch (zkEx* e) {
    std::string text = e->GetInfoTxt();
    delete e;
    return text;
  }
}

TEST(FilePathsTest, TheFileParameterMustCarryItsPrefix) {
  const std::string none = "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsmenü eine Datei aus.";
  const std::string missing = "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsfenster eine Datei aus.";
  EXPECT_EQ(checked("rfile://", kReadPrefix), none);
  EXPECT_EQ(checked("WFILE://", kWritePrefix), none);
  EXPECT_EQ(checked("C:\\daten.zkd", kReadPrefix), missing);
  EXPECT_EQ(checked("", kReadPrefix), missing);
  EXPECT_EQ(checked("wfile://x.zkd", kReadPrefix), missing);
  EXPECT_EQ(checked("RFILE://C:\\Bilder\\TEST.BMP", kReadPrefix), "C:\\Bilder\\TEST.BMP");
  // The prefix counts at the start only: held further on, it names no file.
  EXPECT_EQ(checked("C:\\rfile://x", kReadPrefix), missing);
  EXPECT_EQ(checked(" rfile://x.zkd", kReadPrefix), missing);
  EXPECT_EQ(checked("rfile:/x.zkd", kReadPrefix), missing);
  EXPECT_EQ(checked("Wfile://\\Out\\wfile://y.zkd", kWritePrefix), "\\Out\\wfile://y.zkd");
}

TEST(FilePathsTest, InputPathsAreLookedForInTheProjectThenTheProgramFolder) {
  ScratchFolder root;
  const std::string project = root / "projekt";
  const std::string app = root / "programm";
  touch(project + "/Data/in-projekt.zkd");
  touch(app + "/Data/in-programm.zkd");
  touch(project + "/Data/GROSS.ZKD");
  touch(app + "/Data/in-projekt.zkd");
  struct Case {
    const char* value;
    std::string expected;
  } cases[] = {
      {"\\Data\\in-projekt.zkd", project + "/Data/in-projekt.zkd"},
      {"\\Data\\in-programm.zkd", app + "/Data/in-programm.zkd"},
      {"\\Data\\fehlt.zkd", ".\\Data\\fehlt.zkd"},
      {"\\data\\gross.zkd", project + "/Data/GROSS.ZKD"},  // found without regard to case
      {"\\Data\\..\\Data\\.\\in-projekt.zkd", project + "/Data/in-projekt.zkd"},
      {"Data/in-projekt.zkd", project + "/Data/in-projekt.zkd"},
      {"C:\\fehlt.zkd", "C:\\fehlt.zkd"},  // absolute: not looked for
      {"\\\\server\\share\\x.zkd", "\\\\server\\share\\x.zkd"},  // a network path is absolute
      {"/var/x.zkd", "/var/x.zkd"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveInputPath(c.value, project, app), c.expected) << c.value;
}

TEST(FilePathsTest, OutputPathsJoinTheProjectFolderWithOneSeparator) {
  struct Case {
    const char* value;
    const char* project;
    const char* expected;
  } cases[] = {
      {"\\Out\\y.zkb", "/home/nutzer/Projekt", "/home/nutzer/Projekt/Out/y.zkb"},
      {"Out\\y.zkb", "/home/nutzer/Projekt", "/home/nutzer/Projekt/Out/y.zkb"},  // separator added
      {"\\Out\\y.zkb", "/home/nutzer/Projekt/", "/home/nutzer/Projekt/Out/y.zkb"},
      {"\\Out\\y.zkb", "C:\\Projekt", "C:/Projekt/Out/y.zkb"},
      {"\\Out\\y.zkb", "", "Out/y.zkb"},  // no project folder: the current folder, never the root
      {"\\..\\..\\y.zkd", "/p", "/y.zkd"},
      {"D:\\Out\\y.zkb", "/p", "D:\\Out\\y.zkb"},
      {"\\\\server\\share\\y.zkd", "/p", "\\\\server\\share\\y.zkd"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveOutputPath(c.value, c.project), c.expected) << c.value;
  try {
    resolveOutputPath(std::string(5000, 'a'), "/p");
    ADD_FAILURE() << "a path beyond the limit was made";
  } catch (zkEx* e) {
    EXPECT_EQ(std::string(e->GetInfoTxt()).rfind("Prozessor-Fehler: Der Pfad für die Datei \"aaa", 0), 0u);
    delete e;
  }
}

TEST(FilePathsTest, TheKindIsTheWholeExtensionInSmallLetters) {
  struct Case {
    const char* path;
    const char* kind;
  } cases[] = {
      {"C:\\Bilder\\TEST.BMP", ".bmp"}, {"bild.JPEG", ".jpeg"}, {"a.b\\daten.zkd", ".zkd"},
      {"x.tar.zkb", ".zkb"},             {".zk", ".zk"},         {"C:\\Bilder.bmp\\ohne", ""},
      {"/a.jpg/ohne", ""},               {"ohne", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fileKind(c.path), c.kind) << c.path;
}

// ".jpeg" is read as ".jpg" is (the writer makes ".jpg" names only and refuses it).
TEST(FileIoTest, AJpegNamedJpegIsReadAsAJpg) {
  ScratchFolder root;
  Folders folders(root.path(), root.path());
  writeJpeg(root / "foto.jpg", 5, 3, 3, smoothPicture(5, 3, 3));
  std::filesystem::copy_file(root / "foto.jpg", root / "Foto.JPEG");
  for (zkType type : {zkBYTE, zkDOUBLE}) {
    SCOPED_TRACE(std::to_string(type));
    auto jpg = fundor().call("FileInput", {}, {out(type)}, {par("rfile://\\foto.jpg")});
    auto jpeg = fundor().call("FileInput", {}, {out(type)}, {par("rfile://\\foto.jpeg")});
    ASSERT_EQ(jpeg.error, "");
    ASSERT_EQ(jpeg.outputs[0].size(), 1u);
    const Matrix& m = jpeg.outputs[0][0];
    EXPECT_EQ(std::tuple(m.x, m.y, m.planes), std::tuple(5, 3, 3));
    EXPECT_EQ(m.values, jpg.outputs[0][0].values);
    EXPECT_EQ(m.name, root / "Foto.JPEG");
  }
}

TEST(FileIoTest, AFileOfUnknownKindFailsTheRunInsteadOfPassingAsSuccess) {
  ScratchFolder root;
  Folders folders(root.path(), root.path());
  touch(root / "daten.txt");
  auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par("rfile://\\daten.txt")});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Datei \"" + (root / "daten.txt") + "\" hat ein unbekanntes Datenformat.");
  EXPECT_TRUE(r.outputs[0].empty());
  r = fundor().call("FileOutput", {in(matrix(zkBYTE, 1, 1, {1}))}, {}, {par("wfile://\\bild.jpeg")});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Datei \"" + (root / "bild.jpeg") + "\" hat ein unbekanntes Datenformat.");
  EXPECT_FALSE(std::filesystem::exists(root / "bild.jpeg"));
}

TEST(FileIoTest, ParameterErrorsComeBeforeAnyFileIsTouched) {
  auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par("rfile://")});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsmenü eine Datei aus.");
  r = fundor().call("FileOutput", {in(matrix(zkBYTE, 1, 1, {1}))}, {}, {par("rfile://x.zkd")});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsfenster eine Datei aus.");
  // A prefix inside the value: nothing is written under what is left after cutting eight
  // characters from its front.
  ScratchFolder root;
  Folders folders(root.path(), root.path());
  r = fundor().call("FileOutput", {in(matrix(zkBYTE, 1, 1, {1}))}, {}, {par("Daten\\wfile://x.zkd")});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsfenster eine Datei aus.");
  EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST(FileIoTest, WritesIntoTheProjectFolderAndReadsBackFromIt) {
  ScratchFolder root;
  Folders folders(root / "projekt", root / "programm");
  Matrix m = matrix(zkFLOAT, 2, 2, {1.5, -2, 3, 4e6});
  m.name = "Bild";
  auto w = fundor().call("FileOutput", {in(m)}, {}, {par("WFILE://\\Ergebnis\\neu\\daten.ZKD")});
  ASSERT_EQ(w.error, "");
  EXPECT_EQ(w.returned, 1);
  EXPECT_TRUE(std::filesystem::exists(root / "projekt/Ergebnis/neu/daten.ZKD"));
  auto r = fundor().call("FileInput", {}, {out(zkFLOAT)}, {par("rfile://\\ergebnis\\NEU\\daten.zkd")});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].values, m.values);
  EXPECT_EQ(r.outputs[0][0].name, "Bild");
}

}  // namespace
}  // namespace fundor::testing
