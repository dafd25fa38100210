// The compute export of "DirHisto" and its dispatcher.
#include "direction_histogram.hpp"

#include "direction_histogram_params.hpp"
#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace optavel {

namespace {

constexpr const char* kTwoPlanes = "Es werden zwei Planes erwartet (Betrag, Phase).";

// One output matrix of 256 x 1 pixels and 2 planes per input matrix, with its name and user
// data; the output stream takes the input stream's name and user data. Every matrix must have
// two planes (a later one is tested too, for input checks that are off) and is read with its own
// size.
template <class TIn, class TOut>
void DirHisto() {
  zkSafety::zkCompareStreams(0, -1);
  zk::passStreamMeta();
  DirHistoParams params;
  params.zkGetParams();
  // No magnitude is above a NaN threshold, which would count no direction unnoticed; an infinite
  // threshold is a bound (every direction, or none).
  zk::checkNotNaN("threshold", params.threshold);
  zkInterface::zkSetMatrix(0);
  zkMInfo first;
  zkInfo::zkGetMInfo(&first);
  if (first.planes != kGradientPlanes) throw new zkProcEx(kTwoPlanes);
  const LONG count = zkInterface::zkGetMCount();

  DirectionHistogram histogram;
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    if (info.planes != kGradientPlanes) throw new zkProcEx(kTwoPlanes);
    const auto in = zkInterface::zkGetIView<TIn>();
    zkMInfo outInfo;
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);
    outInfo.x = kHistogramBins;
    outInfo.y = 1;
    outInfo.planes = kGradientPlanes;
    const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
    histogram.count(in, params.threshold);
    histogram.store(out.data);
  }
}

}  // namespace

}  // namespace optavel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(DirHisto) {
  optavel::DirHistoPins::dispatch(
      [](auto in, auto out) { optavel::DirHisto<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
