// The compute exports of "FFT" and "IFFT" and their dispatchers.
#include "fft.hpp"

#include "fft_params.hpp"
#include "matrix_loop.hpp"
#include "zkProcExports.h"

namespace fftlib {

namespace {

// The transform's plans and working buffers, kept between calls: a picture of the size of the
// last one (every pass of a continuous run) finds them ready, where fresh buffers of a large
// picture would cost their allocation, zeroing and first touch page by page on every call.
Fft2D& keptWork() {
  static Fft2D work;
  return work;
}

// Per matrix of the input stream one spectrum of the largest power-of-two block at row 0,
// column 0, with twice the planes, the name and user data of its matrix.
template <class TBilddaten1, class TBilddaten2>
void fft() {
  FftParams params;
  params.zkGetParams();
  params.check();
  Fft2D& work = keptWork();
  forEachInputMatrix([&](const zkMInfo& info) {
    if (info.x < 2 || info.y < 2 || info.planes < 1)
      throw new zkProcEx("Es liegen wahrscheinlich keine passenden Bilddaten vor (x>1,y>1,Planes>0).");
    const auto in = zkInterface::zkGetIView<TBilddaten1>();
    zkMInfo o = outputInfo(info, transformSide(info.x), transformSide(info.y), 2 * info.planes);
    forwardSpectrum(in, zkInterface::zkGetOView<TBilddaten2>(&o), params.realimag == 1, work);
  });
}

// Per spectrum of the input stream one image of its sizes with half its planes. The output
// matrix is made before the spectrum is checked, so a spectrum of one plane meets the kernel's
// size refusal first.
template <class TBilddaten1, class TBilddaten2>
void ifft() {
  FftParams params;
  params.zkGetParams();
  Fft2D& work = keptWork();
  forEachInputMatrix([&](const zkMInfo& info) {
    zkMInfo o = outputInfo(info, info.x, info.y, info.planes / 2);
    const auto out = zkInterface::zkGetOView<TBilddaten2>(&o);
    if (info.planes % 2 != 0)
      refuseOutput(out,
                   "Der am Inputpin anliegende Datenstrom kann nicht von einer Fouriertransformation stammen, da die "
                   "Anzahl der ankommenden ungerade ist. (Real- und Imaginärteil oder Betrag und Phase)");
    if (info.x < 2 || info.y < 2 || info.planes < 1)
      refuseOutput(out, "Es liegen wahrscheinlich keine passenden Bilddaten an (x>1, y>1, Planes>0).");
    if (!isPowerOfTwo(info.x) || !isPowerOfTwo(info.y))
      refuseOutput(out,
                   "Die ankommenden Daten können von keiner FFT stammen, da mindestens eine der Seitenlängen keine "
                   "Potenz zur Basis 2 darstellt !");
    inverseSpectrum(zkInterface::zkGetIView<TBilddaten1>(), out, params.realimag != 0, work);
  });
}

}  // namespace

}  // namespace fftlib

// Input 0 BYTE, LONG, float or double; output 0 any numeric type.
ZK_EXPORT_UNDERSCORED(fftFkt) {
  fftlib::FftPins::dispatch([](auto in, auto out) {
    fftlib::fft<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(ifftFkt) {
  fftlib::IfftPins::dispatch([](auto in, auto out) {
    fftlib::ifft<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
