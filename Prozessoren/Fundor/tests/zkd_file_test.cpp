// The data-stream file: a golden file read and written back, the conversions and warnings of
// reading into another element type, and the failures.
#include "zkd_format.hpp"

#include <cstring>
#include <regex>

#include "fundor_testing.h"
#include "zkInterface.h"

namespace fundor::testing {
namespace {

// The matrix record of a matrix without user data: planes, y, x, size (its low 32 bits), the name.
Bytes record(int32_t x, int32_t y, int32_t planes, const std::string& name) {
  Bytes r;
  r.i32(planes).i32(y).i32(x).i32(static_cast<int32_t>(static_cast<uint32_t>(int64_t{x} * y * planes)));
  if (name.empty()) r.i32(1);
  else r.text(name);
  return r.i32(0);
}

// Everything after the header: the stream record "Strom" with the text "Pfad" and the long 42 in
// group 0, matrix "m1" (3 x 1, path C:\a.bmp) holding 1, -2, 70000, and an unnamed 1 x 2 matrix
// holding 5, 6, as longs.
Bytes goldenBody() {
  Bytes body;
  body.i32(0).i32(0).i32(0).i32(0).text("Strom").i32(1);
  body.text("Pfad").i32(0).i32(1).i32(42).i32(0).i32(0).i32(0);
  body.i32(1).i32(1).i32(3).i32(3).text("m1").i32(1);
  body.text("C:\\a.bmp").i32(0).i32(0).i32(0).i32(0).i32(0);
  body.values<LONG>({1, -2, 70000});
  body += record(1, 2, 1, "");
  body.values<LONG>({5, 6});
  return body;
}

Bytes header(int32_t count, int32_t type, const std::vector<std::pair<std::string, std::string>>& pairs) {
  Bytes h;
  h.i32(count).i32(type).i32(static_cast<int32_t>(pairs.size()));
  for (const auto& [k, v] : pairs) h.text(k).text(v);
  return h;
}

TEST(ZkdFileTest, AGoldenFileReadsAndWritesBackByteForByte) {
  ScratchFolder root;
  Bytes golden = header(2, zkLONG, {{"Help", "fremd"}});  // foreign pairs are accepted
  golden += goldenBody();
  writeBytes(root / "golden.zkd", golden.b);

  auto r = fundor().call("FileInput", {}, {out(zkLONG)}, {par(("rfile://" + (root / "golden.zkd")).c_str())});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warningCount, 0);
  ASSERT_EQ(r.outputs[0].size(), 2u);
  const Matrix& m1 = r.outputs[0][0];
  EXPECT_EQ((std::vector<int32_t>{m1.x, m1.y, m1.planes}), (std::vector<int32_t>{3, 1, 1}));
  EXPECT_EQ(m1.values, (std::vector<double>{1, -2, 70000}));
  EXPECT_EQ(m1.name, "m1");
  EXPECT_EQ(m1.path, "C:\\a.bmp");
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{5, 6}));
  EXPECT_EQ(r.outputs[0][1].y, 2);

  // Read into stream 0 and write stream 0 out again: the same body behind the writer's header.
  resetKernel();
  ASSERT_EQ(run("FileInput", {}, {{0, zkLONG}}, {par(("rfile://" + (root / "golden.zkd")).c_str())}).error, "");
  ASSERT_EQ(run("FileOutput", {{0, zkLONG}}, {}, {par(("wfile://" + (root / "back.zkd")).c_str())}).error, "");
  const std::vector<unsigned char> back = readBytes(root / "back.zkd");
  zkdHeader written = zkdHeader::forWriting(2, zkLONG);
  ASSERT_EQ(written.Pairs.size(), 5u);
  EXPECT_EQ(written.Pairs[0], (std::pair<std::string, std::string>{"Help", "zkd (Speicherformat für die Norvalis-Datenstruktur)"}));
  EXPECT_EQ(written.Pairs[1].second, "1.1");
  EXPECT_TRUE(std::regex_match(written.Pairs[4].second, std::regex("[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}  [0-9]{2}:[0-9]{2}:[0-9]{2}")));
  written.Pairs[0].second = "zkd (Speicherformat f\xfcr die Norvalis-Datenstruktur)";  // Windows-1252 on disk
  Bytes expected = header(2, zkLONG, written.Pairs);
  expected += goldenBody();
  EXPECT_EQ(back, expected.b);
}

TEST(ZkdFileTest, ReadingIntoAnotherTypeConvertsAndWarnsWhereDataCanBeLost) {
  ScratchFolder root;
  const std::string file = root / "daten.zkd";
  const std::string warning = "Konvertierung von '%s' in '%s', möglicher Datenverlust\r\nHinweis: Der Datentyp der Datei \"" +
                              file + "\" ist '%s'. Der Outputdatenstrom ist vom Typ '%s'.";
  auto warned = [&](const char* stored, const char* to) {
    std::string w = warning;
    for (const char* s : {stored, to, stored, to}) w.replace(w.find("%s"), 2, s);
    return w;
  };
  struct Case {
    zkType stored;
    Bytes elements;
    zkType out;
    std::vector<double> expected;
    std::string warning;
  } cases[] = {
      {zkDOUBLE, Bytes().values<double>({300.7, -1.5}), zkBYTE, {44, 255}, warned("double", "BYTE")},
      {zkSHORT, Bytes().values<SHORT>({-1, 7}), zkLONG, {-1, 7}, ""},
      {zkSHORT, Bytes().values<SHORT>({-1, 7}), zkBYTE, {255, 7}, warned("short", "BYTE")},
      {zkSHORT, Bytes().values<SHORT>({-1, 7}), zkFLOAT, {-1, 7}, ""},
      {zkLONG, Bytes().values<LONG>({(1 << 24) + 1, 3}), zkFLOAT, {16777216, 3}, warned("long", "float")},
      {zkFLOAT, Bytes().values<float>({2.75f, -3.5f}), zkLONG, {2, -3}, warned("float", "long")},
      {zkBYTE, Bytes().values<BYTE>({200, 1}), zkDOUBLE, {200, 1}, ""},
      {zkDOUBLE, Bytes().values<double>({0.1, 2}), zkFLOAT, {static_cast<double>(0.1f), 2}, warned("double", "float")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.out));
    Bytes bytes = header(1, c.stored, {});
    bytes += record(0, 0, 0, "");
    bytes += record(2, 1, 1, "z");
    bytes += c.elements;
    writeBytes(file, bytes.b);
    auto r = fundor().call("FileInput", {}, {out(c.out)}, {par(("rfile://" + file).c_str())});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.warning, c.warning);
    EXPECT_EQ(r.warningCount, c.warning.empty() ? 0 : 1);
    ASSERT_EQ(r.outputs[0].size(), 1u);
    EXPECT_EQ(r.outputs[0][0].values, c.expected);
  }
}

TEST(ZkdFileTest, DamagedFilesFailAndKeepTheMatricesReadBefore) {
  ScratchFolder root;
  const std::string file = root / "kaputt.zkd";
  const std::string failed = "Prozessor-Fehler: Fehler beim Lesen der Datei \"" + file + "\"";
  struct Case {
    const char* what;
    Bytes bytes;
    size_t matricesKept;
  } cases[] = {
      {"more matrices announced than held",
       [] { Bytes b = header(3, zkBYTE, {}); b += record(0, 0, 0, ""); b += record(2, 1, 1, ""); return b.values<BYTE>({1, 2}); }(), 1},
      {"a record without elements",
       [] { Bytes b = header(1, zkBYTE, {}); b += record(0, 0, 0, ""); return b += record(0, 1, 1, ""); }(), 0},
      {"a record asking for more than the file holds",
       [] { Bytes b = header(1, zkBYTE, {}); b += record(0, 0, 0, ""); return b += record(100000, 100000, 1, ""); }(), 0},
      {"a stored type that is not numeric",
       [] { Bytes b = header(1, zkSTRING, {}); b += record(0, 0, 0, ""); b += record(1, 1, 1, ""); return b.values<BYTE>({65}); }(), 0},
      {"a pair longer than the file", header(0, zkBYTE, {{"Help", "x"}}).i32(1000), 0},
      {"an empty file", Bytes(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(file, c.bytes.b);
    auto r = fundor().call("FileInput", {}, {out(zkBYTE)}, {par(("rfile://" + file).c_str())});
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, failed);
    EXPECT_EQ(r.outputs[0].size(), c.matricesKept);
  }
  auto r = fundor().call("FileInput", {}, {out(zkBYTE)}, {par(("rfile://" + (root / "fehlt.zkd")).c_str())});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Datei \"" + (root / "fehlt.zkd") + "\" kann nicht geöffnet werden.");
  r = fundor().call("FileInput", {}, {out(zkSHORT)}, {par(("rfile://" + file).c_str())});
  EXPECT_EQ(r.error, refusal("Output", 1));
}

TEST(ZkdFileTest, AStreamWithoutMatricesKeepsItsNameAndShortStreamsAreStoredAsShort) {
  ScratchFolder root;
  resetKernel();
  // An empty input stream: header and stream record only.
  ASSERT_EQ(run("FileOutput", {{0, zkSHORT}}, {}, {par(("wfile://" + (root / "leer.zkd")).c_str())}).error, "");
  std::vector<unsigned char> bytes = readBytes(root / "leer.zkd");
  ASSERT_GE(bytes.size(), 8u);
  int32_t count, type;
  std::memcpy(&count, bytes.data(), 4);
  std::memcpy(&type, bytes.data() + 4, 4);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(type, zkSHORT);
  auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(("rfile://" + (root / "leer.zkd")).c_str())});
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.outputs[0].empty());

  auto w = fundor().call("FileOutput", {in(matrix(zkSHORT, 2, 1, {-1, 300}))}, {}, {par(("wfile://" + (root / "s.zkd")).c_str())});
  ASSERT_EQ(w.error, "");
  r = fundor().call("FileInput", {}, {out(zkLONG)}, {par(("rfile://" + (root / "s.zkd")).c_str())});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{-1, 300}));
}

TEST(ZkdFileTest, AMatrixWithoutElementsIsRefusedBeforeTheFileIsTouched) {
  ScratchFolder root;
  const std::string file = root / "alt.zkd";
  writeBytes(file, {1, 2, 3});
  resetKernel();
  writeStreams({in(matrix(zkBYTE, 1, 1, {1}))});
  {
    // A processor that reads one matrix beyond its input leaves an empty matrix there.
    PinTable table({{0, zkBYTE}}, {});
    vbPutData(nullptr, nullptr, table.get());
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(1);
    ASSERT_EQ(zkInterface::zkGetVecLength(), 0);
    vbPutData(nullptr, nullptr, nullptr);
  }
  auto r = run("FileOutput", {{0, zkBYTE}}, {}, {par(("wfile://" + file).c_str())});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die 2. Matrix des Datenstroms enthält keine Elemente; die Datei \"" + file +
                         "\" wurde nicht geschrieben.");
  EXPECT_EQ(readBytes(file), (std::vector<unsigned char>{1, 2, 3}));
}

}  // namespace
}  // namespace fundor::testing
