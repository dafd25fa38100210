// The parameter dialog of "GaussPyr": the number of levels and the output form.
#include "../gauss_pyramid_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace optavel {

// The parameter dialog "Gaussian Pyramid": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DCauss : public plat::qt::ParamDialog {
 public:
  explicit DCauss(GaussPyrParams& params);
};

DCauss::DCauss(GaussPyrParams& params) : ParamDialog("Gaussian Pyramid", 182, 136) {
  addOkCancel({71, 119, 50, 14}, {129, 119, 50, 14});
  addGroupBox({3, 1, 176, 111});
  addLabel({19, 19, 51, 8}, "Pyramid Level:");
  addEdit(1007, {78, 19, 84, 12});
  addLabel({19, 44, 30, 8}, "Output:");
  addRadio(1008, {19, 62, 70, 11}, "Lowest Level", true);
  addRadio(1009, {19, 78, 80, 9}, "Gaussian Pyramid", false);
  addRadio(1010, {19, 92, 127, 11}, "Gaussian and Laplace Pyramid", false);
  exchangeInt(1007, params.level);
  exchangeRadio(1008, params.lowest);
}

}  // namespace optavel

// Loads both parameters from their VARIANTs' value words (a missing one fails the call before the
// dialog opens), shows them and stores them on OK as VT_I4: the level as typed (any whole
// number), the output form as the selected button's index (-1 for none). Returns 1 after OK and
// after Cancel.
ZK_EXPORT(DlgGaussPyr) {
  plat::qt::DialogSession session;
  optavel::GaussPyrParams params;
  params.zkGetParams();
  optavel::DCauss dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
