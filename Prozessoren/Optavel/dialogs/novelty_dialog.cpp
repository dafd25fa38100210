// The parameter dialog of both novelty processors: smoothing, slope, threshold smoothing, the two
// window sizes and the distance kind, parameters 0 to 5 of whichever box it is opened for.
#include "../novelty_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the six parameters from their VARIANTs' value words (a missing one fails the call before
// the dialog opens), shows them and stores them on OK as VT_I4: check boxes 0 or 1, the sizes as
// typed, the distance kind as the selected button's index (-1 for none). Returns 1 after OK and
// after Cancel.
ZK_EXPORT(DlgNOVAST) {
  plat::qt::DialogSession session;
  optavel::NovasParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("NOVAS Training", 176, 186);
  dlg.addOkCancel({49, 165, 50, 14}, {113, 165, 50, 14});
  dlg.addGroupBox({7, 7, 162, 148});
  dlg.addRadio(1023, {29, 122, 77, 10}, "Euclidean Distance", true);
  dlg.addRadio(1024, {29, 138, 80, 10}, "Manhattan Distance", false);
  dlg.addLabel({29, 105, 52, 8}, "Distance Metric:");
  dlg.addEdit(1025, {121, 85, 40, 14});
  dlg.addLabel({43, 87, 48, 8}, "Max-Filter Size:");
  dlg.addCheckBox(1026, {29, 74, 91, 10}, "Theta Image Smoothing");
  dlg.addCheckBox(1027, {29, 21, 85, 10}, "Input Image Smooting");
  dlg.addLabel({41, 34, 68, 8}, "Smoothing Filter Size:");
  dlg.addEdit(1028, {121, 32, 40, 14});
  dlg.addCheckBox(1029, {29, 50, 87, 10}, "Generate Slope-Image");
  dlg.exchangeCheck(1027, params.inSmooth);
  dlg.exchangeCheck(1029, params.slope);
  dlg.exchangeCheck(1026, params.thetaSmooth);
  dlg.exchangeInt(1028, params.smoothHalf);
  dlg.exchangeInt(1025, params.maxHalf);
  dlg.exchangeRadio(1023, params.kind);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
