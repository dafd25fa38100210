// The parameter dialogs of "FFT" and "IFFT": the form of the spectrum, one radio group.
#include "../fft_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

struct Layout {
  const char* caption;
  const char* label;
  int height;
  int realWidth, polarWidth;
  plat::qt::DlgRect ok, cancel, box, labelRect;
};

constexpr Layout kFft = {"FFT", "Ausgabeform der Daten:", 75, 88, 88,
                         {56, 57, 43, 14}, {107, 57, 43, 14}, {3, 0, 147, 51}, {33, 10, 83, 8}};
constexpr Layout kIfft = {"IFFT", "Eingangsform der Daten:", 77, 81, 70,
                          {59, 58, 42, 14}, {108, 58, 42, 14}, {3, 0, 147, 52}, {33, 10, 87, 9}};

// The form of the spectrum, "realimag", as "&Real- und Imaginärteil" (0) or "&Betrag und Phase"
// (1); the parameter object must outlive the dialog.
class RealImagDialog : public plat::qt::ParamDialog {
 public:
  RealImagDialog(const Layout& l, fftlib::FftParams& params) : ParamDialog(l.caption, 153, l.height) {
    addRadio(1005, {33, 22, l.realWidth, 10}, "&Real- und Imaginärteil", true);
    addRadio(1002, {33, 35, l.polarWidth, 10}, "&Betrag und Phase", false);
    addOkCancel(l.ok, l.cancel);
    addGroupBox(l.box);
    addLabel(l.labelRect, l.label);
    exchangeRadio(1005, params.realimag);
  }
};

}  // namespace

namespace fftlib {

// The parameter dialog "FFT": the form the transform writes.
class DfftFkt : public RealImagDialog {
 public:
  explicit DfftFkt(FftParams& params) : RealImagDialog(kFft, params) {}
};

// The parameter dialog "IFFT": the form the inverse transform reads.
class DifftFkt : public RealImagDialog {
 public:
  explicit DifftFkt(FftParams& params) : RealImagDialog(kIfft, params) {}
};

}  // namespace fftlib

namespace {

// Reads "realimag" (type code 2, else the kernel's refusal before the dialog opens), shows it in
// the dialog and stores the choice on OK.
template <class Dialog>
int realImagDialog() {
  plat::qt::DialogSession session;
  fftlib::FftParams params;
  params.zkGetDialogParams();
  Dialog dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}

}  // namespace

// Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgfftFkt) { return realImagDialog<fftlib::DfftFkt>(); }
ZK_EXPORT(DlgifftFkt) { return realImagDialog<fftlib::DifftFkt>(); }
