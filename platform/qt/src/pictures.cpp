#include "platform/qt/pictures.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <climits>
#include <cstring>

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
  const uint32_t clrUsed = fieldAt<uint32_t>(info, 32);
  if (fieldAt<uint32_t>(info, 0) != kInfoHeaderSize || fieldAt<uint16_t>(info, 12) != 1 ||
      (bitCount != 8 && bitCount != 24) || fieldAt<uint32_t>(info, 16) != 0 || width <= 0 || height == 0 ||
      height == INT32_MIN)
    return {};
  const int64_t entries = bitCount == 8 ? (clrUsed != 0 ? clrUsed : 256) : 0;
  const int64_t tableAt = kFileHeaderSize + kInfoHeaderSize;
  const int64_t rows = height < 0 ? -int64_t{height} : height;
  const int64_t rowBytes = (int64_t{width} * bitCount + 31) / 32 * 4;
  if (entries > 256 || tableAt + entries * 4 > offBits || !FileSize(rowBytes).times(rows).plus(offBits).atMost(size))
    return {};

  QImage picture(width, static_cast<int>(rows), bitCount == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
  if (picture.isNull()) return {};
  if (bitCount == 8) {
    QList<QRgb> table(entries);
    for (int64_t i = 0; i < entries; ++i) {
      const char* e = file + tableAt + i * 4;
      table[i] = qRgb(static_cast<uint8_t>(e[2]), static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[0]));
    }
    picture.setColorTable(table);
  }
  uchar* const bits = picture.bits();
  const qsizetype lineBytes = picture.bytesPerLine();
  for (int64_t y = 0; y < rows; ++y) {
    // Rows are stored from the bottom up unless the height is negative.
    const auto* src = reinterpret_cast<const uint8_t*>(file + offBits + (height > 0 ? rows - 1 - y : y) * rowBytes);
    uchar* dst = bits + y * lineBytes;
    if (bitCount == 8) {
      std::memcpy(dst, src, static_cast<size_t>(width));
      continue;
    }
    auto* out = reinterpret_cast<QRgb*>(dst);
    for (int32_t x = 0; x < width; ++x, src += 3) out[x] = qRgb(src[2], src[1], src[0]);
  }
  const auto xPels = fieldAt<int32_t>(info, 24), yPels = fieldAt<int32_t>(info, 28);
  if (xPels > 0) picture.setDotsPerMeterX(xPels);
  if (yPels > 0) picture.setDotsPerMeterY(yPels);
  return picture;
}

QImage DecodePicture(const QByteArray& bytes) {
  QImage picture = DecodeBitmap(bytes);
  if (!picture.isNull()) return picture;
  AllowKernelSizedPictures();
  picture.loadFromData(bytes);
  return picture;
}

QImage ReadPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QImage picture = DecodeBitmap(file.readAll());
  if (!picture.isNull()) return picture;
  // Qt's readers choose by the file's name before its content.
  AllowKernelSizedPictures();
  picture.load(path);
  return picture;
}

}  // namespace plat::qt
