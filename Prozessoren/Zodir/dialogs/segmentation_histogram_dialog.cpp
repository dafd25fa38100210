// The parameter dialog of "Histo Segmentation" ("Histogramm"): picture or vector output, the
// smoothing and the minimum search.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "../segmentation_histogram_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace zodir {

// The parameter dialog "Histogramm": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class CHistoDlg : public plat::qt::ParamDialog {
 public:
  explicit CHistoDlg(HistoParams& params);
};

CHistoDlg::CHistoDlg(HistoParams& params) : ParamDialog("Histogramm", 141, 186) {
  addOkCancel({53, 169, 39, 14}, {98, 169, 39, 14});
  addRadio(1010, {11, 21, 86, 10}, "Histogramm&darstellung", true);
  addRadio(1011, {11, 33, 71, 10}, "Histogramm&vector", false);
  QLineEdit* smooth = addEdit(1003, {73, 66, 53, 12});
  QLineEdit* iteration = addEdit(1004, {73, 89, 53, 12});
  QLineEdit* down = addEdit(1005, {73, 120, 53, 12});
  QLineEdit* up = addEdit(1006, {73, 143, 53, 12});
  QCheckBox* minima = addCheckBox(1018, {11, 105, 65, 10}, "&Minimadetektion");
  addLabel({11, 9, 30, 10}, "Ausgabe:");
  addLabel({11, 70, 53, 10}, "Glättungsbereich:");
  addLabel({11, 92, 34, 10}, "Iterationen:");
  addLabel({11, 117, 54, 19}, "Min. Anzahl für fallende Flanke:")->setWordWrap(true);
  addLabel({11, 140, 59, 18}, "Min. Anzahl für steigende Flanke:")->setWordWrap(true);
  QCheckBox* smoothing = addCheckBox(1020, {11, 52, 76, 10}, "Histogramm&glättung");
  addGroupBox({4, 0, 133, 165});

  exchangeRadio(1010, params.out);
  exchangeCheck(1018, params.minima);
  exchangeCheck(1020, params.dosmooth);
  exchangeInt(1003, params.smooth);
  exchangeInt(1004, params.iteration);
  exchangeInt(1005, params.down);
  exchangeInt(1006, params.up);

  auto onMinima = [=] {
    up->setEnabled(minima->isChecked());
    down->setEnabled(minima->isChecked());
  };
  auto onSmoothing = [=] {
    smooth->setEnabled(smoothing->isChecked());
    iteration->setEnabled(smoothing->isChecked());
  };
  onInit(onMinima);
  onInit(onSmoothing);
  onClicked(1018, onMinima);
  onClicked(1020, onSmoothing);
}

}  // namespace zodir

// Reads the seven parameters (type code 2 each, else the kernel's refusal before the dialog
// opens), shows them and stores all seven on OK; Cancel stores nothing. The window and pass
// fields are enabled exactly while "Histogramm&glättung" is ticked, the two step fields while
// "&Minimadetektion" is; disabled fields keep their values, which OK stores as well. An "out"
// other than 0 and 1 shows neither output button, and OK then stores -1 (the vector) unless one
// is chosen. Any whole number is accepted: the processor checks its values when it runs.
// Returns 1 after OK and after Cancel.
ZK_EXPORT(DlghistoFkt) {
  plat::qt::DialogSession session;
  zodir::HistoParams params;
  params.zkGetDialogParams();
  zodir::CHistoDlg dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
