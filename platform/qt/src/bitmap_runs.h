#pragma once
// The pixel data of a run-length coded bitmap (8 or 4 bits a pixel), decoded into the index bytes
// of an 8-bit indexed picture.
#include <cstdint>

namespace plat::qt::detail {

// Where the decoded indices go: rows of width bytes, bytesPerLine apart; the data's first row is
// the picture's last one when bottomUp is set.
struct IndexRows {
  uint8_t* bits;
  int64_t bytesPerLine;
  int64_t width;
  int64_t rows;
  bool bottomUp;
};

// Decodes size bytes of run-length coded pixels of `bits` (8 or 4) bits each. A count byte n > 0
// repeats the next byte's pixel (4 bits: its two nibbles in turn) n times; after a 0 byte, 0 ends
// the row, 1 the bitmap, 2 moves dx pixels right and dy rows on (the next two bytes), and n >= 3
// gives n pixels as they stand, padded to a 16-bit word. Pixels past a row's end are dropped, and
// decoding ends past the last row. Every pixel that the data does not give (moved over, after the
// end of a row or of the bitmap, or beyond where the data stops) is `lacking`; returns whether
// there was one.
bool decodeRunLengths(const uint8_t* data, int64_t size, int bits, const IndexRows& out, uint8_t lacking);

}  // namespace plat::qt::detail
