#pragma once
// The one rule by which a bitmap file's info header holds a picture at all, for the picture
// views and the board's file input alike: a width above 0 and a height other than 0 (a negative
// one is a picture stored from the top down). A header that breaks it is damaged: the views show
// no picture, the file input says the file cannot be read. The planes field is not looked at: it
// has one value in the format and nothing depends on it, and Qt's bitmap reader and the file
// input have always read files whatever it holds.
#include <cstdint>

namespace plat {

constexpr bool bitmapHoldsAPicture(int64_t width, int64_t height) { return width > 0 && height != 0; }

}  // namespace plat
