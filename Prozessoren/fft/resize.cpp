// The compute exports of "Größenbeschränkung auf 2er Potenz" and "Größe wiederherstellen" and
// their dispatchers.
#include "resize.hpp"

#include <cstdint>

#include "matrix_loop.hpp"
#include "size_xy.hpp"
#include "zkProcExports.h"
#include "zkSideRefusal.h"

namespace fftlib {

namespace {

constexpr const char* kNoImage = "Es liegen wahrscheinlich keine Bilddaten vor, x>0, y>0, Planes>0.";

// Per image its enlargement on output 0 and, when output 1 is connected, its sizes before
// enlarging as a 2 x 1 matrix there.
//
// When output 1 is connected, a width or height that its type cannot hold is refused before
// anything is written: a width of 300 kept as 44 on a BYTE pin made "Größe wiederherstellen" cut
// the picture to 44 columns without a word.
template <class TImage, class TSized, class TX>
void expand() {
  zkInterface::zkSetPin(1);
  if (zkPin::zkGetOPinOccupied()) zk::refuseUnheldSides<TX>(2, "X,Y");
  forEachInputMatrix([](const zkMInfo& info) {
    if (info.x < 1 || info.y < 1 || info.planes < 1) throw new zkProcEx("%s", kNoImage);
    const int64_t x = enlargedSide(info.x), y = enlargedSide(info.y);
    if (x * y * info.planes > INT32_MAX)
      throw new zkProcEx("Das auf Zweierpotenzen vergrößerte Bild hätte mehr als 2147483647 Elemente.");
    const auto in = zkInterface::zkGetIView<TImage>();
    zkMInfo o = outputInfo(info, static_cast<LONG>(x), static_cast<LONG>(y), info.planes);
    const auto out = zkInterface::zkGetOView<TSized>(&o);
    zkInterface::zkSetPin(1);
    if (zkPin::zkGetOPinOccupied()) {
      zkMInfo s = SizeXY::info();
      SizeXY{info.x, info.y}.write(zkInterface::zkGetOView<TX>(&s).data);
    }
    zkInterface::zkSetPin(0);
    copyCorner(in, out);
  });
}

// Per image the block at row 0, column 0 whose width and height the matching 2 x 1 matrix of
// input 1 gives. A block larger than the image is refused rather than read beyond it.
template <class TImage, class TX, class TResized>
void compress() {
  forEachInputMatrix([](const zkMInfo& info) {
    if (info.x < 1 || info.y < 1 || info.planes < 1) throw new zkProcEx("%s", kNoImage);
    zkInterface::zkSetPin(1);
    zkMInfo s;
    zkInfo::zkGetMInfo(&s);
    if (!SizeXY::fits(s))
      throw new zkProcEx("Es liegen am 2. Inputpin wahrscheinlich nicht X und Y an, x=2, y=1, Planes=1.");
    const auto [x, y] = SizeXY::readSides(zkInterface::zkGetIView<TX>().data);
    if (x < 1 || y < 1) throw new zkProcEx("x>0, y>0, Planes>0.");
    if (x > info.x || y > info.y)
      throw new zkProcEx("Die Größe am 2. Inputpin übersteigt das Bild am 1. Inputpin, X<=x, Y<=y.");
    zkInterface::zkSetPin(0);
    zkMInfo o = outputInfo(info, static_cast<LONG>(x), static_cast<LONG>(y), info.planes);
    copyCorner(zkInterface::zkGetIView<TImage>(), zkInterface::zkGetOView<TResized>(&o));
  });
}

}  // namespace

}  // namespace fftlib

// "Image" BYTE, LONG, float or double; "Sized image" the same (SHORT too behind a double image);
// "X,Y" any numeric type.
ZK_EXPORT_UNDERSCORED(expandFkt) {
  fftlib::ExpandImagePin::dispatch([](auto image) {
    using TImage = zk::TypeOf<decltype(image)>;
    fftlib::ExpandOutputPins<TImage>::dispatch([](auto sized, auto xy) {
      fftlib::expand<TImage, zk::TypeOf<decltype(sized)>, zk::TypeOf<decltype(xy)>>();
    });
  });
  return 1;
}

// "Image" BYTE, LONG, float or double; "X,Y" the same (SHORT too beside a double image);
// "Resized image" any numeric type.
ZK_EXPORT_UNDERSCORED(compressFkt) {
  fftlib::CompressImagePin::dispatch([](auto image) {
    using TImage = zk::TypeOf<decltype(image)>;
    fftlib::CompressOtherPins<TImage>::dispatch([](auto xy, auto resized) {
      fftlib::compress<TImage, zk::TypeOf<decltype(xy)>, zk::TypeOf<decltype(resized)>>();
    });
  });
  return 1;
}
