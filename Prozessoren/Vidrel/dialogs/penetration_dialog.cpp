// The parameter dialog of "Eindring Histogr.": the threshold's source and value and the four
// sides.
#include <limits>

#include "../penetration_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the six parameters (a missing or mistyped one fails the call before the dialog opens),
// shows them and stores them on OK. The threshold value must lie in 0..2147483647. Returns 1
// after OK and after Cancel.
ZK_EXPORT(DlgEindringHistogramm) {
  plat::qt::DialogSession session;
  vidrel::EindringHistogrammParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Eindring Histogramm", 210, 170);
  dlg.addGroupBox({4, 2, 202, 66}, "Schwelle");
  dlg.addRadio(1009, {12, 14, 150, 10}, "Schwelle vorgeben", true);
  dlg.addRadio(1008, {12, 28, 150, 10}, "Schwelle vom 2. Input-Pin beziehen", false);
  dlg.addLabel({12, 46, 40, 8}, "Schwelle:");
  dlg.addEdit(1010, {56, 44, 70, 12});
  dlg.addGroupBox({4, 72, 202, 72}, "Richtung");
  dlg.addCheckBox(1011, {14, 103, 50, 10}, "von links");
  dlg.addCheckBox(1013, {84, 84, 50, 10}, "von oben");
  dlg.addCheckBox(1012, {148, 103, 50, 10}, "von rechts");
  dlg.addCheckBox(1014, {84, 128, 50, 10}, "von unten");
  dlg.addGroupBox({80, 96, 60, 28});
  dlg.addOkCancel({100, 150, 50, 14}, {156, 150, 50, 14});
  dlg.exchangeRadio(1009, params.SchwelleSRC);
  dlg.exchangeInt(1010, params.SchwelleVAL, 0, std::numeric_limits<int32_t>::max());
  dlg.exchangeCheck(1011, params.vonLinks);
  dlg.exchangeCheck(1013, params.vonOben);
  dlg.exchangeCheck(1012, params.vonRechts);
  dlg.exchangeCheck(1014, params.vonUnten);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
