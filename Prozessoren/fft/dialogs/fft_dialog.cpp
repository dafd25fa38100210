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

// Reads "realimag" (type code 2, else the kernel's refusal before the dialog opens), shows it as
// "&Real- und Imaginärteil" (0) or "&Betrag und Phase" (1) and stores the choice on OK.
int realImagDialog(const Layout& l) {
  plat::qt::DialogSession session;
  fftlib::FftParams params;
  params.zkGetDialogParams();
  plat::qt::ParamDialog dlg(l.caption, 153, l.height);
  dlg.addRadio(1005, {33, 22, l.realWidth, 10}, "&Real- und Imaginärteil", true);
  dlg.addRadio(1002, {33, 35, l.polarWidth, 10}, "&Betrag und Phase", false);
  dlg.addOkCancel(l.ok, l.cancel);
  dlg.addGroupBox(l.box);
  dlg.addLabel(l.labelRect, l.label);
  dlg.exchangeRadio(1005, params.realimag);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}

}  // namespace

// Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgfftFkt) { return realImagDialog(kFft); }
ZK_EXPORT(DlgifftFkt) { return realImagDialog(kIfft); }
