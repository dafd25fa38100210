// The compute export of "Betragsspektrum visualisieren" and its dispatcher.
#include "norm.hpp"

#include "matrix_loop.hpp"
#include "norm_params.hpp"
#include "zkProcExports.h"

namespace fftlib {

namespace {

// Per matrix of the input stream one single-plane picture of its plane 0, with two protocol
// texts per matrix and a third when all values of plane 0 are equal.
template <class TBetragsspektrum, class TVisualisierbares>
void norm() {
  NormParams params;
  params.zkGetParams();
  params.check();
  forEachInputMatrix([&](const zkMInfo& info) {
    if (info.x < 1 || info.y < 1) throw new zkProcEx("Am Inputpin liegen wahrscheinlich keine Bilddaten an, x>0, y>0.");
    if (info.planes < 1)
      throw new zkProcEx("Am Inputpin liegen wahrscheinlich keine Bilddaten an, x>0, y>0, Planes>0.");
    const auto in = zkInterface::zkGetIView<TBetragsspektrum>();
    zkMInfo o = outputInfo(info, info.x, info.y, 1);
    const auto out = zkInterface::zkGetOView<TVisualisierbares>(&o);
    zkNMessages::zkWriteProtocol("Die Daten am Inputpin bestehen aus %d", static_cast<int>(info.planes));
    zkNMessages::zkWriteProtocol(" Planes. Es wurde das erste Plane automatisch ausgewählt.\n");
    if (normSpectrum(in, out, params.exponent, params.whichfunction))
      zkNMessages::zkWriteProtocol("max-min=0, division by zero avoided.");
  });
}

}  // namespace

}  // namespace fftlib

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(normFkt) {
  fftlib::NormPins::dispatch([](auto in, auto out) {
    fftlib::norm<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
