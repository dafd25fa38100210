// The parameter dialog of "Momenten Invarianten": the order and the three parts of the vector.
#include "../moments_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the four parameters (a missing one fails the call before the dialog opens), shows them
// and stores them on OK as 32-bit integers. The order must lie in 0..9. Returns 1 after OK and
// after Cancel.
ZK_EXPORT(DlgMOM) {
  plat::qt::DialogSession session;
  vidrel::MomParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("MOM", 180, 134);
  dlg.addEdit(1003, {61, 17, 81, 15});
  dlg.addCheckBox(1000, {19, 47, 124, 12}, "Translationsinvarianten");
  dlg.addCheckBox(1001, {19, 66, 124, 12}, "Skalierungsinvarianten");
  dlg.addCheckBox(1002, {19, 86, 124, 12}, "Rotationsinvarianten");
  dlg.addOkCancel({71, 117, 50, 14}, {127, 117, 50, 14});
  dlg.addGroupBox({3, 0, 174, 109});
  dlg.addLabel({19, 17, 33, 10}, "Ordnung:");
  dlg.exchangeInt(1003, params.order, 0, 9);
  dlg.exchangeCheck(1002, params.rotation);
  dlg.exchangeCheck(1001, params.size);
  dlg.exchangeCheck(1000, params.translation);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
