// The compute export of "Frequenzbereichsfilter" and its dispatcher.
#include "filter.hpp"

#include "matrix_loop.hpp"
#include "zkProcExports.h"

namespace fftlib {

namespace {

// Per spectrum of the input stream one filtered spectrum of the same sizes and form.
template <class TBilddaten1, class TBilddaten2>
void filter() {
  FilterParams params;
  params.zkGetParams();
  params.check();
  LONG spectra = 0;
  forEachInputMatrix([&](const zkMInfo& info) {
    ++spectra;
    zkMInfo o = outputInfo(info, info.x, info.y, info.planes);
    const auto out = zkInterface::zkGetOView<TBilddaten2>(&o);
    if (info.planes % 2 != 0)
      refuseOutput(out,
                   "Der am Inputpin anliegende Datenstrom kann nicht von einer Fouriertransformation stammen, da die "
                   "Anzahl der ankommenden Planes ungerade ist. (Real- und Imaginärteil oder Betrag und Phase)");
    filterSpectrum(zkInterface::zkGetIView<TBilddaten1>(), out, params);
  });
  if (spectra > 0) params.warnUnchosen();
}

}  // namespace

}  // namespace fftlib

// Input 0 BYTE, LONG, float or double; output 0 any numeric type.
ZK_EXPORT_UNDERSCORED(filterFkt) {
  fftlib::FilterPins::dispatch([](auto in, auto out) {
    fftlib::filter<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
