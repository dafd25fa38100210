// The parameter dialog of "Gradienten": the kernel, the output form and the magnitude threshold.
#include "../gradient_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace optavel {

// The parameter dialog "Gradienten": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DNAG : public plat::qt::ParamDialog {
 public:
  explicit DNAG(GradientParams& params);
};

DNAG::DNAG(GradientParams& params) : ParamDialog("Gradienten", 175, 188) {
  addOkCancel({60, 171, 50, 14}, {122, 171, 50, 14});
  addGroupBox({2, 0, 170, 165});
  addRadio(1000, {19, 30, 122, 10}, "1 x 3", true);
  addRadio(1001, {19, 44, 122, 10}, "3 x 3", false);
  addRadio(1002, {19, 57, 122, 10}, "5 x 5", false);
  addRadio(1003, {19, 70, 122, 10}, "5 x 7", false);
  addLabel({19, 15, 53, 10}, "Filter Kernel:");
  addLabel({19, 90, 38, 10}, "Output:");
  addRadio(1004, {19, 106, 69, 8}, "x/y Gradient", true);
  addRadio(1005, {19, 118, 85, 8}, "Magnitude / Phase", false);
  addLabel({19, 137, 72, 10}, "Magnitude Threshold:");
  addEdit(1006, {97, 137, 60, 12});
  exchangeRadio(1000, params.kernel);
  exchangeRadio(1004, params.form);
  exchangeDouble(1006, params.threshold);
}

}  // namespace optavel

// Loads the three parameters from their VARIANTs' value words (a missing one fails the call
// before the dialog opens), shows them and stores them on OK: the two radio indexes as VT_I4 (-1
// for a group without selection), the threshold as VT_R8. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgNAG) {
  plat::qt::DialogSession session;
  optavel::GradientParams params;
  params.zkGetVariants();
  optavel::DNAG dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
