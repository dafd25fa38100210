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

// How a picture view draws a decoded picture, which counts in the memory the picture takes in
// all: from the picture itself where it is 32-bit RGB and from a 32-bit copy of any other
// (ScreenPicture; the picture window), or from a 32-bit copy of its own whatever the picture (the
// sample-set editor's picture box).
enum class ViewCopy { WhereNotRgb32, Always };

// Why a picture file gave no picture: it holds none (or is damaged beyond showing), or the
// picture and the copy its view draws from would take more than kPictureAllocationLimitMB.
enum class PictureRefusal { None, NoPicture, TooLarge };

// A picture file's bytes as a picture; a null picture when they hold none, with the reason in
// `why` where given. A Windows bitmap of the forms the kernel's pictures are written in (no
// compression, 8 bits with its colour table or 24 bits, stored from the bottom up or from the top
// down) and of 16 bits (5 bits a colour, or the colour masks the file gives: each colour's full
// scale becomes 255), behind the 40-byte info header or one of its longer forms (52, 56, 108 or
// 124 bytes), is decoded here, into the picture Qt's bitmap reader makes of it (8 bits: indexed
// with the file's colour table; 16 and 24 bits: 32-bit RGB): that reader refuses pictures of more
// than 16384 x 16384 pixels, whatever the allocation limit, while the kernel holds byte pictures
// of up to 2^31 - 1 pixels. Such a bitmap cut off in its pixel rows is decoded too: the pixels it
// lacks are black (an 8-bit picture's table gains a black entry when it has none and room for
// one); one that lacks more than 64 MB of its rows and more than it holds is damaged, not cut,
// and refused before anything of its size is made. Run-length coded bitmaps of 8 and 4 bits with
// the same headers are decoded here as well, into an indexed picture with the file's table: the
// pixels that the data does not give (skipped by a move, left at the end of a row or of the
// bitmap, or cut off) are black in the same way, or the first colour of a full table without
// black. Every other picture, and a bitmap that this reader does not take, goes to Qt's readers
// with the limit above, into a picture cleared beforehand: what a cut file lacks is black there
// too, or the first colour of an indexed picture's table, never memory that the file did not
// fill. A picture that would take more than the limit together with the copy its view draws from
// (`copy`) is refused before it is made.
QImage DecodePicture(const QByteArray& bytes, ViewCopy copy, PictureRefusal* why = nullptr);
// The bitmap of the forms above alone; a null picture for any other bytes.
QImage DecodeBitmap(const QByteArray& bytes);
// The same for the file at path, whose name Qt's readers look at before its content; a null
// picture when it cannot be read.
QImage ReadPicture(const QString& path, ViewCopy copy, PictureRefusal* why = nullptr);

// The picture a view draws from: the picture itself where it is 32-bit RGB, else a 32-bit copy.
QImage ScreenPicture(const QImage& picture);
// Whether a picture of this size and format and the copy its view draws from stay within
// kPictureAllocationLimitMB.
bool FitsView(QSize size, QImage::Format format, ViewCopy copy);

}  // namespace plat::qt
