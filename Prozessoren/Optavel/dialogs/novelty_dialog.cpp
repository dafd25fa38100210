// The parameter dialog of both novelty processors: smoothing, slope, threshold smoothing, the two
// window sizes and the distance kind, parameters 0 to 5 of whichever box it is opened for.
#include "../novelty_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace optavel {

// The parameter dialog "NOVAS Training": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DNOVAS : public plat::qt::ParamDialog {
 public:
  explicit DNOVAS(NovasParams& params);
};

DNOVAS::DNOVAS(NovasParams& params) : ParamDialog("NOVAS Training", 176, 186) {
  addOkCancel({49, 165, 50, 14}, {113, 165, 50, 14});
  addGroupBox({7, 7, 162, 148});
  addRadio(1023, {29, 122, 77, 10}, "Euclidean Distance", true);
  addRadio(1024, {29, 138, 80, 10}, "Manhattan Distance", false);
  addLabel({29, 105, 52, 8}, "Distance Metric:");
  addEdit(1025, {121, 85, 40, 14});
  addLabel({43, 87, 48, 8}, "Max-Filter Size:");
  addCheckBox(1026, {29, 74, 91, 10}, "Theta Image Smoothing");
  addCheckBox(1027, {29, 21, 85, 10}, "Input Image Smooting");
  addLabel({41, 34, 68, 8}, "Smoothing Filter Size:");
  addEdit(1028, {121, 32, 40, 14});
  addCheckBox(1029, {29, 50, 87, 10}, "Generate Slope-Image");
  exchangeCheck(1027, params.inSmooth);
  exchangeCheck(1029, params.slope);
  exchangeCheck(1026, params.thetaSmooth);
  exchangeInt(1028, params.smoothHalf);
  exchangeInt(1025, params.maxHalf);
  exchangeRadio(1023, params.kind);
}

}  // namespace optavel

// Loads the six parameters from their VARIANTs' value words (a missing one fails the call before
// the dialog opens), shows them and stores them on OK as VT_I4: check boxes 0 or 1, the sizes as
// typed, the distance kind as the selected button's index (-1 for none). Returns 1 after OK and
// after Cancel.
ZK_EXPORT(DlgNOVAST) {
  plat::qt::DialogSession session;
  optavel::NovasParams params;
  params.zkGetParams();
  optavel::DNOVAS dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
