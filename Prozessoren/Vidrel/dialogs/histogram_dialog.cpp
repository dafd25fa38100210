// The parameter dialog of "Histogramm": normal or cumulative, the bit resolution and the
// normalisation.
#include "../histogram_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the three parameters (a missing or mistyped one fails the call before the dialog opens),
// shows them and stores them on OK. Any integer is accepted as the bit resolution: the processor
// clamps it into 0..8. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgHisto) {
  plat::qt::DialogSession session;
  vidrel::HistoParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Grauwerthistogramm", 177, 104);
  dlg.addRadio(1005, {27, 14, 92, 8}, "Normales Histogramm", true);
  dlg.addRadio(1004, {27, 28, 92, 8}, "Kumulatives Histogramm", false);
  dlg.addEdit(1006, {79, 42, 70, 12});
  dlg.addOkCancel({68, 86, 50, 14}, {124, 86, 50, 14});
  dlg.addLabel({27, 42, 50, 8}, "Bitauflösung:");
  dlg.addGroupBox({4, 0, 170, 76});
  dlg.addCheckBox(1020, {27, 57, 110, 12}, "Ausgabe normieren");
  dlg.exchangeInt(1006, params.BitResolution);
  dlg.exchangeRadio(1005, params.Kumulativ);
  dlg.exchangeCheck(1020, params.Norm);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
