// The compute exports of "Binarisation" and "BinAdapt" and their dispatchers.
#include "binarise.hpp"

#include "binarise_params.hpp"
#include "pass_through.hpp"
#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkInputPresent.h"
#include "zkProcExports.h"

namespace pixmora {

namespace {

template <class TIn, class TOut>
void BinImage() {
  BinParams params;
  params.zkGetParams();
  // The two output values are written as given (NaN marks pixels in a float picture); an integer
  // picture, which would take NaN, an infinity or a value beyond 64 bits as 0, refuses them, and
  // a float one a value beyond its range. A threshold that is no finite number sorts no pixel.
  zk::checkHeldFor<TOut>("above", params.above);
  zk::checkHeldFor<TOut>("below", params.below);
  zk::checkFinite("threshold", params.threshold);
  BinRule<TIn, TOut> rule(params.above, params.below, params.threshold);
  mapStream<TIn, TOut>(rule);
}

constexpr const char* kGreyImages = "Es werden Grauwertbilder (1 Planes) erwartet.";

// Every matrix must be a single-plane image with rows and columns, tested before its output is
// made; a stream without matrices is refused the same way.
template <class TIn, class TOut>
void BinAdaptThreshImage() {
  BinAdaptParams params;
  params.zkGetParams();
  zk::checkHeldFor<TOut>("above", params.values.above);
  zk::checkHeldFor<TOut>("below", params.values.below);
  // The threshold's constant and the mean's adaptation rate, as the threshold of "Binarisation":
  // NaN in either made the mean or the threshold NaN and every pixel "below", an infinity the
  // same from the first pixel on.
  zk::checkFinite("consta", params.values.consta);
  zk::checkFinite("offset", params.values.offset);
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  if (zkInterface::zkGetMCount() < 1) {
    zk::passStreamMeta();
    zk::requireInputMatrices(0, kGreyImages);
  }
  double mean = kBinAdaptStart;
  passThrough<TIn, TOut>(
      [&](const auto& in, const auto& out, LONG) { binAdaptRows(in, out, params.values, mean); },
      [](const zkMatrixView<const TIn>& in, LONG) {
        if (in.planes != 1 || in.width < 1 || in.height < 1) throw new zkProcEx(kGreyImages);
      });
}

}  // namespace

}  // namespace pixmora

// Input 0 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(BinImage) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() { pixmora::BinImage<TIn, TOut>(); });
}

ZK_EXPORT_UNDERSCORED(BinAdaptThreshImage) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() { pixmora::BinAdaptThreshImage<TIn, TOut>(); });
}
