#include "platform/qt/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "bitmap_runs.h"
#include "platform/bitmap_form.h"
#include "platform/file_size.h"

namespace plat::qt {

static_assert(int64_t{kPictureAllocationLimitMB} * 1024 * 1024 >= (int64_t{INT32_MAX} / 3) * 4,
              "the limit must hold the 32-bit picture of the kernel's largest three-plane matrix");

void AllowKernelSizedPictures() { QImageReader::setAllocationLimit(kPictureAllocationLimitMB); }

namespace {

constexpr int64_t kFileHeaderSize = 14;
constexpr int64_t kInfoHeaderSize = 40;
constexpr int64_t kLimitBytes = int64_t{kPictureAllocationLimitMB} << 20;
// What a bitmap cut off in its pixel rows may lack at most, beyond as much as it holds: a file
// cut anywhere still shows, a file of a few bytes that claims a huge picture is damaged.
constexpr int64_t kLackingAllowance = int64_t{64} << 20;

template <class T>
T fieldAt(const char* bytes, int64_t offset) {
  T v;
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}

bool isRgb32(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// The bytes of one row of pixels, padded to whole 32-bit words as bitmaps and Qt's pictures lay them out.
int64_t lineBytes(int64_t width, int64_t bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Whether a view holding a picture of this size and format, and the copy it draws from, stays
// within the limit.
bool viewFits(int64_t width, int64_t height, QImage::Format format, ViewCopy copy) {
  const int64_t line = lineBytes(width, QImage::toPixelFormat(format).bitsPerPixel());
  const bool copied = copy == ViewCopy::Always || !isRgb32(format);
  return FileSize(line).times(height).plus(FileSize(copied ? width * 4 : 0).times(height)).atMost(kLimitBytes);
}

void refuse(PictureRefusal* why, PictureRefusal cause) {
  if (why != nullptr) *why = cause;
}

// The fields of a bitmap file's headers, the core ones of a header of 40 bytes or longer.
struct BitmapHeader {
  int64_t offBits, infoSize, width, height, rows;
  uint16_t bitCount;
  uint32_t compression, clrUsed;

  int64_t rowBytes() const { return lineBytes(width, bitCount); }
  bool uncompressed() const { return compression == 0 || compression == 3; }
};

std::optional<BitmapHeader> bitmapHeader(const QByteArray& bytes) {
  const char* file = bytes.constData();
  if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const char* info = file + kFileHeaderSize;
  BitmapHeader h{};
  h.offBits = fieldAt<uint32_t>(file, 10);
  h.infoSize = fieldAt<uint32_t>(info, 0);
  h.width = fieldAt<int32_t>(info, 4);
  h.height = fieldAt<int32_t>(info, 8);
  h.bitCount = fieldAt<uint16_t>(info, 14);
  h.compression = fieldAt<uint32_t>(info, 16);
  h.clrUsed = fieldAt<uint32_t>(info, 32);
  if (h.infoSize < kInfoHeaderSize || h.height == INT32_MIN) return std::nullopt;
  h.rows = h.height < 0 ? -h.height : h.height;
  return h;
}

// The most pixels one 2-byte run of a run-length coded bitmap gives.
constexpr int64_t kPixelsPerRun = 255;

// A bitmap whose file lacks far more of its pixels than it holds cannot be a picture cut short: it
// is damaged, refused before anything of the size it claims is made. Uncompressed, what it holds
// is its pixel rows' bytes; run-length coded, what its runs can give at most (255 pixels per 2
// bytes), counted in the bytes of the 8-bit picture they decode into. Other compressions are left
// to Qt's readers and their allocation limit.
bool cutBeyondRepair(const BitmapHeader& h, int64_t size) {
  if (h.width <= 0 || h.bitCount == 0) return false;
  const int64_t data = std::max<int64_t>(size - h.offBits, 0);
  FileSize needed, held;
  if (h.uncompressed()) {
    needed = FileSize(h.rowBytes()).times(h.rows);
    held = data;
  } else if (h.compression == 1 || h.compression == 2) {
    needed = FileSize(lineBytes(h.width, 8)).times(h.rows);
    held = FileSize(data / 2).times(kPixelsPerRun);
  } else {
    return false;
  }
  if (needed.atMost(held.value())) return false;
  return !needed.atMost(held.plus(std::max(kLackingAllowance, held.value())).value());
}

// A colour mask of a 16-bit bitmap: where its bits start and the largest value they hold.
struct Mask {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  // The channel of a pixel, full scale at 255.
  uint8_t of(uint32_t pixel) const {
    return max == 0 ? 0 : static_cast<uint8_t>((((pixel & mask) >> shift) * 255 + max / 2) / max);
  }
};

std::optional<Mask> maskOf(uint32_t m) {
  Mask k{m, 0, 0};
  if (m == 0) return k;
  while (((m >> k.shift) & 1) == 0) ++k.shift;
  k.max = m >> k.shift;
  if ((k.max & (k.max + 1)) != 0 || k.max > 0xffff) return std::nullopt;  // not one run of bits
  return k;
}

// Qt's readers decode into the picture they are given when it has the size and format they would
// make: made here with every bit 0, it keeps what a cut file lacks black (in an indexed picture the
// first colour of the file's table), never memory that nothing wrote. Its memory comes zeroed from
// the allocator, so that a large picture costs no pass over it, not even one that the reader then
// refuses.
QImage readIntoClearedPicture(QImageReader& reader, ViewCopy copy, PictureRefusal* why) {
  AllowKernelSizedPictures();
  const QSize size = reader.size();
  const QImage::Format format = reader.imageFormat();
  QImage picture;
  if (!size.isEmpty() && format != QImage::Format_Invalid) {
    if (!viewFits(size.width(), size.height(), format, copy)) {
      refuse(why, PictureRefusal::TooLarge);
      return {};
    }
    const int64_t bytesPerLine = lineBytes(size.width(), QImage::toPixelFormat(format).bitsPerPixel());
    void* bits = std::calloc(static_cast<size_t>(size.height()), static_cast<size_t>(bytesPerLine));
    const auto release = [](void* p) { std::free(p); };
    if (bits != nullptr) {
      picture = QImage(static_cast<uchar*>(bits), size.width(), size.height(), bytesPerLine, format, release, bits);
      if (picture.isNull()) std::free(bits);
    }
  }
  if (!reader.read(&picture)) {
    refuse(why, PictureRefusal::NoPicture);
    return {};
  }
  // A picture whose size the reader knew only once it read it is held to the limit all the same.
  if (!viewFits(picture.width(), picture.height(), picture.format(), copy)) {
    refuse(why, PictureRefusal::TooLarge);
    return {};
  }
  return picture;
}

QImage decodeBitmap(const QByteArray& bytes, ViewCopy copy, PictureRefusal* why) {
  const char* file = bytes.constData();
  const int64_t size = bytes.size();
  const std::optional<BitmapHeader> header = bitmapHeader(bytes);
  if (!header) return {};
  const BitmapHeader& h = *header;
  // Damaged whether this reader or Qt's would take the rest of it.
  if (!plat::bitmapHoldsAPicture(h.width, h.height) || cutBeyondRepair(h, size)) {
    refuse(why, PictureRefusal::NoPicture);
    return {};
  }
  const int64_t offBits = h.offBits, width = h.width, height = h.height, rows = h.rows;
  const uint16_t bitCount = h.bitCount;
  const char* info = file + kFileHeaderSize;
  // Uncompressed 8, 16 or 24 bits, 16 bits with colour masks (compression 3), or run-length coded
  // 8 (compression 1) or 4 bits (2), behind an info header of 40 bytes or one of its longer forms,
  // whose first 40 bytes hold the same fields.
  const bool runs = (h.compression == 1 && bitCount == 8) || (h.compression == 2 && bitCount == 4);
  const bool masks = h.compression == 3 && bitCount == 16;
  const bool known = h.infoSize == 40 || h.infoSize == 52 || h.infoSize == 56 || h.infoSize == 108 || h.infoSize == 124;
  if (!known || !(runs || masks || (h.compression == 0 && (bitCount == 8 || bitCount == 16 || bitCount == 24))))
    return {};
  // The colour masks of 16 bits: 5 bits each without compression, else the three that follow a
  // 40-byte header or stand in a longer one.
  int64_t tableAt = kFileHeaderSize + h.infoSize;
  Mask red{0x7c00, 10, 31}, green{0x3e0, 5, 31}, blue{0x1f, 0, 31};
  if (masks) {
    const int64_t at = h.infoSize == 40 ? tableAt : kFileHeaderSize + 40;
    if (at + 12 > size) return {};
    const auto r = maskOf(fieldAt<uint32_t>(file, at)), g = maskOf(fieldAt<uint32_t>(file, at + 4)),
               b = maskOf(fieldAt<uint32_t>(file, at + 8));
    if (!r || !g || !b) return {};
    red = *r, green = *g, blue = *b;
    if (h.infoSize == 40) tableAt += 12;
  }
  const int64_t entries = bitCount <= 8 ? (h.clrUsed != 0 ? h.clrUsed : int64_t{1} << bitCount) : 0;
  if (entries > (int64_t{1} << std::min<int>(bitCount, 8)) || tableAt + entries * 4 > offBits || offBits > size)
    return {};
  const int64_t rowBytes = h.rowBytes();
  const int64_t pixelBytes = std::max(bitCount / 8, 1);
  const QImage::Format format = bitCount <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32;
  if (!viewFits(width, rows, format, copy)) {
    refuse(why, PictureRefusal::TooLarge);
    return {};
  }
  const bool cut = runs || !FileSize(rowBytes).times(rows).plus(offBits).atMost(size);

  QList<QRgb> table(entries);
  for (int64_t i = 0; i < entries; ++i) {
    const char* e = file + tableAt + i * 4;
    table[i] = qRgb(static_cast<uint8_t>(e[2]), static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[0]));
  }
  // The pixels a file lacks are black: in an indexed picture a black entry of its table, or one
  // added to a table with room for it. A full table without black is left to Qt's reader where it
  // is uncompressed; run-length coded, such a picture shows the first colour of its table there.
  qsizetype black = 0;
  if (cut && bitCount <= 8) {
    black = table.indexOf(qRgb(0, 0, 0));
    if (black < 0 && table.size() == 256 && !runs) return {};
    if (black < 0) black = table.size() < 256 ? table.size() : 0;
  }
  QImage picture(static_cast<int>(width), static_cast<int>(rows), format);
  if (picture.isNull()) return {};
  uchar* const bits = picture.bits();
  const qsizetype bytesPerLine = picture.bytesPerLine();
  bool lacking = false;
  if (runs) {
    const detail::IndexRows out{bits, bytesPerLine, width, rows, height > 0};
    lacking = detail::decodeRunLengths(reinterpret_cast<const uint8_t*>(file + offBits), size - offBits, bitCount,
                                       out, static_cast<uint8_t>(black));
  }
  for (int64_t y = 0; y < rows && !runs; ++y) {
    // Rows are stored from the bottom up unless the height is negative.
    const int64_t at = offBits + (height > 0 ? rows - 1 - y : y) * rowBytes;
    // The whole pixels of the row that the file holds.
    const int64_t held = std::clamp<int64_t>((size - at) / pixelBytes, 0, width);
    lacking = lacking || held < width;
    const auto* src = reinterpret_cast<const uint8_t*>(file + std::min(at, size));
    uchar* dst = bits + y * bytesPerLine;
    if (bitCount == 8) {
      std::memcpy(dst, src, static_cast<size_t>(held));
      std::memset(dst + held, static_cast<int>(black), static_cast<size_t>(width - held));
      continue;
    }
    auto* out = reinterpret_cast<QRgb*>(dst);
    if (bitCount == 16) {
      for (int64_t x = 0; x < held; ++x, src += 2) {
        const uint32_t p = src[0] | uint32_t{src[1]} << 8;
        out[x] = qRgb(red.of(p), green.of(p), blue.of(p));
      }
    } else {
      for (int64_t x = 0; x < held; ++x, src += 3) out[x] = qRgb(src[2], src[1], src[0]);
    }
    std::fill(out + held, out + width, qRgb(0, 0, 0));
  }
  if (bitCount <= 8) {
    if (lacking && black == table.size()) table.append(qRgb(0, 0, 0));
    picture.setColorTable(table);
  }
  const auto xPels = fieldAt<int32_t>(info, 24), yPels = fieldAt<int32_t>(info, 28);
  if (xPels > 0) picture.setDotsPerMeterX(xPels);
  if (yPels > 0) picture.setDotsPerMeterY(yPels);
  return picture;
}

// A picture of Qt's readers, or of the platform's own where it takes the bytes.
QImage decode(const QByteArray& bytes, QImageReader& reader, ViewCopy copy, PictureRefusal* why) {
  PictureRefusal refusal = PictureRefusal::None;
  QImage picture = decodeBitmap(bytes, copy, &refusal);
  refuse(why, refusal);
  if (!picture.isNull() || refusal != PictureRefusal::None) return picture;
  return readIntoClearedPicture(reader, copy, why);
}

}  // namespace

QImage DecodeBitmap(const QByteArray& bytes) { return decodeBitmap(bytes, ViewCopy::WhereNotRgb32, nullptr); }

QImage DecodePicture(const QByteArray& bytes, ViewCopy copy, PictureRefusal* why) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return decode(bytes, reader, copy, why);
}

QImage ReadPicture(const QString& path, ViewCopy copy, PictureRefusal* why) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    refuse(why, PictureRefusal::NoPicture);
    return {};
  }
  const QByteArray bytes = file.readAll();
  // Qt's readers choose by the file's name before its content.
  QImageReader reader(path);
  return decode(bytes, reader, copy, why);
}

bool FitsView(QSize size, QImage::Format format, ViewCopy copy) {
  return viewFits(size.width(), size.height(), format, copy);
}

QImage ScreenPicture(const QImage& picture) {
  return isRgb32(picture.format()) || picture.isNull() ? picture : picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace plat::qt
