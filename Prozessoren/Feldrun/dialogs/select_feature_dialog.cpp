// The parameter dialog of "Select Feature": whether the selection is inverted.
#include "../select_feature_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads "invert_selection" (a missing or mistyped parameter fails the call before the dialog
// opens), shows it ticked for any value but 0 and writes 1 or 0 on OK. Returns 1 after OK and
// after Cancel.
ZK_EXPORT(DlgSelectFeature) {
  plat::qt::DialogSession session;
  feldrun::DSelectFeature p;
  p.zkGetParams();
  plat::qt::ParamDialog dlg("Select Feature", 123, 74);
  dlg.addOkCancel({7, 53, 50, 14}, {66, 53, 50, 14}, "Cancel");
  dlg.addCheckBox(1043, {19, 21, 87, 13}, "Invert selection");
  dlg.addGroupBox({7, 7, 109, 38});
  dlg.exchangeCheck(1043, p.flag);
  if (dlg.exec() == plat::IDOK) p.zkSetParams();
  return 1;
}
