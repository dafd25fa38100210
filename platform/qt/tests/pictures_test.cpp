// Picture files decoded for the picture views: the bitmaps of the kernel's forms by the platform's
// own reader, into the very picture Qt's bitmap reader makes of them, and everything else by Qt.
#include "platform/qt/pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "norvalis/testing/files.h"
#include "norvalis/testing/memory.h"

namespace {

using plat::qt::ViewCopy;

// The fields of a bitmap file that the cases vary; the rest as the kernel's pictures have them.
struct BitmapForm {
  int32_t width = 5;
  int32_t height = 3;  // negative: stored from the top down
  uint16_t bits = 8;
  uint32_t colours = 0;  // the info header's colours in use (0: the bit count's full table)
  int32_t pelsPerMeter = 0;
  uint32_t infoSize = 40;
  uint32_t compression = 0;
  int64_t cut = 0;       // bytes taken off the end of the file
  int64_t blackAt = -1;  // the colour-table entry made black (-1: none is)
};

template <class T>
void put(QByteArray& bytes, int64_t at, T v) {
  std::memcpy(bytes.data() + at, &v, sizeof v);
}

// A bitmap file of that form with a colour table and pixel bytes that differ from place to place.
QByteArray bitmapFile(const BitmapForm& f) {
  const int64_t entries = f.bits <= 8 ? (f.colours != 0 ? f.colours : int64_t{1} << f.bits) : 0;
  const int64_t offBits = 14 + f.infoSize + entries * 4;
  const int64_t rows = f.height < 0 ? -int64_t{f.height} : f.height;
  const int64_t rowBytes = (int64_t{f.width} * f.bits + 31) / 32 * 4;
  QByteArray bytes(offBits + rowBytes * rows, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  put<uint32_t>(bytes, 2, static_cast<uint32_t>(bytes.size()));
  put<uint32_t>(bytes, 10, static_cast<uint32_t>(offBits));
  put<uint32_t>(bytes, 14, f.infoSize);
  put<int32_t>(bytes, 18, f.width);
  put<int32_t>(bytes, 22, f.height);
  put<uint16_t>(bytes, 26, 1);
  put<uint16_t>(bytes, 28, f.bits);
  put<uint32_t>(bytes, 30, f.compression);
  put<int32_t>(bytes, 38, f.pelsPerMeter);
  put<int32_t>(bytes, 42, f.pelsPerMeter);
  put<uint32_t>(bytes, 46, f.colours);
  for (int64_t i = 0; i < entries; ++i)
    for (int k = 0; k < 3; ++k)
      bytes[static_cast<qsizetype>(14 + f.infoSize + i * 4 + k)] =
          static_cast<char>(i == f.blackAt ? 0 : i * (k + 1) * 37 + k);
  for (int64_t y = 0; y < rows; ++y)
    for (int64_t x = 0; x < rowBytes; ++x) {
      // An 8-bit picture names only entries its table holds.
      const int64_t v = (y * 131 + x * 7) % (entries != 0 ? entries : 256);
      bytes[static_cast<qsizetype>(offBits + y * rowBytes + x)] = static_cast<char>(v);
    }
  bytes.chop(f.cut);
  return bytes;
}

QImage qtReads(const QByteArray& bytes) {
  QImage picture;
  picture.loadFromData(bytes);
  return picture;
}

// The forms the kernel's pictures take (8-bit grey, 24-bit colour) and their kin: the platform's
// reader gives what Qt's bitmap reader gives, to the pixel, the colour table and the resolution.
TEST(Pictures, BitmapsOfTheKernelsFormsDecodeAsQtDecodesThem) {
  const BitmapForm forms[] = {
      {.width = 5, .height = 3, .bits = 8},
      {.width = 1, .height = 1, .bits = 8},
      {.width = 6, .height = 4, .bits = 8, .colours = 16},
      {.width = 7, .height = -4, .bits = 8, .pelsPerMeter = 2835},
      {.width = 1, .height = 1, .bits = 24},
      {.width = 5, .height = 3, .bits = 24, .pelsPerMeter = 3780},
      {.width = 9, .height = -2, .bits = 24},
      {.width = 3, .height = 1, .bits = 24, .colours = 16},
      // The longer info headers that most programs write: the same fields in their first 40 bytes.
      {.width = 5, .height = 3, .bits = 24, .infoSize = 108},
      {.width = 6, .height = -2, .bits = 8, .colours = 16, .infoSize = 124},
      {.width = 4, .height = 3, .bits = 24, .infoSize = 56},
  };
  for (const BitmapForm& f : forms) {
    SCOPED_TRACE(testing::Message() << f.width << " x " << f.height << ", " << f.bits << " bits, " << f.colours
                                    << " colours");
    const QByteArray bytes = bitmapFile(f);
    // The reference is the same picture behind a 40-byte info header, which every reader takes.
    BitmapForm plain = f;
    plain.infoSize = 40;
    const QImage qt = qtReads(bitmapFile(plain));
    ASSERT_FALSE(qt.isNull());
    const QImage own = plat::qt::DecodeBitmap(bytes);
    EXPECT_EQ(own, qt);
    EXPECT_EQ(own.format(), qt.format());
    EXPECT_EQ(own.colorTable(), qt.colorTable());
    EXPECT_EQ(std::pair(own.dotsPerMeterX(), own.dotsPerMeterY()), std::pair(qt.dotsPerMeterX(), qt.dotsPerMeterY()));
    EXPECT_EQ(plat::qt::DecodePicture(bytes, ViewCopy::WhereNotRgb32), qt);
  }
}

// A side longer than 16384 pixels, which some of Qt's bitmap readers refuse whatever the picture's
// size: the kernel writes such pictures, and they decode (as Qt decodes them where it does).
TEST(Pictures, APictureLongerThan16384PixelsOnASideDecodes) {
  const BitmapForm forms[] = {{.width = 20000, .height = 200, .bits = 24}, {.width = 200, .height = -20000, .bits = 8}};
  for (const BitmapForm& f : forms) {
    SCOPED_TRACE(testing::Message() << f.width << " x " << f.height);
    const QByteArray bytes = bitmapFile(f);
    const QImage own = plat::qt::DecodePicture(bytes, ViewCopy::WhereNotRgb32);
    ASSERT_EQ(own.size(), QSize(f.width, std::abs(f.height)));
    if (const QImage qt = qtReads(bytes); !qt.isNull()) {
      EXPECT_EQ(own, qt);
    }
  }
}

// Fresh heap memory holds the complement of the byte while one lives (glibc's perturbation), so
// that a picture keeping memory that nothing wrote shows it.
class HeapFilledWith {
 public:
  explicit HeapFilledWith(int byte) { mallopt(M_PERTURB, byte); }
  ~HeapFilledWith() { mallopt(M_PERTURB, 0); }
  HeapFilledWith(const HeapFilledWith&) = delete;
  HeapFilledWith& operator=(const HeapFilledWith&) = delete;
};

// The bytes decoded by the platform's bitmap reader, as picture bytes and as the file at path
// (written here), with fresh heap memory holding the complement of heapByte.
std::array<QImage, 3> decodedEachWay(const QByteArray& bytes, const std::string& path, int heapByte) {
  norvalis::testing::writeFile(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  const HeapFilledWith fill(heapByte);
  return {plat::qt::DecodeBitmap(bytes), plat::qt::DecodePicture(bytes, ViewCopy::WhereNotRgb32),
          plat::qt::ReadPicture(QString::fromStdString(path), ViewCopy::Always)};
}

// Other bitmaps are Qt's to read or to refuse, into a picture that holds nothing the allocator
// left: the pixels a run-length coded picture skips come out the same whatever the heap held.
TEST(Pictures, OtherPicturesAreLeftToQt) {
  QByteArray png;
  {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
  }
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"32 bits", bitmapFile({.bits = 32})},
      {"4 bits", bitmapFile({.bits = 4})},
      {"an info header of unknown length", bitmapFile({.bits = 24, .infoSize = 64})},
      {"no info header", QByteArray("BM", 2) + QByteArray(30, '\0')},
      {"PNG", png},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(plat::qt::DecodeBitmap(c.bytes).isNull());
    QImage decoded[2];
    for (const int k : {0, 1}) {
      const HeapFilledWith fill(k == 0 ? 0x5a : 0xa5);
      decoded[k] = plat::qt::DecodePicture(c.bytes, ViewCopy::WhereNotRgb32);
    }
    EXPECT_EQ(decoded[0], decoded[1]);
    const QImage qt = qtReads(c.bytes);
    EXPECT_EQ(decoded[0].size(), qt.size());
    EXPECT_EQ(decoded[0].format(), qt.format());
  }
}

// A bitmap cut off in its pixel rows shows the pixels it holds and, for those it lacks, black (or,
// in an indexed picture of a form Qt reads, the first colour of its table): never what the
// allocator held. The kernel's forms are read by the platform's reader itself, also where Qt's
// refuses the size; the pixels of the row the file ends in are read as far as they are whole.
TEST(Pictures, ABitmapCutOffInItsPixelRowsShowsWhatItLacksAsBlack) {
  const struct {
    const char* what;
    BitmapForm form;
    int64_t kept;  // bytes of pixel rows the cut file keeps
    bool own;      // decoded by the platform's reader (else by Qt's)
  } cases[] = {
      {"8 bits, black at 0, mid-row", {.width = 5, .height = 4, .bits = 8, .blackAt = 0}, 13, true},
      {"8 bits, black at 200, top down", {.width = 7, .height = -3, .bits = 8, .blackAt = 200}, 8, true},
      {"8 bits, 16 colours without black", {.width = 6, .height = 5, .bits = 8, .colours = 16}, 16, true},
      {"8 bits, at a row's end", {.width = 4, .height = 3, .bits = 8, .blackAt = 9}, 4, true},
      {"8 bits, no pixel row", {.width = 3, .height = 2, .bits = 8, .colours = 2}, 0, true},
      {"24 bits, mid-pixel", {.width = 5, .height = 3, .bits = 24}, 23, true},
      {"24 bits, top down", {.width = 3, .height = -4, .bits = 24}, 13, true},
      {"24 bits, 20000 pixels wide", {.width = 20000, .height = 2, .bits = 24}, 60000 + 400, true},
      {"8 bits, a full table without black", {.width = 5, .height = 4, .bits = 8}, 10, false},
      {"4 bits", {.width = 9, .height = 4, .bits = 4}, 9, false},
      {"32 bits", {.width = 5, .height = 3, .bits = 32}, 30, false},
      {"24 bits, a longer info header", {.width = 5, .height = 3, .bits = 24, .infoSize = 108}, 20, true},
  };
  const norvalis::testing::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BitmapForm& f = c.form;
    const QByteArray whole = bitmapFile(f);
    const QImage asRead = plat::qt::DecodePicture(whole, ViewCopy::WhereNotRgb32);
    ASSERT_FALSE(asRead.isNull());
    const QImage complete = asRead.convertToFormat(QImage::Format_RGB32);
    const int64_t entries = f.bits <= 8 ? (f.colours != 0 ? f.colours : int64_t{1} << f.bits) : 0;
    const int64_t offBits = 14 + f.infoSize + entries * 4;
    const QByteArray bytes = whole.left(static_cast<qsizetype>(offBits + c.kept));
    const int64_t rows = std::abs(int64_t{f.height});
    const int64_t rowBytes = (int64_t{f.width} * f.bits + 31) / 32 * 4;
    const QRgb lacking = c.own || asRead.colorCount() == 0 ? qRgb(0, 0, 0) : asRead.color(0);
    const std::string path = dir.file("cut.bmp");
    for (const int heapByte : {0x5a, 0xa5}) {
      const std::array<QImage, 3> decoded = decodedEachWay(bytes, path, heapByte);
      EXPECT_EQ(decoded[0].isNull(), !c.own);
      for (const QImage& d : {decoded[1], decoded[2]}) {
        ASSERT_EQ(d.size(), complete.size());
        const QImage rgb = d.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
          // Where the pixel row starts in the file and how many of its bytes the cut file holds.
          const int64_t start = (f.height > 0 ? rows - 1 - y : y) * rowBytes;
          const int64_t held = std::clamp<int64_t>(c.kept - start, 0, rowBytes);
          for (int x = 0; x < rgb.width(); ++x) {
            const bool wholePixel = (int64_t{x} + 1) * f.bits <= held * 8;
            const QRgb got = rgb.pixel(x, y);
            if (held == rowBytes || (c.own && wholePixel)) {
              ASSERT_EQ(got, complete.pixel(x, y)) << x << ", " << y << " heap " << heapByte;
            } else if (held == 0 || c.own) {
              ASSERT_EQ(got, lacking) << x << ", " << y << " heap " << heapByte;
            } else {
              ASSERT_TRUE(got == complete.pixel(x, y) || got == lacking) << x << ", " << y << " heap " << heapByte;
            }
          }
        }
      }
    }
  }
}

// Run-length coded pixel data written step by step, with what each pixel should show: the index
// that the data gives it and the byte of the data that holds that index (-1: none, the pixel
// lacks). Rows count in the data's order; pixels past a row's end are dropped.
struct RunData {
  RunData(int bitsPerPixel, int64_t w, int64_t h)
      : bits(bitsPerPixel), width(w), rows(h), index(static_cast<size_t>(w * h), 0), from(static_cast<size_t>(w * h), -1) {}
  int bits;
  int64_t width, rows;
  std::vector<uint8_t> bytes;
  std::vector<int> index;
  std::vector<int64_t> from;
  int64_t row = 0, x = 0;

  void set(int v, int64_t byteAt) {
    if (x < width && row < rows) {
      index[static_cast<size_t>(row * width + x)] = v;
      from[static_cast<size_t>(row * width + x)] = byteAt;
    }
    ++x;
  }
  int pixelOf(uint8_t b, int k) const { return bits == 8 ? b : (k % 2 == 0 ? b >> 4 : b & 15); }
  RunData& run(int n, uint8_t v) {
    bytes.insert(bytes.end(), {static_cast<uint8_t>(n), v});
    for (int k = 0; k < n; ++k) set(pixelOf(v, k), static_cast<int64_t>(bytes.size()) - 1);
    return *this;
  }
  // Pixels as they stand (at least 3), packed two to a byte with 4 bits, padded to a word.
  RunData& absolute(const std::vector<int>& pixels) {
    bytes.insert(bytes.end(), {0, static_cast<uint8_t>(pixels.size())});
    const size_t first = bytes.size();
    for (size_t k = 0; k < pixels.size(); ++k) {
      if (bits == 8 || k % 2 == 0) bytes.push_back(0);
      bytes.back() |= static_cast<uint8_t>(bits == 8 || k % 2 == 1 ? pixels[k] : pixels[k] << 4);
      set(pixels[k], static_cast<int64_t>(bytes.size()) - 1);
    }
    if ((bytes.size() - first) % 2 != 0) bytes.push_back(0);
    return *this;
  }
  RunData& endOfLine() {
    bytes.insert(bytes.end(), {0, 0});
    ++row;
    x = 0;
    return *this;
  }
  RunData& move(uint8_t dx, uint8_t dy) {
    bytes.insert(bytes.end(), {0, 2, dx, dy});
    row += dy;
    x += dx;
    return *this;
  }
  RunData& end() {
    bytes.insert(bytes.end(), {0, 1});
    return *this;
  }
  bool givesEveryPixel() const { return std::find(from.begin(), from.end(), -1) == from.end(); }
};

// The bitmap file of that form holding the data.
QByteArray runLengthFile(BitmapForm f, const RunData& data) {
  f.compression = f.bits == 8 ? 1 : 2;
  QByteArray bytes = bitmapFile(f);
  const int64_t entries = f.colours != 0 ? f.colours : int64_t{1} << f.bits;
  bytes.truncate(static_cast<qsizetype>(14 + f.infoSize + entries * 4));
  bytes.append(reinterpret_cast<const char*>(data.bytes.data()), static_cast<qsizetype>(data.bytes.size()));
  put<uint32_t>(bytes, 2, static_cast<uint32_t>(bytes.size()));
  return bytes;
}

// Run-length coded bitmaps of 8 and 4 bits are the platform reader's too: whole, they decode as
// Qt decodes the pixels their data gives; cut after any byte of their data, every pixel whose
// index the cut file holds shows as in the whole file, and every other one black (or the first
// colour of a full table without black), whatever the heap held.
TEST(Pictures, ARunLengthCodedBitmapShowsThePixelsItsDataGivesAndBlackForTheRest) {
  const struct {
    const char* what;
    BitmapForm form;
    RunData data;
  } cases[] = {
      {"8 bits, every pixel given",
       {.width = 5, .height = 3, .bits = 8, .colours = 12},
       RunData{8, 5, 3}.run(5, 7).endOfLine().run(2, 1).absolute({3, 4, 5}).endOfLine().absolute({9, 10, 11, 2}).run(1, 6).end()},
      {"8 bits, moves, an early end of line and of the bitmap",
       {.width = 6, .height = 4, .bits = 8, .colours = 20, .blackAt = 13},
       RunData{8, 6, 4}.run(2, 5).move(2, 0).run(2, 6).endOfLine().absolute({1, 2, 3}).endOfLine().move(3, 1).run(2, 9).end()},
      {"8 bits, top down, without an end of the bitmap",
       {.width = 4, .height = -3, .bits = 8, .colours = 8},
       RunData{8, 4, 3}.run(4, 1).endOfLine().absolute({2, 3, 4, 5}).endOfLine().run(3, 7).run(1, 6)},
      {"8 bits, a run past the row's end",
       {.width = 3, .height = 2, .bits = 8, .colours = 4},
       RunData{8, 3, 2}.run(5, 2).endOfLine().absolute({1, 3, 2, 1}).end()},
      {"8 bits, a full table without black",
       {.width = 4, .height = 2, .bits = 8},
       RunData{8, 4, 2}.run(3, 200).endOfLine().absolute({17, 18, 19, 20}).end()},
      {"4 bits, every pixel given",
       {.width = 7, .height = 3, .bits = 4},
       RunData{4, 7, 3}.run(7, 0x12).endOfLine().absolute({3, 4, 5, 6, 7, 8, 9}).endOfLine().run(3, 0xab).run(4, 0xcd).end()},
      {"8 bits, a longer info header",
       {.width = 4, .height = 2, .bits = 8, .colours = 6, .infoSize = 124},
       RunData{8, 4, 2}.run(2, 3).move(1, 0).run(1, 5).endOfLine().absolute({1, 2, 4}).end()},
      {"4 bits, moves and an odd run",
       {.width = 7, .height = 3, .bits = 4, .colours = 10, .blackAt = 0},
       RunData{4, 7, 3}.run(3, 0x12).move(1, 1).absolute({3, 4, 5}).endOfLine().run(5, 0x98).end()},
  };
  const norvalis::testing::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray whole = runLengthFile(c.form, c.data);
    const int64_t dataAt = whole.size() - static_cast<int64_t>(c.data.bytes.size());
    const int64_t rows = std::abs(int64_t{c.form.height});
    const QImage qt = qtReads(whole);
    ASSERT_FALSE(qt.isNull());
    const QImage own = plat::qt::DecodeBitmap(whole);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.format(), QImage::Format_Indexed8);
    if (c.data.givesEveryPixel()) {
      EXPECT_EQ(own, qt);
      EXPECT_EQ(own.colorTable(), qt.colorTable());
    }
    const QList<QRgb> table = qt.colorTable();
    const QRgb lacking = table.contains(qRgb(0, 0, 0)) || table.size() < 256 ? qRgb(0, 0, 0) : table[0];
    // The picture's row of the data's row r.
    const auto pictureRow = [&](int64_t r) { return static_cast<int>(c.form.height > 0 ? rows - 1 - r : r); };
    for (int64_t r = 0; r < rows; ++r)
      for (int64_t x = 0; x < c.form.width; ++x)
        if (c.data.from[static_cast<size_t>(r * c.form.width + x)] >= 0) {
          ASSERT_EQ(own.pixel(static_cast<int>(x), pictureRow(r)), qt.pixel(static_cast<int>(x), pictureRow(r)))
              << x << ", " << r;
        }

    const std::string path = dir.file("runs.bmp");
    for (int64_t kept = 0; kept <= static_cast<int64_t>(c.data.bytes.size()); ++kept) {
      SCOPED_TRACE(testing::Message() << kept << " bytes of data");
      const QByteArray bytes = whole.left(static_cast<qsizetype>(dataAt + kept));
      for (const int heapByte : {0x5a, 0xa5}) {
        for (const QImage& d : decodedEachWay(bytes, path, heapByte)) {
          ASSERT_EQ(d.size(), own.size());
          for (int64_t r = 0; r < rows; ++r)
            for (int64_t x = 0; x < c.form.width; ++x) {
              const size_t at = static_cast<size_t>(r * c.form.width + x);
              const int64_t from = c.data.from[at];
              const QRgb expected = from >= 0 && from < kept ? table[c.data.index[at]] : lacking;
              ASSERT_EQ(d.pixel(static_cast<int>(x), pictureRow(r)), expected) << x << ", " << r << " heap " << heapByte;
            }
        }
      }
    }
  }
}

// A 16-bit bitmap of these pixels: 5 bits a colour without compression, else with the colour
// masks, after a 40-byte info header or inside a longer one.
QByteArray sixteenBitFile(int32_t width, int32_t height, uint32_t compression, uint32_t infoSize,
                          std::array<uint32_t, 3> masks, const std::vector<uint16_t>& pixels) {
  const int64_t maskBytes = compression == 3 && infoSize == 40 ? 12 : 0;
  const int64_t offBits = 14 + infoSize + maskBytes;
  const int64_t rows = std::abs(int64_t{height});
  const int64_t rowBytes = (int64_t{width} * 16 + 31) / 32 * 4;
  QByteArray bytes(offBits + rowBytes * rows, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  put<uint32_t>(bytes, 2, static_cast<uint32_t>(bytes.size()));
  put<uint32_t>(bytes, 10, static_cast<uint32_t>(offBits));
  put<uint32_t>(bytes, 14, infoSize);
  put<int32_t>(bytes, 18, width);
  put<int32_t>(bytes, 22, height);
  put<uint16_t>(bytes, 26, 1);
  put<uint16_t>(bytes, 28, 16);
  put<uint32_t>(bytes, 30, compression);
  if (compression == 3)
    for (int k = 0; k < 3; ++k) put<uint32_t>(bytes, 14 + 40 + 4 * k, masks[static_cast<size_t>(k)]);
  for (int64_t y = 0; y < rows; ++y)
    for (int64_t x = 0; x < width; ++x)
      put<uint16_t>(bytes, offBits + y * rowBytes + 2 * x, pixels[static_cast<size_t>(y * width + x)]);
  return bytes;
}

// Each colour of a 16-bit bitmap at its full scale is 255, whatever its bits: a value v of n bits
// shows as v * 255 / (2^n - 1), rounded.
TEST(Pictures, ASixteenBitBitmapShowsEachColoursFullScaleAs255) {
  const std::vector<uint16_t> pixels = {0x7fff, 0xffff, 0x7c00, 0x03e0, 0x001f, 0x0421, 0x0010, 0x0400, 0x8000, 0x0000};
  const struct {
    const char* what;
    uint32_t compression, infoSize;
    std::array<uint32_t, 3> masks;
  } forms[] = {
      {"5 bits a colour", 0, 40, {0x7c00, 0x03e0, 0x001f}},
      {"5 bits a colour, longer header", 0, 124, {0x7c00, 0x03e0, 0x001f}},
      {"masks 5-6-5", 3, 40, {0xf800, 0x07e0, 0x001f}},
      {"masks 5-6-5 in a longer header", 3, 108, {0xf800, 0x07e0, 0x001f}},
      {"masks 5-5-5", 3, 40, {0x7c00, 0x03e0, 0x001f}},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.what);
    for (const int32_t height : {2, -2}) {
      const QByteArray bytes = sixteenBitFile(5, height, f.compression, f.infoSize, f.masks, pixels);
      const QImage picture = plat::qt::DecodePicture(bytes, ViewCopy::WhereNotRgb32);
      ASSERT_EQ(picture.size(), QSize(5, 2));
      EXPECT_EQ(picture.format(), QImage::Format_RGB32);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
          const uint16_t p = pixels[static_cast<size_t>(y * 5 + x)];
          int channel[3];
          for (int k = 0; k < 3; ++k) {
            const uint32_t m = f.masks[static_cast<size_t>(k)];
            const int shift = __builtin_ctz(m);
            const uint32_t max = m >> shift;
            channel[k] = static_cast<int>(std::lround(((p & m) >> shift) * 255.0 / max));
          }
          const int row = height > 0 ? 1 - y : y;  // the file's first row is the picture's last
          ASSERT_EQ(picture.pixel(x, row), qRgb(channel[0], channel[1], channel[2])) << x << ", " << y;
        }
    }
  }
}

// A file of about a kilobyte whose header claims 40,000 x 40,000 pixels (or 20,000 x 20,000, which
// the limit would take) is refused before any picture of that size is made: it is damaged,
// uncompressed because it holds almost none of its rows, run-length coded because its runs can
// give at most 255 pixels per 2 bytes. A smaller claim in as small a file still shows, black where
// the file ends.
TEST(Pictures, ATinyFileClaimingAHugePictureIsRefusedBeforeItIsMade) {
  using plat::qt::PictureRefusal;
  // The headers of such files and a few bytes of what should follow them.
  const auto claim = [](BitmapForm f, const QByteArray& after, int32_t side = 40000) {
    f.width = 1;  // the file is made for one pixel a row, then claims the whole width
    f.height = f.height < 0 ? -1 : 1;
    QByteArray bytes = bitmapFile(f);
    bytes.truncate(static_cast<qsizetype>(14 + f.infoSize + (f.bits <= 8 ? (int64_t{1} << f.bits) * 4 : 0)));
    put<int32_t>(bytes, 18, side);
    put<int32_t>(bytes, 22, f.height < 0 ? -side : side);
    return bytes + after;
  };
  // Runs of 255 pixels, as many as 120 bytes hold.
  QByteArray runs;
  for (int i = 0; i < 60; ++i) runs += QByteArray("\xff\x01", 2);
  const QByteArray some(60, '\x11');
  const struct {
    const char* what;
    QByteArray bytes;
    PictureRefusal why;
  } cases[] = {
      {"8 bits", claim({.bits = 8}, some), PictureRefusal::NoPicture},
      {"24 bits", claim({.bits = 24}, some), PictureRefusal::NoPicture},
      {"24 bits, a longer header", claim({.height = -1, .bits = 24, .infoSize = 124}, some), PictureRefusal::NoPicture},
      {"run-length coded, only the end of the bitmap", claim({.bits = 8, .compression = 1}, QByteArray("\0\1", 2)),
       PictureRefusal::NoPicture},
      {"run-length coded 8 bits, 120 bytes of runs", claim({.bits = 8, .compression = 1}, runs, 20000),
       PictureRefusal::NoPicture},
      {"run-length coded 4 bits, 120 bytes of runs", claim({.bits = 4, .compression = 2}, runs, 20000),
       PictureRefusal::NoPicture},
  };
  const norvalis::testing::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("huge.bmp");
    norvalis::testing::writeFile(path, std::string_view(c.bytes.constData(), static_cast<size_t>(c.bytes.size())));
    ASSERT_TRUE(norvalis::testing::resetPeakMemory());
    const long before = norvalis::testing::statusKb("VmRSS");
    PictureRefusal why[2] = {PictureRefusal::None, PictureRefusal::None};
    EXPECT_TRUE(plat::qt::DecodePicture(c.bytes, ViewCopy::WhereNotRgb32, &why[0]).isNull());
    EXPECT_TRUE(plat::qt::ReadPicture(QString::fromStdString(path), ViewCopy::Always, &why[1]).isNull());
    EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, 64 * 1024) << "kB taken at most";
    EXPECT_EQ(why[0], c.why);
    EXPECT_EQ(why[1], c.why);
  }

  // A header that holds no picture: no width, no height. The board's file input refuses these
  // too. The planes field is not looked at, by either: a picture of planes 0 or 2 shows as one of
  // planes 1.
  const struct {
    const char* what;
    int64_t at;
    int32_t value;
  } noPicture[] = {{"width 0", 18, 0}, {"height 0", 22, 0}, {"width -5", 18, -5}};
  for (const auto& c : noPicture) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = bitmapFile({});
    put<int32_t>(bytes, c.at, c.value);
    PictureRefusal why = PictureRefusal::None;
    EXPECT_TRUE(plat::qt::DecodePicture(bytes, ViewCopy::WhereNotRgb32, &why).isNull());
    EXPECT_EQ(why, PictureRefusal::NoPicture);
  }
  for (uint16_t planes : {0, 2}) {
    SCOPED_TRACE(planes);
    QByteArray bytes = bitmapFile({.bits = 24});
    const QImage one = plat::qt::DecodePicture(bytes, ViewCopy::WhereNotRgb32);
    put<uint16_t>(bytes, 26, planes);
    const QImage other = plat::qt::DecodePicture(bytes, ViewCopy::WhereNotRgb32);
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(other, one);
  }

  // 4,000 x 4,000 pixels of 8 bits (16 MB) claimed by a file of a kilobyte: cut, not damaged.
  QByteArray claimed = bitmapFile({.width = 1, .height = 1, .bits = 8, .blackAt = 3});
  put<int32_t>(claimed, 18, 4000);
  put<int32_t>(claimed, 22, 4000);
  const QImage small = plat::qt::DecodePicture(claimed, ViewCopy::WhereNotRgb32);
  ASSERT_EQ(small.size(), QSize(4000, 4000));
  EXPECT_EQ(small.pixel(3999, 0), qRgb(0, 0, 0));
}

}  // namespace
