#pragma once
// CDib: one device-independent bitmap (info header, colour table, pixel bits) and its Windows
// bitmap file (BMP), little-endian:
//
//   file header   14 bytes: "BM", DWORD file size, two reserved WORDs, DWORD offset of the bits
//   info header   40 bytes (BITMAPINFOHEADER below). The longer headers of later versions (108,
//                 124 bytes) begin with the same 40 and are read as a 40-byte one, the rest of
//                 them passed over; the shorter OS/2 header (12 bytes) is not read.
//   colour table  entries of blue, green, red, reserved, directly behind the info header:
//                 "colours used" of them, or when that field is 0 the full table of the bit
//                 count (2, 16, 256 entries) as far as the room up to the bits allows
//   bits          rows from the bottom of the picture up, each RowBytes(width, bits) long, from
//                 the offset the file header gives
//
// Only the file-format side lives here; the picture is drawn by the programs' own views. Every
// failure returns false, nothing is thrown; a damaged file or block shows a message box first.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iostream>
#include <vector>

#include "Grundel.h"
#include "platform/file_size.h"

namespace fundor {

struct BITMAPINFOHEADER {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitCount = 0;
  uint32_t compression = 0;  // 0 none, 1 run-length 8 bit, 2 run-length 4 bit
  uint32_t sizeImage = 0;    // may be 0 for uncompressed pictures
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RgbQuad {
  BYTE blue, green, red, reserved;
};
static_assert(sizeof(RgbQuad) == 4);

// Width and height of a picture in pixels.
struct CSize {
  int32_t cx = 0;
  int32_t cy = 0;
  bool operator==(const CSize&) const = default;
};

// The file and the direction of one serialisation: a storing archive writes into its stream, a
// loading one reads from it. The stream is the caller's and must outlive the archive.
class CArchive {
 public:
  enum Mode { store = 0, load = 1 };
  CArchive(std::iostream& file, Mode mode) : file_(file), mode_(mode) {}
  bool IsStoring() const { return mode_ == store; }
  bool IsLoading() const { return mode_ == load; }
  std::iostream& GetFile() const { return file_; }
  // Hands everything stored so far to the stream's file.
  void Flush() {
    if (IsStoring()) file_.flush();
  }

 private:
  std::iostream& file_;
  Mode mode_;
};

// Why the last read of a file refused it: a file that does not hold what its headers declare, or a
// form of bitmap this class does not read (the OS/2 header, a top-down picture without image size).
enum class DibRefusal { None, Damaged, Unsupported };

class CDib {
 public:
  static constexpr uint16_t kFileType = 0x4D42;  // "BM"
  static constexpr uint32_t kFileHeaderSize = 14;

  // An empty picture.
  CDib() = default;
  // A header for width x height pixels of bitCount bits: compression 0, image size 0, colours
  // used and important both the table size of that bit count; the colour table zeroed; no bits
  // yet (SetBits).
  CDib(int32_t width, int32_t height, int bitCount);

  // A picture as this library writes it: 8 bits with the grey table (entry i holds i, i, i, 0)
  // or 24 bits for colour, image size the rows times RowBytes, important colours 0, and zeroed
  // bits of that size for the caller to fill.
  static CDib Picture(int32_t width, int32_t height, bool colour);

  // Forgets header, colour table and bits.
  void Release();

  // Reads a whole BMP file from the stream's position: ReadHeader, then ReadBits. False when
  // either refuses the file; the object is empty then and Refusal() says why.
  bool ReadDib(std::istream& file);
  // Why the last ReadDib, ReadHeader or ReadBits returned false; None after a success.
  DibRefusal Refusal() const { return refusal_; }
  // Writes the picture as a BMP file: file header (its size field the file's real size, the bits
  // behind the colour table), info header, colour table, bits. False after the box "Fehler beim
  // Schreiben" when the stream fails.
  bool WriteDib(std::ostream& file) const;
  // WriteDib without the box, for callers that report the failure themselves; without
  // fileSizeField the file header's size field is 0 (readers take the size from the info header).
  bool WriteFile(std::ostream& file, bool fileSizeField = true) const;

  // True when the colour table holds 256 entries (colours used 256, or 0 with the full table in
  // the file) and every entry has equal blue, green and red bytes.
  bool IsGreyPalette() const;

  // Colour-table size for a bit count: clrUsed when not 0, else 2, 16, 256 for 1, 4, 8 bits and
  // 0 for any other bit count.
  static uint32_t CountColorEntries(int bitCount, uint32_t clrUsed);
  // Bytes of one row: width x bits rounded up to whole 4-byte words.
  static int64_t RowBytes(int64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

  bool empty() const { return !loaded_; }
  const BITMAPINFOHEADER& Header() const { return info_; }
  BITMAPINFOHEADER& Header() { return info_; }
  const std::vector<RgbQuad>& ColorTable() const { return colors_; }
  std::vector<RgbQuad>& ColorTable() { return colors_; }
  const std::vector<BYTE>& Bits() const { return bits_; }
  std::vector<BYTE>& Bits() { return bits_; }
  // Bits of the picture; the image-size count is their length.
  void SetBits(std::vector<BYTE> bits) { bits_ = std::move(bits); }

  // Width and height from the info header as they stand there (a negative height for a picture
  // stored top-down); (0, 0) for an empty picture.
  CSize GetPictureSize() const;
  // Reads only the file header and the header block (info header and colour table) of a BMP
  // file from the stream's position, for a look at the picture's size and format; the bits stay
  // empty and the stream stands at the end of the header block, where the bits begin. Refuses
  // as damaged, after the box "Lesefehler", a file not starting with "BM", an info header or a
  // colour table ("colours used" above 256 or beyond the room) the header block cannot hold, and
  // a file that ends inside the header block; refuses as unsupported, without a box, an info
  // header shorter than 40 bytes. The object is empty then.
  bool ReadHeader(std::istream& file);
  // Reads the bits of the picture whose headers ReadHeader has just read, from the stream's
  // position. Refuses as damaged, after the box "Lesefehler", a file that ends before its bits
  // do (an image size beyond the file); refuses as unsupported, without a box, a top-down
  // picture without image size. The object is empty then.
  bool ReadBits(std::istream& file);
  // Takes a packed picture as it lies in memory: the 40-byte info header, its colour table
  // directly behind it and the bits directly behind that; `bytes` is the length of the block.
  // The picture is copied, so the block stays the caller's. False, after the box "Fehler in
  // AttachMemory", for an info header of other than 40 bytes, a colour table of more than 256
  // entries, a top-down picture without image size, and a block shorter than the header, table
  // and bits it declares. The object is empty then.
  bool AttachMemory(const void* packed, size_t bytes);
  // Writes the picture into a storing archive (WriteDib, after flushing what the archive holds)
  // or reads it from a loading one (ReadDib). Returns what WriteDib or ReadDib returns; they show
  // their own boxes.
  bool Serialize(CArchive& ar);

 private:
  DibRefusal readHeaders(std::istream& file);
  DibRefusal readBits(std::istream& file);
  // Keeps the outcome of a read: a refused read empties the object, shows the box for a damaged
  // file and keeps the reason.
  bool outcome(DibRefusal refusal);
  // The metrics the info header implies: false for an info header of other than 40 bytes and for
  // a top-down picture without image size; otherwise imageBytes = the image-size field, or row
  // bytes x height when it is 0 (invalid when that overflows).
  bool DeriveMetrics(plat::FileSize& imageBytes) const;

  bool loaded_ = false;
  DibRefusal refusal_ = DibRefusal::None;
  BITMAPINFOHEADER info_;
  std::vector<RgbQuad> colors_;
  std::vector<BYTE> bits_;
};

}  // namespace fundor
