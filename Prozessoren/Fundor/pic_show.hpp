#pragma once
// "Anzeige (Bild)": one matrix of the input stream as the bitmap file the picture window shows.
//
// The file is a Windows bitmap whose file-size field is 0: 8-bit grey with a grey table when
// plane selection is on (the chosen plane) or the matrix has one plane, 24-bit colour (planes 0,
// 1, 2 as red, green, blue) when plane selection is off and the matrix has three. Elements become
// bytes by truncation keeping the low eight bits (300 gives 44, -1 gives 255, 12.9 gives 12).
#include "bmp_pixels.hpp"
#include "dib.hpp"
#include "zkPinDispatch.h"

namespace fundor {

// Input pin 0 of BYTE, LONG, float or double (the record admits short; the processor refuses it).
using PicShowPins = zk::Pins<zk::In<0, zk::NoShort>>;

// The bitmap of a matrix of x by y pixels with `planes` planes: grey of plane `plane` (0 to
// planes - 1) when colour is false, else colour (planes must be 3).
template <class T>
CDib displayBitmap(const T* src, ptrdiff_t stride, int32_t x, int32_t y, int32_t planes, bool colour, int32_t plane) {
  CDib dib = CDib::Picture(x, y, colour);
  const size_t rowBytes = static_cast<size_t>(CDib::RowBytes(x, dib.Header().bitCount));
  if (colour)
    bmp::matrixToBits(src, stride, x, y, 3, dib.Bits().data(), rowBytes);
  else
    bmp::planeToBits(src, stride, x, y, planes, plane, dib.Bits().data(), rowBytes);
  return dib;
}

}  // namespace fundor
