// The compute export of "Histogramm" and its dispatcher.
#include "histogram.hpp"

#include "histogram_params.hpp"
#include "matrix_loop.hpp"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace vidrel {

namespace {

// One output row of bins pixels per input matrix, with the input's planes, name and user data.
// With raw counts into a BYTE output, every matrix after a bin value above 255 has been met in
// this call adds a warning.
template <class TIn, class TOut>
void GWHistogramm() {
  HistoParams params;
  params.zkGetParams();
  const int32_t bits = histogramBits(params.BitResolution);
  const bool cumulative = params.Kumulativ == 1;

  const LONG count = passStreamInfo();

  HistogramCounts counts;
  double top = 0.0;
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const auto in = zkInterface::zkGetIView<TIn>();
    zkMInfo outInfo;
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);
    outInfo.x = histogramBins(bits);
    outInfo.y = 1;
    outInfo.planes = info.planes;
    const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
    counts.count(in);
    const double divisor =
        params.Norm != 0 ? static_cast<double>(static_cast<int64_t>(info.x) * info.y) : 1.0;
    top = std::max(top, counts.store(bits, cumulative, divisor, out.data));
    if (params.Norm == 0 && std::is_same_v<TOut, BYTE> && top > 255.0)
      zkNMessages::zkSetWarning("Wertebereichsüberschreitung am Ausgang bei Datentyp BYTE");
  }
}

}  // namespace

}  // namespace vidrel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(GWHistogramm) {
  vidrel::HistogramPins::dispatch([](auto in, auto out) {
    vidrel::GWHistogramm<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
