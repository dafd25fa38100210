#include "bitmap_runs.h"

#include <algorithm>
#include <cstring>

namespace plat::qt::detail {

namespace {

// The place the next pixel goes to, moving only forward through the rows in the data's order;
// what it moves over is filled with the lacking index.
class Cursor {
 public:
  Cursor(const IndexRows& out, uint8_t lacking) : out_(out), lacking_(lacking) { line_ = lineOf(0); }

  bool done() const { return row_ >= out_.rows; }
  bool lacked() const { return lacked_; }
  int64_t row() const { return row_; }
  int64_t x() const { return x_; }

  void put(uint8_t index) {
    if (x_ < out_.width) line_[x_] = index;
    ++x_;
  }

  // Moves to pixel x of row `row` (both counted in the data's order), filling what it passes.
  void moveTo(int64_t row, int64_t x) {
    row = std::min(row, out_.rows);
    while (row_ < row) {
      fillTo(out_.width);
      ++row_;
      x_ = 0;
      if (!done()) line_ = lineOf(row_);
    }
    if (!done()) {
      fillTo(x);
      x_ = std::max(x_, x);
    }
  }

 private:
  uint8_t* lineOf(int64_t row) const {
    return out_.bits + (out_.bottomUp ? out_.rows - 1 - row : row) * out_.bytesPerLine;
  }
  void fillTo(int64_t x) {
    const int64_t end = std::min(x, out_.width);
    if (x_ >= end) return;
    std::memset(line_ + x_, lacking_, static_cast<size_t>(end - x_));
    lacked_ = true;
  }

  const IndexRows& out_;
  const uint8_t lacking_;
  uint8_t* line_ = nullptr;
  int64_t row_ = 0;
  int64_t x_ = 0;
  bool lacked_ = false;
};

}  // namespace

bool decodeRunLengths(const uint8_t* data, int64_t size, int bits, const IndexRows& out, uint8_t lacking) {
  Cursor at(out, lacking);
  // Pixel k of a run whose pixels byte b holds: the byte itself, or its nibbles high one first.
  const auto pixel = [bits](uint8_t b, int64_t k) -> uint8_t {
    return bits == 8 ? b : static_cast<uint8_t>(k % 2 == 0 ? b >> 4 : b & 15);
  };
  int64_t i = 0;
  while (!at.done() && i + 2 <= size) {
    const uint8_t n = data[i], v = data[i + 1];
    i += 2;
    if (n > 0) {
      for (int64_t k = 0; k < n; ++k) at.put(pixel(v, k));
    } else if (v == 0) {
      at.moveTo(at.row() + 1, 0);
    } else if (v == 1) {
      break;
    } else if (v == 2) {
      if (i + 2 > size) break;
      at.moveTo(at.row() + data[i + 1], at.x() + data[i]);
      i += 2;
    } else {
      const int64_t bytes = bits == 8 ? v : (v + 1) / 2;
      // Of a run cut off by the end of the data, the pixels it holds.
      for (int64_t k = 0; k < v; ++k) {
        const int64_t b = i + (bits == 8 ? k : k / 2);
        if (b >= size) break;
        at.put(pixel(data[b], k));
      }
      i += bytes + bytes % 2;
    }
  }
  at.moveTo(out.rows, 0);
  return at.lacked();
}

}  // namespace plat::qt::detail
