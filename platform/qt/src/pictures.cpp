#include "platform/qt/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "bitmap_runs.h"
#include "platform/file_size.h"

namespace plat::qt {

static_assert(int64_t{kPictureAllocationLimitMB} * 1024 * 1024 >= (int64_t{INT32_MAX} / 3) * 4,
              "the limit must hold the 32-bit picture of the kernel's largest three-plane matrix");

void AllowKernelSizedPictures() { QImageReader::setAllocationLimit(kPictureAllocationLimitMB); }

namespace {

constexpr int64_t kFileHeaderSize = 14;
constexpr int64_t kInfoHeaderSize = 40;

template <class T>
T fieldAt(const char* bytes, int64_t offset) {
  T v;
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}

// Qt's readers decode into the picture they are given when it has the size and format they would
// make: made here with every bit 0, it keeps what a cut file lacks black (in an indexed picture the
// first colour of the file's table), never memory that nothing wrote. Its memory comes zeroed from
// the allocator, so that a large picture costs no pass over it, not even one that the reader then
// refuses.
QImage readIntoClearedPicture(QImageReader& reader) {
  AllowKernelSizedPictures();
  const QSize size = reader.size();
  const QImage::Format format = reader.imageFormat();
  QImage picture;
  if (!size.isEmpty() && format != QImage::Format_Invalid) {
    const int64_t bitsPerLine = int64_t{size.width()} * QImage::toPixelFormat(format).bitsPerPixel();
    const int64_t lineBytes = (bitsPerLine + 31) / 32 * 4;
    const bool allowed = FileSize(lineBytes).times(size.height()).atMost(int64_t{kPictureAllocationLimitMB} << 20);
    void* bits = allowed ? std::calloc(static_cast<size_t>(size.height()), static_cast<size_t>(lineBytes)) : nullptr;
    const auto release = [](void* p) { std::free(p); };
    if (bits != nullptr) {
      picture = QImage(static_cast<uchar*>(bits), size.width(), size.height(), lineBytes, format, release, bits);
      if (picture.isNull()) std::free(bits);
    }
  }
  if (!reader.read(&picture)) return {};
  return picture;
}

}  // namespace

QImage DecodeBitmap(const QByteArray& bytes) {
  const char* file = bytes.constData();
  const int64_t size = bytes.size();
  if (size < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') return {};
  const int64_t offBits = fieldAt<uint32_t>(file, 10);
  const char* info = file + kFileHeaderSize;
  const auto width = fieldAt<int32_t>(info, 4);
  const auto height = fieldAt<int32_t>(info, 8);
  const auto bitCount = fieldAt<uint16_t>(info, 14);
  const auto compression = fieldAt<uint32_t>(info, 16);
  const uint32_t clrUsed = fieldAt<uint32_t>(info, 32);
  // Uncompressed 8 or 24 bits, or run-length coded 8 (compression 1) or 4 bits (2).
  const bool runs = (compression == 1 && bitCount == 8) || (compression == 2 && bitCount == 4);
  if (fieldAt<uint32_t>(info, 0) != kInfoHeaderSize || fieldAt<uint16_t>(info, 12) != 1 ||
      !(runs || (compression == 0 && (bitCount == 8 || bitCount == 24))) || width <= 0 || height == 0 ||
      height == INT32_MIN)
    return {};
  const int64_t entries = bitCount <= 8 ? (clrUsed != 0 ? clrUsed : int64_t{1} << bitCount) : 0;
  const int64_t tableAt = kFileHeaderSize + kInfoHeaderSize;
  if (entries > (int64_t{1} << std::min<int>(bitCount, 8)) || tableAt + entries * 4 > offBits || offBits > size)
    return {};
  const int64_t rows = height < 0 ? -int64_t{height} : height;
  const int64_t rowBytes = (int64_t{width} * bitCount + 31) / 32 * 4;
  const int64_t pixelBytes = std::max(bitCount / 8, 1);
  const QImage::Format format = bitCount <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32;
  // A complete uncompressed file bounds the picture by its own size; one cut off in its pixel
  // rows, and a run-length coded one, by the readers' allocation limit.
  const bool cut = runs || !FileSize(rowBytes).times(rows).plus(offBits).atMost(size);
  const int64_t lineBytes = bitCount <= 8 ? (int64_t{width} + 3) / 4 * 4 : int64_t{width} * 4;
  if (cut && !FileSize(lineBytes).times(rows).atMost(int64_t{kPictureAllocationLimitMB} << 20)) return {};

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
  QImage picture(width, static_cast<int>(rows), format);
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
    for (int64_t x = 0; x < held; ++x, src += 3) out[x] = qRgb(src[2], src[1], src[0]);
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

QImage DecodePicture(const QByteArray& bytes) {
  QImage picture = DecodeBitmap(bytes);
  if (!picture.isNull()) return picture;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return readIntoClearedPicture(reader);
}

QImage ReadPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QImage picture = DecodeBitmap(file.readAll());
  if (!picture.isNull()) return picture;
  // Qt's readers choose by the file's name before its content.
  QImageReader reader(path);
  return readIntoClearedPicture(reader);
}

}  // namespace plat::qt
