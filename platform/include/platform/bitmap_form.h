#pragma once
// The one rule by which a bitmap file's info header holds a picture at all, for the picture
// views and the board's file input alike: one plane (the only value the format has; Qt's reader,
// which the views hand other forms to, refuses any other as well), a width above 0 and a height
// other than 0 (a negative one is a picture stored from the top down). A header that breaks it
// is damaged: the views show no picture, the file input says the file cannot be read.
#include <cstdint>

namespace plat {

constexpr bool bitmapHoldsAPicture(int64_t width, int64_t height, uint16_t planes) {
  return planes == 1 && width > 0 && height != 0;
}

}  // namespace plat
