// Bitmap files: the pixel copies against a reference, fixtures read and written byte for byte
// through "Input (Datei)" and "Speichern (Datei)", refused formats and damaged files.
#include <random>
#include <sstream>

#include "bmp_pixels.hpp"
#include "dib.hpp"
#include "fundor_testing.h"
#include "platform/testing/messagebox_recorder.h"

namespace fundor::testing {
namespace {

// A bitmap file made field by field; `rows` are the stored rows, bottom row first, padded.
struct Bmp {
  int32_t width = 0, height = 0;
  uint16_t bits = 8;
  uint16_t planes = 1;
  uint32_t compression = 0, sizeImage = 0, clrUsed = 0, clrImportant = 0, headerSize = 40;
  std::vector<RgbQuad> table;
  std::vector<BYTE> rows;
  Bytes file() const {
    const uint32_t offset = 14 + headerSize + static_cast<uint32_t>(table.size() * 4);
    Bytes b;
    b.raw("BM", 2).i32(static_cast<int32_t>(offset + rows.size())).i16(0).i16(0).i32(static_cast<int32_t>(offset));
    b.i32(static_cast<int32_t>(headerSize)).i32(width).i32(height).i16(static_cast<int16_t>(planes)).i16(static_cast<int16_t>(bits));
    b.i32(static_cast<int32_t>(compression)).i32(static_cast<int32_t>(sizeImage)).i32(0).i32(0);
    b.i32(static_cast<int32_t>(clrUsed)).i32(static_cast<int32_t>(clrImportant));
    for (uint32_t i = 40; i < headerSize; ++i) b.raw("", 1);
    b.raw(table.data(), table.size() * 4);
    return b.raw(rows.data(), rows.size());
  }
};

std::vector<RgbQuad> greyTable(int entries = 256) {
  std::vector<RgbQuad> t;
  for (int i = 0; i < entries; ++i) t.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
  return t;
}

// The 24-bit picture of 3 x 2 pixels: top row (10,20,30) (40,50,60) (70,80,90), bottom row
// (1,2,3) (4,5,6) (7,8,9), as this library writes it.
Bmp rgb3x2() {
  Bmp b;
  b.width = 3;
  b.height = 2;
  b.bits = 24;
  b.sizeImage = 24;
  b.rows = {3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0, 30, 20, 10, 60, 50, 40, 90, 80, 70, 0, 0, 0};
  return b;
}

// rgb3x2 with the 12-byte OS/2 header: WORD width, height, planes and bit count.
Bytes os2rgb3x2() {
  const Bmp b = rgb3x2();
  Bytes f;
  f.raw("BM", 2).i32(static_cast<int32_t>(26 + b.rows.size())).i16(0).i16(0).i32(26);
  f.i32(12).i16(3).i16(2).i16(1).i16(24);
  return f.raw(b.rows.data(), b.rows.size());
}

// An 8-bit picture 2 x 1 of the indices 3 and 200 with `table` and "colours used" clrUsed.
Bmp eightBit2x1(uint32_t clrUsed, std::vector<RgbQuad> table) {
  Bmp b;
  b.width = 2;
  b.height = 1;
  b.rows = {3, 200, 0, 0};
  b.clrUsed = clrUsed;
  b.table = std::move(table);
  return b;
}

// A colour table whose entry i is (i / 2, 255 - i, i) as red, green, blue.
std::vector<RgbQuad> colourTable(size_t entries = 256) {
  std::vector<RgbQuad> t;
  for (size_t i = 0; i < entries; ++i) t.push_back({BYTE(i), BYTE(255 - i), BYTE(i / 2), 0});
  return t;
}

std::string text(const Bytes& bytes) { return std::string(bytes.b.begin(), bytes.b.end()); }

std::string rfile(const std::string& p) { return "rfile://" + p; }
std::string wfile(const std::string& p) { return "wfile://" + p; }

// The pixel copies and the writer's conversion against a picture encoded here: a top-down
// picture of indices or colours becomes bitmap rows, and a region of it must come back.
template <class T>
void checkCopies(int32_t w, int32_t h, std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<RgbQuad> table(256);
  for (auto& c : table) c = {static_cast<BYTE>(byte(rng)), static_cast<BYTE>(byte(rng)), static_cast<BYTE>(byte(rng)), 0};
  for (int p : {1, 3}) {
    const size_t rowBytes = static_cast<size_t>((w * p + 3) / 4 * 4);
    std::vector<BYTE> picture(static_cast<size_t>(w * h * p)), bits(rowBytes * static_cast<size_t>(h), 0);
    for (auto& v : picture) v = static_cast<BYTE>(byte(rng));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int k = 0; k < p; ++k)  // stored bottom-up, colour pixels as blue, green, red
          bits[static_cast<size_t>(h - 1 - y) * rowBytes + static_cast<size_t>(x * p + k)] =
              picture[static_cast<size_t>((y * w + x) * p + (p - 1 - k))];
    const bmp::Region region{w / 3, h / 2, w - w / 3, h - h / 2};
    auto expectRegion = [&](auto format, int planes, auto value) {
      std::vector<T> out(static_cast<size_t>(region.dx * region.dy * planes));
      bmp::copyRegion(bits.data(), rowBytes, h, region, format, out.data());
      for (int y = 0; y < region.dy; ++y)
        for (int x = 0; x < region.dx; ++x)
          for (int k = 0; k < planes; ++k)
            ASSERT_EQ(out[static_cast<size_t>((y * region.dx + x) * planes + k)],
                      static_cast<T>(value(picture[static_cast<size_t>(((region.y + y) * w + region.x + x) * p + (p == 3 ? k : 0))], k)))
                << x << "," << y << " plane " << k;
    };
    if (p == 3) {
      expectRegion(bmp::CopyRgb24{}, 3, [](BYTE v, int) { return v; });
    } else {
      expectRegion(bmp::CopyGrey8{table.data()}, 1, [&](BYTE v, int) { return table[v].red; });
      expectRegion(bmp::CopyColor8{table.data()}, 3, [&](BYTE v, int k) {
        return k == 0 ? table[v].red : k == 1 ? table[v].green : table[v].blue;
      });
    }
    // Writing the picture back as elements gives the same rows, padding zero.
    std::vector<T> elements(picture.begin(), picture.end());
    std::vector<BYTE> written(bits.size(), 0);
    bmp::matrixToBits(elements.data(), w * p, w, h, p, written.data(), rowBytes);
    EXPECT_EQ(written, bits);
  }
}

TEST(BmpPixelsTest, CopiesMatchAnEncodedPictureForEveryTypeAndSize) {
  std::mt19937 rng(3);
  for (auto [w, h] : {std::pair{1, 1}, {1, 5}, {5, 1}, {3, 2}, {7, 3}, {13, 4}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    checkCopies<BYTE>(w, h, rng);
    checkCopies<LONG>(w, h, rng);
    checkCopies<float>(w, h, rng);
    checkCopies<double>(w, h, rng);
  }
  // Writing keeps the low eight bits of the truncated value.
  const std::vector<double> values = {300, -1, 3.9, 256};
  std::vector<BYTE> row(4);
  bmp::matrixToBits(values.data(), 4, 4, 1, 1, row.data(), 4);
  EXPECT_EQ(row, (std::vector<BYTE>{44, 255, 3, 0}));
}

TEST(DibTest, WritesItsRealSizeAndReadsBackTheSameHeaderTableAndBits) {
  Bmp b;
  b.width = 3;
  b.height = 1;
  b.clrUsed = 17;
  b.table.assign(17, RgbQuad{1, 2, 3, 0});
  b.rows = {0, 16, 5, 0};
  std::stringstream file(text(b.file()));
  CDib dib;
  ASSERT_TRUE(dib.ReadDib(file));
  EXPECT_EQ(dib.ColorTable().size(), 17u);
  EXPECT_EQ(dib.Bits(), b.rows);  // image size 0: row bytes x height
  EXPECT_FALSE(dib.IsGreyPalette());
  std::stringstream back;
  ASSERT_TRUE(dib.WriteDib(back));
  EXPECT_EQ(back.str(), text(b.file()));

  b.clrUsed = 256;
  b.table = greyTable();
  std::stringstream grey(text(b.file()));
  ASSERT_TRUE(dib.ReadDib(grey));
  EXPECT_TRUE(dib.IsGreyPalette());
  b.table[7].green = 8;
  std::stringstream almost(text(b.file()));
  ASSERT_TRUE(dib.ReadDib(almost));
  EXPECT_FALSE(dib.IsGreyPalette());
}

// "Colours used" 0 stands for the full table of the bit count, as far as the room before the bits
// allows; a table of 256 grey entries is grey however its field names it.
TEST(DibTest, ColoursUsedZeroReadsTheFullTableAsFarAsTheRoomAllows) {
  struct Case {
    const char* what;
    uint16_t bits;
    uint32_t clrUsed;
    std::vector<RgbQuad> table;  // what the file holds before its bits
    size_t entries;
    bool grey;
  } cases[] = {
      {"8 bits, the full grey table", 8, 0, greyTable(), 256, true},
      {"8 bits, 256 named", 8, 256, greyTable(), 256, true},
      {"8 bits, room for 201 grey entries", 8, 0, greyTable(201), 201, false},
      {"8 bits, no room", 8, 0, {}, 0, false},
      {"8 bits, 17 named in a room of 256", 8, 17, greyTable(), 17, false},
      {"4 bits, room for 20", 4, 0, std::vector<RgbQuad>(20, RgbQuad{1, 1, 1, 0}), 16, false},
      {"24 bits", 24, 0, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bmp b;
    b.width = 4;
    b.height = 1;
    b.bits = c.bits;
    b.clrUsed = c.clrUsed;
    b.table = c.table;
    b.rows.assign(static_cast<size_t>(CDib::RowBytes(4, c.bits)), 0);
    std::stringstream file(text(b.file()));
    CDib dib;
    ASSERT_TRUE(dib.ReadDib(file));
    EXPECT_EQ(dib.ColorTable().size(), c.entries);
    EXPECT_EQ(dib.IsGreyPalette(), c.grey);
    EXPECT_EQ(dib.Bits(), b.rows) << "the bits from the file header's offset";
  }
}

// The longer info headers of later versions hold the 40-byte header's fields at the same places;
// the colour table follows the whole header and the bits stand where the file header says.
TEST(DibTest, LongerInfoHeadersReadAsTheFortyByteOne) {
  for (uint32_t size : {52u, 56u, 108u, 124u}) {
    SCOPED_TRACE(size);
    Bmp b = eightBit2x1(0, colourTable());
    b.clrImportant = 9;
    Bmp plain = b;
    b.headerSize = size;
    std::stringstream file(text(b.file()));
    CDib dib;
    ASSERT_TRUE(dib.ReadDib(file));
    EXPECT_EQ(dib.Header().size, 40u);
    EXPECT_EQ(dib.Header().clrImportant, 9u);
    EXPECT_EQ(dib.ColorTable().size(), 256u);
    EXPECT_EQ(dib.ColorTable()[200].red, 100);
    EXPECT_EQ(dib.Bits(), b.rows);
    std::stringstream back;  // written again as the 40-byte form
    ASSERT_TRUE(dib.WriteFile(back, false));
    Bytes expected = plain.file();
    std::fill(expected.b.begin() + 2, expected.b.begin() + 6, 0);
    EXPECT_EQ(back.str(), text(expected));
  }
}

TEST(BmpFileTest, A24BitPictureReadsTopRowFirstAndWritesBackByteForByte) {
  ScratchFolder root;
  const Bytes fixture = rgb3x2().file();
  writeBytes(root / "bild.bmp", fixture.b);
  auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(rfile(root / "bild.bmp").c_str())});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  const Matrix& m = r.outputs[0][0];
  EXPECT_EQ((std::vector<int32_t>{m.x, m.y, m.planes}), (std::vector<int32_t>{3, 2, 3}));
  EXPECT_EQ(m.values, (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(m.name, root / "bild.bmp");

  auto w = fundor().call("FileOutput", {in(matrix(zkBYTE, 3, 2, m.values, 3))}, {},
                         {par(wfile(root / "neu/aus.BMP").c_str())});
  ASSERT_EQ(w.error, "");
  EXPECT_EQ(readBytes(root / "neu/aus.bmp"), fixture.b);  // the folder made, the size field real

  // The same picture behind the longer info headers most programs write reads the same.
  for (uint32_t size : {108u, 124u}) {
    Bmp longer = rgb3x2();
    longer.headerSize = size;
    writeBytes(root / "lang.bmp", longer.file().b);
    auto l = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(rfile(root / "lang.bmp").c_str())});
    ASSERT_EQ(l.error, "") << size;
    EXPECT_EQ(l.outputs[0][0].values, m.values) << size;
  }
  // The planes field is not looked at, here as in the picture views: planes 0 or 3 read as 1.
  for (uint16_t planes : {0, 3}) {
    Bmp odd = rgb3x2();
    odd.planes = planes;
    writeBytes(root / "ebenen.bmp", odd.file().b);
    auto l = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(rfile(root / "ebenen.bmp").c_str())});
    ASSERT_EQ(l.error, "") << planes;
    EXPECT_EQ(l.outputs[0][0].values, m.values) << planes;
  }
}

// An 8-bit picture gives the values of its colour table, also when "colours used" is 0 (the full
// table): one plane for a grey table of 256 entries, three planes red, green, blue otherwise.
TEST(BmpFileTest, EightBitPicturesReadTheirColourTable) {
  ScratchFolder root;
  std::vector<RgbQuad> shifted = greyTable();  // grey levels 15 above their indices, as tools write them
  for (size_t i = 0; i < shifted.size(); ++i) shifted[i].red = shifted[i].green = shifted[i].blue = BYTE(std::min<size_t>(i + 15, 255));
  const std::vector<RgbQuad> colours = colourTable();
  struct Case {
    const char* what;
    Bmp bmp;
    int32_t planes;
    std::vector<double> values;
  } cases[] = {
      {"grey table", eightBit2x1(256, greyTable()), 1, {3, 200}},
      {"colours used 0, grey table", eightBit2x1(0, shifted), 1, {18, 215}},
      {"colours used 0, colour table", eightBit2x1(0, colours), 3, {1, 252, 3, 100, 55, 200}},
      {"colour table", eightBit2x1(256, [] { auto t = greyTable(); t[3] = {30, 20, 10, 0}; return t; }()), 3,
       {10, 20, 30, 200, 200, 200}},
      {"colours used 0, room for 201 entries", eightBit2x1(0, colourTable(201)), 3, {1, 252, 3, 100, 55, 200}},
      {"colours used 0, room for 201 grey entries", eightBit2x1(0, std::vector<RgbQuad>(shifted.begin(), shifted.begin() + 201)),
       3, {18, 18, 18, 215, 215, 215}},
      {"a 124-byte header, colours used 0", [&] { Bmp b = eightBit2x1(0, shifted); b.headerSize = 124; return b; }(), 1,
       {18, 215}},
  };
  for (const Case& c : cases)
    for (zkType type : {zkBYTE, zkDOUBLE}) {
      SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
      writeBytes(root / "g.bmp", c.bmp.file().b);
      auto r = fundor().call("FileInput", {}, {out(type)}, {par(rfile(root / "g.bmp").c_str())});
      ASSERT_EQ(r.error, "");
      EXPECT_EQ(std::tuple(r.outputs[0][0].x, r.outputs[0][0].y, r.outputs[0][0].planes), std::tuple(2, 1, c.planes));
      EXPECT_EQ(r.outputs[0][0].values, c.values);
    }

  // A grey matrix 5 wide: rows of 8 bytes behind the grey table at 1078, the real file size.
  auto w = fundor().call("FileOutput", {in(matrix(zkLONG, 5, 1, {300, -1, 0, 1, 2}))}, {}, {par(wfile(root / "grau.bmp").c_str())});
  ASSERT_EQ(w.error, "");
  Bmp grey;
  grey.width = 5;
  grey.height = 1;
  grey.sizeImage = 8;
  grey.clrUsed = 256;
  grey.table = greyTable();
  grey.rows = {44, 255, 0, 1, 2, 0, 0, 0};
  EXPECT_EQ(readBytes(root / "grau.bmp"), grey.file().b);
  auto r = fundor().call("FileInput", {}, {out(zkBYTE)}, {par(rfile(root / "grau.bmp").c_str())});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44, 255, 0, 1, 2}));
  EXPECT_EQ(r.outputs[0][0].planes, 1);
}

TEST(BmpFileTest, RefusedFormatsAndDamagedFilesFailWithTheirTexts) {
  ScratchFolder root;
  const std::string file = root / "x.bmp";
  const std::string notSupported = "Prozessor-Fehler: Das Format des Bildes \"" + file + "\"  wird nicht unterstützt.";
  const std::string unreadable = "Prozessor-Fehler: Die Datei \"" + file + "\" konnte nicht gelesen werden.";
  auto variant = [](auto change) { Bmp b = rgb3x2(); change(b); return b.file(); };
  auto eightBit = [](auto change) {
    Bmp b;
    b.width = 4;
    b.height = 1;
    b.clrUsed = 2;
    b.table = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    b.rows = {0, 1, 1, 0};
    change(b);
    return b.file();
  };
  const std::string notYet = "Prozessor-Fehler: Das Format des Bildes \"" + file + "\"  wird noch nicht unterstützt.";
  // A form the reader refuses is named as a format, whatever its bits hold, and never as a damaged
  // file or with the kernel's size text; only a file that breaks its own headers is damaged.
  struct Case {
    const char* what;
    Bytes bytes;
    std::string error;
    bool box;  // the reader's "Lesefehler"
  } cases[] = {
      {"1 bit", eightBit([](Bmp& b) { b.bits = 1; b.rows = {0x40, 0, 0, 0}; }), notSupported, false},
      {"4 bits", eightBit([](Bmp& b) { b.bits = 4; }), notSupported, false},
      {"16 bits", variant([](Bmp& b) { b.bits = 16; }), notSupported, false},
      {"16 bits with bit fields and a 108-byte header", variant([](Bmp& b) { b.bits = 16; b.compression = 3; b.headerSize = 108; }),
       notSupported, false},
      {"32 bits", variant([](Bmp& b) { b.bits = 32; b.sizeImage = 0; }), notSupported, false},
      {"32 bits with a 124-byte header", variant([](Bmp& b) { b.bits = 32; b.sizeImage = 0; b.headerSize = 124; }),
       notSupported, false},
      {"a 12-byte header", os2rgb3x2(), notSupported, false},
      {"top-down with its image size", variant([](Bmp& b) { b.height = -2; }), notSupported, false},
      {"top-down without image size", variant([](Bmp& b) { b.height = -2; b.sizeImage = 0; }), notSupported, false},
      {"8 bits run-length 8", eightBit([](Bmp& b) { b.compression = 1; }), notYet, false},
      {"8 bits run-length 8, bits shorter than the rows", eightBit([](Bmp& b) { b.compression = 1; b.rows = {0, 1}; }),
       notYet, false},
      {"8 bits run-length 4", eightBit([](Bmp& b) { b.compression = 2; }), notSupported, false},
      {"24 bits with bit fields", variant([](Bmp& b) { b.compression = 3; }), notSupported, false},
      {"an index beyond the table", eightBit([](Bmp& b) { b.rows = {0, 1, 2, 0}; }), unreadable, false},
      {"8 bits, colours used 0, no table", eightBit([](Bmp& b) { b.clrUsed = 0; b.table.clear(); }), unreadable, false},
      {"an image size below the rows", variant([](Bmp& b) { b.sizeImage = 12; b.rows.resize(12); }), unreadable, false},
      // No picture at all, as the picture views find it too.
      {"width 0", variant([](Bmp& b) { b.width = 0; }), unreadable, false},
      {"width 0, no image size, no bits", variant([](Bmp& b) { b.width = 0; b.sizeImage = 0; b.rows.clear(); }),
       unreadable, false},
      {"height 0", variant([](Bmp& b) { b.height = 0; }), unreadable, false},
      {"height 0, no image size, no bits", variant([](Bmp& b) { b.height = 0; b.sizeImage = 0; b.rows.clear(); }),
       unreadable, false},
      {"width below 0", variant([](Bmp& b) { b.width = -3; }), unreadable, false},
      {"not BM", [&] { Bytes b = rgb3x2().file(); b.b[0] = 'X'; return b; }(), unreadable, true},
      {"a 124-byte header beyond the header block", [&] {
         Bmp b = rgb3x2();
         b.headerSize = 124;
         Bytes f = b.file();
         f.b[10] = 14 + 100;  // the bits' offset inside the info header
         return f;
       }(), unreadable, true},
      {"bits cut short", [&] { Bytes b = rgb3x2().file(); b.b.resize(b.b.size() - 1); return b; }(), unreadable, true},
      {"a table beyond the header block", eightBit([](Bmp& b) { b.clrUsed = 300; }), unreadable, true},
      {"a file header only", [&] { Bytes b = rgb3x2().file(); b.b.resize(14); return b; }(), unreadable, true},
  };
  for (const Case& c : cases)
    for (zkType type : {zkBYTE, zkDOUBLE}) {
      SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
      plat::testing::MessageBoxRecorder boxes;
      writeBytes(file, c.bytes.b);
      auto r = fundor().call("FileInput", {}, {out(type)}, {par(rfile(file).c_str())});
      EXPECT_EQ(r.returned, 0);
      EXPECT_EQ(r.error, c.error);
      EXPECT_TRUE(r.outputs[0].empty());
      EXPECT_EQ(boxes.texts(), c.box ? std::vector<std::string>{"Lesefehler"} : std::vector<std::string>{});
    }
  auto r = fundor().call("FileInput", {}, {out(zkSHORT)}, {par(rfile(file).c_str())});
  EXPECT_EQ(r.error, refusal("Output", 1));
  r = fundor().call("FileInput", {}, {out(zkBYTE)}, {par(rfile(root / "fehlt.bmp").c_str())});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Datei \"" + (root / "fehlt.bmp") + "\" konnte nicht geöffnet werden.");
}

TEST(BmpFileTest, EveryMatrixGetsItsOwnNumberedFile) {
  ScratchFolder root;
  const std::string base = root / "bild";
  struct Case {
    int count;
    std::vector<std::string> names;  // a selection of the names written
  } cases[] = {{1, {"bild.bmp"}},
               {3, {"bild1.bmp", "bild3.bmp"}},
               {10, {"bild1.bmp", "bild10.bmp"}},
               {12, {"bild01.bmp", "bild12.bmp"}},
               {100, {"bild01.bmp", "bild99.bmp", "bild100.bmp"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::filesystem::remove_all(root.path());
    std::vector<Matrix> matrices(static_cast<size_t>(c.count), matrix(zkBYTE, 1, 1, {7}));
    auto w = fundor().call("FileOutput", {in(zkBYTE, matrices)}, {}, {par(wfile(base + ".bmp").c_str())});
    ASSERT_EQ(w.error, "");
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root.path())) ++files;
    EXPECT_EQ(files, static_cast<size_t>(c.count));
    for (const std::string& name : c.names) EXPECT_TRUE(std::filesystem::exists(root / name)) << name;
  }

  const std::string onlyGreyOrRgb = "Prozessor-Fehler: Es können nur Grauwert- oder RGB-Bilder gespeichert werden.";
  auto w = fundor().call("FileOutput", {in(matrix(zkBYTE, 1, 1, {1, 2}, 2))}, {}, {par(wfile(base + ".bmp").c_str())});
  EXPECT_EQ(w.error, onlyGreyOrRgb);
  w = fundor().call("FileOutput", {in(zkBYTE, {})}, {}, {par(wfile(base + ".bmp").c_str())});
  EXPECT_EQ(w.error, onlyGreyOrRgb);
  w = fundor().call("FileOutput", {in(matrix(zkSHORT, 1, 1, {1}))}, {}, {par(wfile(base + ".bmp").c_str())});
  EXPECT_EQ(w.error, refusal("Input", 1));
}

}  // namespace
}  // namespace fundor::testing
