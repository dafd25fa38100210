#pragma once
// The data-stream file (.zkd): one whole data stream, little-endian, no magic number.
//
//   stream header   MatrixCount, ElementType (zkType 0..4), PairCount (int32 each), then
//                   PairCount pairs: KeyLength (key bytes + 1), the key and a NUL,
//                   ValueLength, the value and a NUL (texts in Windows-1252)
//   stream record   a matrix record (zkMInfo's binary form) with the stream's name and user
//                   data and the sizes 0
//   MatrixCount x   the matrix record, then x * y * planes elements of ElementType as the
//                   matrix holds them
//
// This file knows the layout and the element conversions; zkd_file.hpp moves streams between
// the kernel and such files.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace fundor {

// The stream header in memory.
struct zkdHeader {
  int32_t MatrixCount = 0;
  int32_t ElementType = 0;
  std::vector<std::pair<std::string, std::string>> Pairs;  // UTF-8 in memory

  // The header a writer puts in front of a stream: the built-in pairs "Help", "Version" ("1.1"),
  // "Authors", "Copyright" and "Created" (the library's build time).
  static zkdHeader forWriting(int32_t matrixCount, int32_t elementType);

  // Write or read the header. The streams must report failures as exceptions; load also throws
  // std::ios_base::failure when a length reaches past the end of the stream.
  void Save(std::ostream& out) const;
  void Load(std::istream& in);
};

namespace zkd {

// Bytes per element by code: 1, 2, 4, 4, 8 for 0..4, 1 for text (5), 0 for any other code.
int32_t GetTypeSize(int32_t code);
// "byte", "short", "long", "float", "double", "string"; null for any other code.
const char* GetTypeName(int32_t code);

// Bytes left in a stream that reads a file, from its current position; -1 when it cannot tell.
std::streamoff bytesLeft(std::istream& in);

// The warning format for reading elements stored as `stored` into an output of type `out`, with
// three %s: the stored type's name, the path, the stored type's name again. Null when the read
// cannot lose information (the same type, a wider integer, any type into double).
const char* conversionWarning(int32_t stored, int32_t out);

// Converts n elements stored with code `stored` (as they lie in the file) into dst. False for a
// stored code outside 0..4.
template <class T>
bool convertStored(int32_t stored, const void* src, T* dst, size_t n) {
  return zk::withType<zk::AllNumeric>(stored, [&](auto tag) {
    zk::convertRow(static_cast<const zk::TypeOf<decltype(tag)>*>(src), dst, n);
  });
}

}  // namespace zkd

}  // namespace fundor
