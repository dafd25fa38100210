#pragma once
// Picture files in the programs' picture views: how large a picture their readers may decode,
// and the decoding itself.
#include <QImage>
#include <QString>
#include <cstdint>

class QByteArray;

namespace plat::qt {

// The most memory, in megabytes, that one decoded picture may take: the 32-bit picture of the
// largest three-plane byte matrix the kernel holds (2^31 - 1 bytes), 2731 MB. Qt's own limit
// (128 MB) refuses colour pictures from about 5800 x 5800 pixels on.
inline constexpr int32_t kPictureAllocationLimitMB = 2731;

// Sets kPictureAllocationLimitMB as the limit of every Qt picture reader of the process. The
// readers' own checks of what a file claims stay. Called before a picture is decoded.
void AllowKernelSizedPictures();

// A picture file's bytes as a picture; a null picture when they hold none. A Windows bitmap of
// the forms the kernel's pictures are written in (the 40-byte info header, no compression, 8 bits
// with its colour table or 24 bits, stored from the bottom up or from the top down) is decoded
// here, into the picture Qt's bitmap reader makes of it (8 bits: indexed with the file's colour
// table; 24 bits: 32-bit RGB): that reader refuses pictures of more than 16384 x 16384 pixels,
// whatever the allocation limit, while the kernel holds byte pictures of up to 2^31 - 1 pixels.
// Such a bitmap cut off in its pixel rows is decoded too: the pixels it lacks are black (an
// 8-bit picture's table gains a black entry when it has none and room for one). Run-length coded
// bitmaps of 8 and 4 bits with the same header are decoded here as well, into an indexed picture
// with the file's table: the pixels that the data does not give (skipped by a move, left at the
// end of a row or of the bitmap, or cut off) are black in the same way, or the first colour of
// a full table without black. Every other picture, and a bitmap that this reader does not take,
// goes to Qt's readers with the limit above, into a picture cleared beforehand: what a cut file
// lacks is black there too, or the first colour of an indexed picture's table, never memory that
// the file did not fill.
QImage DecodePicture(const QByteArray& bytes);
// The bitmap of the forms above alone; a null picture for any other bytes.
QImage DecodeBitmap(const QByteArray& bytes);
// The same for the file at path, whose name Qt's readers look at before its content; a null
// picture when it cannot be read.
QImage ReadPicture(const QString& path);

}  // namespace plat::qt
