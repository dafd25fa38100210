#pragma once
// JpegFile: the thin layer over the JPEG codec library. It reads a JPEG file's size, decodes a
// file into a plain pixel buffer and encodes a grey or RGB buffer into a file; it knows nothing
// of pins or matrices.
//
// Pixel buffers: rows from the top down without padding, three bytes per pixel (red, green,
// blue); grey data handed to the writer has one byte per pixel.
//
// A fatal error inside the codec (not a JPEG file, broken data, an unsupported process) brings
// the operation back to its own recovery point: the codec objects are destroyed, the file closed
// and failure returned, without a box. The first codec warning of an operation is shown in a box
// captioned "JPEG Error" and the operation goes on, except that a file ending before its picture
// does fails the decode (its last rows would hold no data of the file).
#include <cstdint>

#include "Grundel.h"

namespace fundor {

class JpegFile {
 public:
  // Why ReadPixels gave no buffer.
  enum class Failure { None, Open, Memory, Decode, Components };

  // Reads width and height from the header: 1, or 0 with both untouched. A file that cannot be
  // opened shows "JPEG :\nCan't open <path>\n".
  static int ReadDimensions(const char* path, LONG* width, LONG* height);

  // Decodes the whole picture: colour files as RGB, grey files with the grey value in all three
  // bytes of a pixel. Given no buffer it allocates width x 3 x height bytes (new[]; the caller
  // deletes them), given one it must hold that many. Returns the buffer, or null after setting
  // *why (when given) and freeing a buffer it allocated; width and height are 0 until the
  // header is read. Failures: the open box as above; "JpegFile :\nOut of memory" (error icon)
  // when the buffer cannot be had; pictures of other than 1 or 3 components are refused
  // (Components) before a row is decoded, and a header that announces more blocks than the file
  // has bits (Decode) before anything is allocated for the picture.
  static BYTE* ReadPixels(const char* path, LONG* width, LONG* height, BYTE* buffer,
                          Failure* why = nullptr);

  // Encodes width x height pixels as a baseline JPEG of the quality (0 to 100): planes 1 with
  // colour false for grey data, planes 3 with colour true for RGB. 1 when written; 0 without data
  // or for a width or height of 0 (no file, no box), after "JpegFile :\nCan't open <path>\n"
  // when the file cannot be created, and after a codec failure.
  static int WritePixels(const char* path, const BYTE* data, LONG width, LONG height, int planes,
                         bool colour, int quality);

  // Place one decoded row (RGB, or one grey byte per pixel) as row `row` of an RGB buffer.
  static void StoreRGBRow(const BYTE* decoded, LONG width, BYTE* buffer, LONG row);
  static void StoreGreyRow(const BYTE* decoded, LONG width, BYTE* buffer, LONG row);
};

}  // namespace fundor
