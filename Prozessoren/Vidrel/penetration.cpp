// The compute export of "Eindring Histogr." and its dispatcher.
#include <vector>

#include "penetration.hpp"
#include "penetration_params.hpp"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace vidrel {

namespace {

// The threshold of image m: the first element of Schwelle matrix m when the second input is
// connected and chosen, SchwelleVAL otherwise; converted to the image's element type.
template <class TImg, class TThr>
TImg threshold(const EindringHistogrammParams& params, bool thresholdPin, LONG m) {
  if (!thresholdPin || params.SchwelleSRC == 0) return zk::convert<TImg>(LONG{params.SchwelleVAL});
  zkInterface::zkSetPin(1);
  const auto t = zkInterface::zkGetIView<TThr>();
  if (t.empty()) throw new zkProcEx("Für das Bild %d liegt am 2. Input-Pin keine Schwelle an.", m + 1);
  return zk::convert<TImg>(t.data[0]);
}

// Per image one mark matrix on Merkmale and, when connected, one column of y unmarked counts
// on VectorDaten. An unconnected Merkmale pin gets nothing: the marks are then made in a scratch
// matrix for the counts alone.
template <class TImg, class TThr, class TMark, class TVec>
void EindringHistogramm() {
  EindringHistogrammParams params;
  params.zkGetParams();
  zkInterface::zkSetPin(0);
  const bool marksPin = zkPin::zkGetOPinOccupied();
  zkInterface::zkSetPin(1);
  const bool countsPin = zkPin::zkGetOPinOccupied();
  const bool thresholdPin = zkPin::zkGetIPinOccupied();
  if (!marksPin && !countsPin) return;

  zkInterface::zkSetPin(0);
  if (marksPin) {
    zkMInfo meta;
    zkInfo::zkGetMetaInfo(&meta);
    zkInfo::zkSetMetaInfo(&meta);
  }
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  std::vector<TMark> scratch;
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkInterface::zkSetPin(0);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    if (info.planes < 1 || info.x < 1 || info.y < 1)
      throw new zkProcEx("Es werden Grauwertbilder (1 Planes) erwartet.");
    if (info.planes > 1)
      zkNMessages::zkSetWarning("Es liegen mehrbandige Daten an (Planes > 1). Nur der 1. Plane wird berücksichtigt.");
    const auto img = zkInterface::zkGetIView<TImg>();
    const TImg t = threshold<TImg, TThr>(params, thresholdPin, m);
    zkInterface::zkSetPin(0);
    zkMatrixView<TMark> marks;
    if (marksPin) {
      info.planes = 1;
      marks = zkInterface::zkGetOView<TMark>(&info);
    } else {
      scratch.resize(static_cast<size_t>(info.x) * static_cast<size_t>(info.y));
      marks = zkMatrixView<TMark>(scratch.data(), info.x, info.x, info.y, 1);
    }
    penetrate(img, t, params.sides(), marks);
    if (countsPin) {
      zkInterface::zkSetPin(1);
      zkMInfo column;
      column.x = 1;
      column.y = info.y;
      column.planes = 1;
      countUnmarked(zkMatrixView<const TMark>(marks), zkInterface::zkGetOView<TVec>(&column).data);
    }
  }
}

}  // namespace

}  // namespace vidrel

// Bilder, Schwelle and Merkmale BYTE or double, VectorDaten BYTE, LONG or double; the types of
// unconnected pins are judged too.
ZK_EXPORT_UNDERSCORED(EindringHistogramm) {
  vidrel::PenetrationPins::dispatch([](auto img, auto thr, auto marks, auto counts) {
    vidrel::EindringHistogramm<zk::TypeOf<decltype(img)>, zk::TypeOf<decltype(thr)>, zk::TypeOf<decltype(marks)>,
                               zk::TypeOf<decltype(counts)>>();
  });
  return 1;
}
