#pragma once
// The matrix file (.zkb): equally sized matrices of one element type as one table of values,
// with the matrices' names. Little-endian; a text is an int32 length and that many Windows-1252
// bytes, without NUL.
//
//   info header    Version, FileTypeLength, FileTypeId (at most 36 bytes), PairCount, pairs
//   matrix header  MCount, x, y, Planes, DataType (int32 each), Transpose, ObjNames, FeatNames
//                  (int16 each), ExtHeader (int32): 30 bytes
//   data           L = x * y * Planes values per matrix: position after position with the
//                  matrix index running fastest when Transpose is 0, else matrix after matrix
//   names          when ObjNames is not 0: a count and that many texts
//
// The header parts are the object library's (Ostrakit/zkFile_zkb.h), so that both read and write
// the same bytes. This file adds what the streams need: the positions of the data block and the
// element-major copies between the file's table and separate matrix buffers.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "Ostrakit/zkFile_zkb.h"
#include "zkConvert.h"

namespace fundor::zkb {

inline constexpr size_t kMaxFileTypeLength = 36;

// The info header and the matrix header of a matrix file. They are the object library's header
// records under the names this library gives them: one layout, read and written in one place.
using zkbInfoHeader = CFileInfoHeader;
using zkbMatrixHeader = CFileZKBHeader;

// The pairs of the info header this library writes: "Authors", "Copyright" and "Created" (the
// library's build time: month, day, year, two blanks, hh:mm:ss).
std::vector<std::pair<std::string, std::string>> infoPairs();

// Reads the info and matrix headers from the start of the stream and returns their length in
// bytes. Throws plat::AutomationError when the stream ends inside them.
std::streamoff readHeaders(std::istream& in, zkbInfoHeader& info, zkbMatrixHeader& matrix);

// Reads the name list from the stream's position to its end. Throws plat::AutomationError when
// the list is cut short.
std::vector<std::string> readNames(std::istream& in);

// Positions p0 .. p0 + np - 1 of `count` matrices into the element-major table: for each
// position the value of matrix 0, 1, ... in turn.
template <class T>
void interleave(const T* const* matrices, size_t count, size_t p0, size_t np, T* table) {
  for (size_t p = p0; p < p0 + np; ++p)
    for (size_t m = 0; m < count; ++m) *table++ = matrices[m][p];
}

// The reverse, converting every stored value to the matrices' element type.
template <class TStored, class T>
void deinterleave(const TStored* table, size_t count, size_t p0, size_t np, T* const* matrices) {
  for (size_t p = p0; p < p0 + np; ++p)
    for (size_t m = 0; m < count; ++m) matrices[m][p] = zk::convert<T>(*table++);
}

}  // namespace fundor::zkb
