#pragma once
// Grey bitmap files of any size for the tests of the picture views, written as the kernel's grey
// pictures are written (8 bits with the grey colour table, rows from the bottom up) and row by
// row, so that a picture of hundreds of megabytes costs no more memory than one row.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvalis::testing {

// The grey value of pixel (x, y) (from the top left) in the pictures below.
inline uint8_t bitmapGrey(int64_t x, int64_t y) { return static_cast<uint8_t>(x * 7 + y * 13); }

// The headers and the grey colour table of such a bitmap, without its pixel rows; `compression`
// 1 marks the rows as run-length coded. Followed by a few bytes, it makes a small file that claims
// a picture of any size.
inline std::string greyBitmapHeader(int32_t width, int32_t height, uint32_t compression = 0) {
  const int64_t rowBytes = (int64_t{width} * 8 + 31) / 32 * 4;
  const uint32_t offBits = 14 + 40 + 256 * 4;
  std::string head(offBits, '\0');
  const auto put = [&](size_t at, auto v) { std::memcpy(head.data() + at, &v, sizeof v); };
  head[0] = 'B';
  head[1] = 'M';
  put(2, static_cast<uint32_t>(offBits + rowBytes * height));
  put(10, offBits);
  put(14, uint32_t{40});
  put(18, width);
  put(22, height);
  put(26, uint16_t{1});
  put(28, uint16_t{8});
  put(30, compression);
  put(34, static_cast<uint32_t>(rowBytes * height));
  put(46, uint32_t{256});
  for (size_t i = 0; i < 256; ++i) head[54 + i * 4] = head[55 + i * 4] = head[56 + i * 4] = static_cast<char>(i);
  return head;
}

// Writes a grey bitmap of width x height pixels whose pixels are bitmapGrey(x, y).
inline void writeGreyBitmap(const std::string& path, int32_t width, int32_t height) {
  const int64_t rowBytes = (int64_t{width} * 8 + 31) / 32 * 4;
  const std::string head = greyBitmapHeader(width, height);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  std::vector<char> row(static_cast<size_t>(rowBytes), '\0');
  for (int64_t y = height - 1; y >= 0; --y) {
    for (int64_t x = 0; x < width; ++x) row[static_cast<size_t>(x)] = static_cast<char>(bitmapGrey(x, y));
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  if (!out.flush()) throw std::runtime_error("the bitmap " + path + " could not be written");
}

}  // namespace norvalis::testing
