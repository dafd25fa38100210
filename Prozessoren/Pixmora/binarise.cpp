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
  // The two output values are written as given (NaN marks pixels in a float picture, and is
  // refused for an integer one, which would take it as 0); a threshold that is no finite number
  // sorts no pixel.
  zk::checkNotNaNFor<TOut>("above", params.above);
  zk::checkNotNaNFor<TOut>("below", params.below);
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
  zk::checkNotNaNFor<TOut>("above", params.values.above);
  zk::checkNotNaNFor<TOut>("below", params.values.below);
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
