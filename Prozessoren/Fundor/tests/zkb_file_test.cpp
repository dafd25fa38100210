// Matrix files: an interleaved round trip byte for byte, a transposed read, the exchange with
// the object library's reader and writer, and damaged files.
#include "Ostrakit/zkFile_zkb.h"
#include "fundor_testing.h"
#include "zkb_format.hpp"

namespace fundor::testing {
namespace {

// A text as the matrix file holds it: its length and its bytes, without NUL.
Bytes& zkbText(Bytes& b, const std::string& s) { return b.i32(static_cast<int32_t>(s.size())).raw(s.data(), s.size()); }

Bytes zkbHeaders(int32_t count, int32_t x, int32_t y, int32_t planes, int32_t type, int16_t transpose, int16_t names,
                 const std::string& id = "6CDF9090-DB73-11d2-9970-E08431000000") {
  Bytes b;
  zkbText(b.i32(1), id).i32(3);
  for (const auto& [key, value] : zkb::infoPairs()) zkbText(zkbText(b, key), value);
  b.i32(count).i32(x).i32(y).i32(planes).i32(type);
  return b.i16(transpose).i16(names).i16(0).i32(0);
}

Bytes& zkbNames(Bytes& b, const std::vector<std::string>& names) {
  b.i32(static_cast<int32_t>(names.size()));
  for (const auto& n : names) zkbText(b, n);
  return b;
}

std::string rfile(const std::string& p) { return "rfile://" + p; }
std::string wfile(const std::string& p) { return "wfile://" + p; }

TEST(ZkbFileTest, AnInterleavedFileIsWrittenAsSpecifiedAndReadsBack) {
  ScratchFolder root;
  const std::string file = root / "neu/daten.zkb";
  Matrix a = matrix(zkLONG, 2, 1, {1, 2, -5, 6}, 2);
  a.name = "erste";
  a.path = "C:\\nicht.bmp";  // user data is not carried
  Matrix b = matrix(zkLONG, 2, 1, {3, 4, 70000, 8}, 2);
  b.name = "zweite";
  auto w = fundor().call("FileOutput", {in(zkLONG, {a, b})}, {}, {par(wfile(file).c_str())});
  ASSERT_EQ(w.error, "");
  Bytes expected = zkbHeaders(2, 2, 1, 2, zkLONG, 0, -1);
  expected.values<LONG>({1, 3, 2, 4, -5, 70000, 6, 8});
  EXPECT_EQ(readBytes(file), zkbNames(expected, {"erste", "zweite"}).b);

  auto r = fundor().call("FileInput", {}, {out(zkLONG)}, {par(rfile(file).c_str())});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  for (size_t m = 0; m < 2; ++m) {
    const Matrix& got = r.outputs[0][m];
    const Matrix& sent = m == 0 ? a : b;
    EXPECT_EQ((std::vector<int32_t>{got.x, got.y, got.planes}), (std::vector<int32_t>{2, 1, 2}));
    EXPECT_EQ(got.values, sent.values);
    EXPECT_EQ(got.name, sent.name);
    EXPECT_EQ(got.path, "");
  }
}

// The file holds matrix 0's x, y and Planes for every matrix: one of the same element count but
// other dimensions is written, and the protocol says that it reads back in matrix 0's.
TEST(ZkbFileTest, AMatrixOfOtherDimensionsIsWrittenWithAWarning) {
  ScratchFolder root;
  const std::string file = root / "formen.zkb";
  const Matrix wide = matrix(zkBYTE, 3, 2, {1, 2, 3, 4, 5, 6});
  const Matrix tall = matrix(zkBYTE, 2, 3, {7, 8, 9, 10, 11, 12});
  auto w = fundor().call("FileOutput", {in(zkBYTE, {wide, wide, tall, tall})}, {}, {par(wfile(file).c_str())});
  ASSERT_EQ(w.error, "");
  EXPECT_EQ(w.warning, "Die 3. Matrix (x = 2, y = 3, Planes = 1) hat andere Abmessungen als die 1. (x = 3, y = 2, "
                       "Planes = 1); in der Datei \"" + file + "\" erhalten alle Matrizen die Abmessungen der 1.");
  auto r = fundor().call("FileInput", {}, {out(zkBYTE)}, {par(rfile(file).c_str())});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 4u);
  EXPECT_EQ((std::vector<int32_t>{r.outputs[0][3].x, r.outputs[0][3].y}), (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(r.outputs[0][3].values, tall.values);

  auto same = fundor().call("FileOutput", {in(zkBYTE, {wide, wide})}, {}, {par(wfile(file).c_str())});
  ASSERT_EQ(same.error, "");
  EXPECT_EQ(same.warning, "");
}

TEST(ZkbFileTest, ATransposedFileReadsMatrixAfterMatrixAndConvertsWithTheWarning) {
  ScratchFolder root;
  const std::string file = root / "t.zkb";
  Bytes b = zkbHeaders(2, 3, 1, 1, zkSHORT, -1, 0);
  writeBytes(file, b.values<SHORT>({1, 2, 3, -4, 5, 6}).b);
  auto r = fundor().call("FileInput", {}, {out(zkFLOAT)}, {par(rfile(file).c_str())});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warningCount, 0);
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{-4, 5, 6}));
  EXPECT_EQ(r.outputs[0][1].name, "");

  Bytes l = zkbHeaders(1, 1, 1, 1, zkLONG, 0, 0);
  writeBytes(file, l.values<LONG>({(1 << 24) + 1}).b);
  r = fundor().call("FileInput", {}, {out(zkFLOAT)}, {par(rfile(file).c_str())});
  EXPECT_EQ(r.warning, "Konvertierung von 'long' in 'float', möglicher Datenverlust\r\nHinweis: Der Datentyp der Datei \"" + file +
                           "\" ist 'long'. Der Outputdatenstrom ist vom Typ 'float'.");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{16777216}));
}

TEST(ZkbFileTest, FilesPassBetweenThisLibraryAndTheObjectLibrary) {
  ScratchFolder root;
  auto w = fundor().call("FileOutput", {in(zkDOUBLE, {matrix(zkDOUBLE, 1, 2, {1.5, 2}), matrix(zkDOUBLE, 1, 2, {3, 4})})}, {},
                         {par(wfile(root / "hier.zkb").c_str())});
  ASSERT_EQ(w.error, "");
  zkFile_zkb theirs;
  theirs.File = root / "hier.zkb";
  zkValue v;
  theirs.ReadFile(v);
  EXPECT_EQ(theirs.FileInfoHeader().FileType, CFileInfoHeader::ID_ZKB);
  EXPECT_EQ((std::vector<int32_t>{theirs.FileZKBHeader().MCount, theirs.FileZKBHeader().x, theirs.FileZKBHeader().y}),
            (std::vector<int32_t>{2, 1, 2}));
  EXPECT_EQ(theirs.ObjNames().size(), 2u);
  EXPECT_EQ(v.array()->data<double>(), (std::vector<double>{1.5, 3, 2, 4}));

  zkFile_zkb writer;
  writer.File = root / "dort.zkb";
  zkArray a = zkArray::of<float>({{0, 2}, {0, 3}});
  a.data<float>() = {1, 10, 2, 20, 3, 30};  // objects fastest
  writer.ObjNames({"o1", "o2"});
  writer.WriteFile_Sng(a);
  auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(rfile(root / "dort.zkb").c_str())});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(r.outputs[0][1].name, "o2");
}

TEST(ZkbFileTest, DamagedFilesAreRefusedBeforeAnyOverrun) {
  ScratchFolder root;
  const std::string file = root / "kaputt.zkb";
  const std::string failed = "Prozessor-Fehler: Die Datei \"" + file + "\" konnte nicht ordnungsgemäß gelesen werden.";
  auto named = [](Bytes b, std::vector<std::string> names) { return zkbNames(b, names); };
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"data cut short", zkbHeaders(2, 2, 1, 1, zkBYTE, 0, 0).values<BYTE>({1, 2, 3})},
      {"headers cut short", [] { Bytes b = zkbHeaders(1, 1, 1, 1, zkBYTE, 0, 0); b.b.resize(b.b.size() - 3); return b; }()},
      {"a file-type id over 36 characters", zkbHeaders(1, 1, 1, 1, zkBYTE, 0, 0, std::string(37, 'A')).values<BYTE>({1})},
      {"a name list shorter than the matrices", named(zkbHeaders(2, 1, 1, 1, zkBYTE, 0, -1).values<BYTE>({1, 2}), {"a"})},
      {"a name cut short", [] { Bytes b = zkbHeaders(1, 1, 1, 1, zkBYTE, 0, -1).values<BYTE>({1}); return b.i32(1).i32(50).raw("ab", 2); }()},
      {"a data type outside 0 to 4", zkbHeaders(1, 1, 1, 1, 7, 0, 0).values<BYTE>({1})},
      {"an empty file", Bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(file, c.bytes.b);
    auto r = fundor().call("FileInput", {}, {out(zkBYTE)}, {par(rfile(file).c_str())});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, failed);
    EXPECT_TRUE(r.outputs[0].empty());
  }
  auto r = fundor().call("FileInput", {}, {out(zkBYTE)}, {par(rfile(root / "fehlt.zkb").c_str())});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Datei \"" + (root / "fehlt.zkb") + "\" kann nicht geöffnet werden.");
  r = fundor().call("FileOutput", {in(matrix(zkSHORT, 1, 1, {1}))}, {}, {par(wfile(file).c_str())});
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = fundor().call("FileOutput", {in(zkBYTE, {})}, {}, {par(wfile(file).c_str())});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der Datenstrom enthält keine Matrizen; die Datei \"" + file + "\" wurde nicht geschrieben.");
}

// The object names are texts of the file in Windows-1252 that its reader trims: a name with a
// character the code page lacks was written with a "?", one with a blank at an end came back
// without it. Both are refused naming the name, and the old file stays.
TEST(ZkbFileTest, NamesTheFileCannotHoldAreRefusedAndTheOldFileStays) {
  ScratchFolder root;
  const std::string file = root / "alt.zkb";
  const struct {
    const char* name;
    const char* refusal;
  } cases[] = {
      {"Łódź", "Das Zeichen \"Ł\" in \"Łódź\" kann in Windows-1252 nicht geschrieben werden."},
      {"hinten ", "Das Leerzeichen am Anfang oder Ende von \"hinten \" kann in der Datei nicht geschrieben werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(file, {1, 2, 3});
    Matrix named = matrix(zkBYTE, 1, 1, {1});
    named.name = c.name;
    const auto w = fundor().call("FileOutput", {in(zkBYTE, {matrix(zkBYTE, 1, 1, {2}), named})}, {}, {par(wfile(file).c_str())});
    EXPECT_EQ(w.error, std::string("Prozessor-Fehler: ") + c.refusal);
    EXPECT_EQ(readBytes(file), (std::vector<unsigned char>{1, 2, 3}));
  }
}

}  // namespace
}  // namespace fundor::testing
