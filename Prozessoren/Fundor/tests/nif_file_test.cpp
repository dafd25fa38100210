// NIF text files through "Input (Datei)" and "Speichern (Datei)": the written lines byte for
// byte, the reader's number rules and the layout breaks it refuses.
#include "fundor_testing.h"

namespace fundor::testing {
namespace {

std::string text(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }
void writeText(const std::string& path, const std::string& t) { writeBytes(path, {t.begin(), t.end()}); }

TEST(NifFileTest, WritesTheLayoutAndReadsItBack) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  Matrix a = matrix(zkLONG, 3, 1, {1, -1, 5});
  a.name = "Äpfel";
  Matrix b = matrix(zkLONG, 3, 1, {2, 3, 4});
  auto r = fundor().call("FileOutput", {in(zkLONG, {a, b})}, {}, {par("wfile://\\out\\daten.nif")});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(text(readBytes(dir / "out/daten.nif")),
            "3, 2\r\n5, -1\r\n\r\nASCII\r\n\r\n0\r\n\xC4pfel\r\n1\r\n-1\r\n5\r\n\r\n2\r\n3\r\n4\r\n");
  // The names come back as written: the unnamed object stays unnamed and does not take the name
  // of the one before.
  r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par("rfile://\\out\\daten.nif")});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  for (const Matrix& m : r.outputs[0]) EXPECT_EQ(std::tuple(m.x, m.y, m.planes), std::tuple(3, 1, 1));
  EXPECT_EQ(r.outputs[0][0].name, "Äpfel");
  EXPECT_EQ(r.outputs[0][1].name, "");
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{2, 3, 4}));

  r = fundor().call("FileOutput", {in(matrix(zkFLOAT, 2, 1, {0.5, -2.25}))}, {}, {par("wfile://\\f.nif")});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(text(readBytes(dir / "f.nif")), "2, 1\r\n0.5, -2.25\r\n\r\nASCII\r\n\r\n0\r\n\r\n0.5\r\n-2.25\r\n");
}

// A file an editor saved after a mark (UTF-8, UTF-16 of either order) reads as the same file in
// Windows-1252: its names and values. One of UTF-32 is refused naming its form.
TEST(NifFileTest, AFileSavedAsUtf8OrUtf16ReadsAsTheSameFile) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  const std::string body = "2, 1\r\n5, -1\r\n\r\nASCII\r\n\r\n0\r\nÄpfel €\r\n1\r\n2,5\r\n";
  for (const std::string& t : {std::string("\xEF\xBB\xBF") + body, norvalis::testing::utf16File(body),
                               norvalis::testing::utf16File(body, true)}) {
    writeText(dir / "u.nif", t);
    auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par("rfile://\\u.nif")});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].name, "Äpfel €");
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 2.5}));
  }
  // A file of UTF-32 (either order) was read as UTF-16, or as Windows-1252 with NULs, and said to
  // be no NIF file: it is not read, and its form is named.
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    writeText(dir / "u.nif", form.file(body));
    auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par("rfile://\\u.nif")});
    EXPECT_EQ(r.error.rfind("Prozessor-Fehler: Die Datei \"" + (dir / "u.nif") +
                                "\" kann nicht gelesen werden: Die Datei ist in UTF-32 gespeichert",
                            0),
              0u)
        << form.name << ": " << r.error;
  }
}

TEST(NifFileTest, ValuesAreReadWithADecimalCommaAndConvertedToThePinsType) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  const std::string body = "1, 3\n9, 0\n\nASCII\n\n0\nx\n2,5\n\n 300 \n\n-1.75\n";
  // LF, CR LF and CR alone (as an old Mac editor writes; the object library's reader took it, this
  // one read it as one line and refused it).
  for (const std::string& t : {body, std::string("1, 3\r\n9, 0\r\n\r\nASCII\r\n\r\n0\r\nx\r\n2,5\r\n\r\n 300 \r\n\r\n-1.75\r\n"),
                               std::string("1, 3\r9, 0\r\rASCII\r\r0\rx\r2,5\r\r 300 \r\r-1.75\r")}) {
    writeText(dir / "w.nif", t);
    struct Case {
      zkType type;
      std::vector<double> values;
    } cases[] = {{zkDOUBLE, {2.5, 300, -1.75}}, {zkLONG, {2, 300, -1}}, {zkBYTE, {2, 44, 255}}, {zkFLOAT, {2.5, 300, -1.75}}};
    for (const Case& c : cases) {
      auto r = fundor().call("FileInput", {}, {out(c.type)}, {par("rfile://\\w.nif")});
      ASSERT_EQ(r.error, "");
      std::vector<double> got;
      for (const Matrix& m : r.outputs[0]) got.push_back(m.values.at(0));
      EXPECT_EQ(got, c.values) << c.type;
      EXPECT_EQ(r.outputs[0][0].name, "x");
      EXPECT_EQ(r.outputs[0][1].name, "");
    }
  }
}

TEST(NifFileTest, BrokenFilesFailWithTheirTexts) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  const std::string path = dir / "b.nif";
  const std::string notNif = "Prozessor-Fehler: Die Datei \"" + path + "\" liegt nicht im Nif-Format vor.";
  const std::string head = "\n\nASCII\n\n0\n";
  struct Case {
    std::string content;
    std::string error;
  } cases[] = {
      {"", "Prozessor-Fehler: Die Datei \"" + path + "\" ist leer."},
      {"1, 1\n1, 0" + head + "a\n7", notNif},  // the last value line has no line feed
      {"0, 1\n1, 0" + head + "a\n", notNif},
      {"1, 0\n1, 0" + head, notNif},
      {"1 1\n1, 0" + head + "a\n7\n", notNif},
      {"1, 1\n10" + head + "a\n7\n", notNif},  // line 2 without a comma
      {"1, 1\n1, 0\n\nASCII\na\n7\n", notNif},
      {"1, 1\n1, 0" + head + "a\nsieben\n", notNif},
      {"1, 1\n1, 0" + head + "a\n\n", notNif},  // an empty value line is no number
      {"2, 2\n1, 0" + head + "a\n1\n2\nb\n3\n", notNif},
      // Counts beyond 32 bits saturate: they read as 1, the file as one of one value.
      {"4294967297, 1\n1, 0" + head + "a\n7\n", notNif},
      {"1, 4294967297\n1, 0" + head + "a\n7\n", notNif},
  };
  for (const Case& c : cases) {
    writeText(path, c.content);
    auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par("rfile://\\b.nif")});
    EXPECT_EQ(r.error, c.error) << c.content;
  }
  auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(("rfile://" + (dir / "fehlt.nif")).c_str())});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Datei \"" + (dir / "fehlt.nif") + "\" konnte nicht geöffnet werden.");
  r = fundor().call("FileInput", {}, {out(zkSHORT)}, {par("rfile://\\b.nif")});
  EXPECT_EQ(r.error, refusal("Output", 1));
}

TEST(NifFileTest, StreamsOneElementCountCannotDescribeAreNotWritten) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  const std::string path = dir / "n.nif";
  auto r = fundor().call("FileOutput", {in(zkBYTE, {matrix(zkBYTE, 2, 1, {1, 2}), matrix(zkBYTE, 3, 1, {1, 2, 3})})}, {},
                         {par("wfile://\\n.nif")});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Matrizen des Datenstroms sind nicht gleich groß; die Datei \"" + path +
                         "\" wurde nicht geschrieben.");
  r = fundor().call("FileOutput", {in(zkBYTE, {})}, {}, {par("wfile://\\n.nif")});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der Datenstrom enthält keine Matrizen; die Datei \"" + path + "\" wurde nicht geschrieben.");
  EXPECT_FALSE(std::filesystem::exists(path));
  r = fundor().call("FileOutput", {in(matrix(zkSHORT, 1, 1, {1}))}, {}, {par("wfile://\\n.nif")});
  EXPECT_EQ(r.error, refusal("Input", 1));
}

// An object's name is a line of the file in Windows-1252: one with a character the code page
// lacks was written with a "?", one with a line break broke the file; both are refused naming the
// name, and the old file stays.
TEST(NifFileTest, NamesTheFileCannotHoldAreRefusedAndTheOldFileStays) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  const std::string path = dir / "n.nif";
  const struct {
    const char* name;
    std::string refusal;
  } cases[] = {
      {"Łódź", "Das Zeichen \"Ł\" in \"Łódź\" kann in Windows-1252 nicht geschrieben werden."},
      {"zwei\r\nZeilen", "Der Zeilenumbruch im Namen \"zwei\r\nZeilen\" kann in der Datei \"" + path +
                               "\" nicht geschrieben werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path, std::ios::binary) << "alt";
    Matrix named = matrix(zkDOUBLE, 2, 1, {1, 2});
    named.name = c.name;
    const auto r = fundor().call("FileOutput", {in(zkDOUBLE, {matrix(zkDOUBLE, 2, 1, {3, 4}), named})}, {},
                                 {par("wfile://\\n.nif")});
    EXPECT_EQ(r.error, "Prozessor-Fehler: " + c.refusal);
    EXPECT_EQ(readBytes(path), (std::vector<unsigned char>{'a', 'l', 't'}));
  }
}

// A NaN or an infinity was written as a line the reader refuses: the write is refused naming the
// value and its place, and the old file stays.
TEST(NifFileTest, ValuesTheReaderCannotTakeAreRefusedAndTheOldFileStays) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  const std::string path = dir / "n.nif";
  const struct {
    zkType type;
    double value;
    const char* said;
  } cases[] = {
      {zkDOUBLE, std::nan(""), "NaN"},
      {zkDOUBLE, -INFINITY, "-unendlich"},
      {zkFLOAT, INFINITY, "+unendlich"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    std::ofstream(path, std::ios::binary) << "alt";
    const auto r = fundor().call("FileOutput", {in(c.type, {matrix(c.type, 2, 1, {1, 2}), matrix(c.type, 2, 1, {3, c.value})})},
                                 {}, {par("wfile://\\n.nif")});
    EXPECT_EQ(r.error, std::string("Prozessor-Fehler: Der Wert ") + c.said +
                           " (Matrix 2, Element 2) kann im Nif-Format nicht geschrieben werden; die Datei \"" + path +
                           "\" wurde nicht geschrieben.");
    EXPECT_EQ(readBytes(path), (std::vector<unsigned char>{'a', 'l', 't'}));
  }
}

}  // namespace
}  // namespace fundor::testing
