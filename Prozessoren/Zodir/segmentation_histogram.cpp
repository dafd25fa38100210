// The compute export of "Histo Segmentation" and its dispatcher.
#include "segmentation_histogram.hpp"

#include "matrix_loop.hpp"
#include "segmentation_histogram_params.hpp"
#include "zkProcExports.h"

namespace zodir {

namespace {

// Writes the protocol of one image's valley search: per minimum "<name>: <n>. Minimum bei
// Grauwert <bin> gefunden.", then the number found. The name is an argument, never a format.
void reportMinima(const char* name, const std::vector<int32_t>& found) {
  for (size_t n = 0; n < found.size(); ++n) {
    zkNMessages::zkWriteProtocol("%s: ", name);
    zkNMessages::zkWriteProtocol("%d", static_cast<int>(n + 1));
    zkNMessages::zkWriteProtocol(". Minimum bei Grauwert %d", static_cast<int>(found[n]));
    zkNMessages::zkWriteProtocol(" gefunden.\n");
  }
  zkNMessages::zkWriteProtocol("Anzahl der gefundenen Minima: %d\n", static_cast<int>(found.size()));
}

// One output matrix per input image, in input order, with the image's name and user data; the
// output stream takes the input stream's name and user data with the first image. The parameters
// are checked before anything is written; "out" 0 gives the picture, any other value (the -1 of
// the dialog's empty radio group among them) the vector. Per image:
//   "Es liegen wahrscheinlich keine Bilddaten an, x>0, y>0, Planes>0."  an empty image
//   "Es werden Grauwertbilder erwartet, Planes=1."                     more than one plane
//   "Das Histogramm des <m>. Bildes ist nach der Glättung leer und kann nicht dargestellt
//   werden."                                                           a histogram without a count
template <class TIn, class TOut>
void histo() {
  HistoParams params;
  params.zkGetParams();
  params.check();
  HistoCounts h;
  forEachInputMatrix<TIn>([&](const zkMatrixView<const TIn>& in, zkMInfo& info, LONG m) {
    if (info.x < 1 || info.y < 1 || info.planes < 1)
      throw new zkProcEx("Es liegen wahrscheinlich keine Bilddaten an, x>0, y>0, Planes>0.");
    if (info.planes > 1) throw new zkProcEx("Es werden Grauwertbilder erwartet, Planes=1.");

    h.count(in);
    if (params.dosmooth != 0) h.smooth(params.smooth, params.iteration);
    if (params.minima != 0) reportMinima(info.name, h.markMinima(params.down, params.up));

    zkMInfo outInfo;
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);
    outInfo.planes = 1;
    // A histogram without a count says nothing of its image, as a picture or as data.
    const float peak = histogramPeak(h.smoothed());
    if (!(peak > 0.0f))
      throw new zkProcEx("Das Histogramm des %d. Bildes ist nach der Glättung leer und kann nicht dargestellt werden.",
                         static_cast<int>(m + 1));
    if (params.out == 0) {
      outInfo.x = kBins;
      outInfo.y = kPictureRows;
      drawHistogram(h.smoothed(), peak, zkInterface::zkGetOView<TOut>(&outInfo));
    } else {
      outInfo.x = 1;
      outInfo.y = kBins;
      h.storeVector(zkInterface::zkGetOView<TOut>(&outInfo).data);
    }
  });
}

}  // namespace

}  // namespace zodir

// Input 0 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(histoFkt) {
  zodir::HistoPins::dispatch([](auto in, auto out) {
    zodir::histo<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
