#pragma once
// The picture of the whole board that Copy puts on the clipboard for other programs: a bitmap and
// an SVG drawing of the same W by H pixels.
//
// Settings (application "Norvalis2", section "Settings"): CopyWithFrame (default false) leaves a
// margin of FrameWidth pixels (default "20") around the content and draws a thin black outline
// one pixel inside the edge; PinDescr (default true) draws, for a board of exactly one box, a
// line from each pin to the picture's edge labelled with the pin's tip text (the picture is then
// 2T + 40 wider than the content, T the widest label, and exactly as high); WhiteBackgr (default
// true with pin labels, false otherwise) gives the bitmap a white background without grid instead
// of the board's. The SVG holds the drawing without background; the bitmap the same drawing over
// its background. Texts use a 6-point font. Selection marks are not part of the picture.
#include <QByteArray>
#include <QImage>

namespace board::view {
class zkBoard;
}

namespace board::edit {

struct BoardPicture {
  QImage Bitmap;
  QByteArray Svg;
};

// Draws the picture; the board's grid style, offsets and drawing state are as before afterwards.
BoardPicture MakePicture(view::zkBoard& control);

}  // namespace board::edit
