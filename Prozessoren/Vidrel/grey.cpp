// The compute exports of "RGB to grey" (also exported as _ConvertToGrey) and "Grey to RGB", and
// their dispatchers.
#include "grey.hpp"

#include "matrix_loop.hpp"
#include "zkProcExports.h"

namespace vidrel {

namespace {

// A pixel's rough cost in operations: three loads, two sums and a store.
constexpr double kGreyWork = 8.0;

void checkSize(const zkMInfo& info) {
  if (info.x < 1 || info.y < 1 || info.planes < 1)
    throw new zkProcEx("Keine Daten vorhanden oder Größenangabe nicht korrekt (x=%i, y=%i).", info.x, info.y);
}

// One grey matrix per input matrix; a matrix of two or more than three planes gives its first
// plane and a warning.
template <class TIn, class TOut>
void RGB2Grey() {
  mapMatrices<TIn, TOut>(
      [](const zkMInfo& info, LONG) {
        checkSize(info);
        return 1;
      },
      [](const TIn* in, int32_t planes, size_t pixels, TOut* out) {
        forPixelRuns(pixels, kGreyWork, [&](size_t j0, size_t j1) {
          rgbToGrey(in + j0 * static_cast<size_t>(planes), planes, j1 - j0, out + j0);
        });
        if (planes != 1 && planes != 3) zkNMessages::zkSetWarning("Es wird nur der erste Plan ausgegeben.");
      });
}

// One three-plane matrix per one- or three-plane input matrix.
template <class TIn, class TOut>
void Grey2RGB() {
  mapMatrices<TIn, TOut>(
      [](const zkMInfo& info, LONG) {
        checkSize(info);
        if (info.planes != 1 && info.planes != 3)
          throw new zkProcEx("Es können nur ein- oder dreibandige Daten verarbeitet werden.");
        return 3;
      },
      [](const TIn* in, int32_t planes, size_t pixels, TOut* out) {
        forPixelRuns(pixels, kGreyWork, [&](size_t j0, size_t j1) {
          greyToRgb(in + j0 * static_cast<size_t>(planes), planes, j1 - j0, out + 3 * j0);
        });
      });
}

}  // namespace

}  // namespace vidrel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(RGB2Grey) {
  vidrel::ColourPins::dispatch([](auto in, auto out) {
    vidrel::RGB2Grey<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

// The same processor under a second name that no record lists.
ZK_EXPORT_UNDERSCORED(ConvertToGrey) { return zkExport_RGB2Grey(); }

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(Grey2RGB) {
  vidrel::ColourPins::dispatch([](auto in, auto out) {
    vidrel::Grey2RGB<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
