// The parameter dialog of "Concat Feat": whether the pictures' rows are kept.
#include "../concat_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads "UseXY" (a missing or mistyped parameter fails the call before the dialog opens), shows
// it ticked for any value but 0 and writes 1 or 0 on OK. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgConcatFeat) {
  plat::qt::DialogSession session;
  feldrun::DConcatFeat p;
  p.zkGetParams();
  plat::qt::ParamDialog dlg("Conat Feature", 167, 78);
  dlg.addOkCancel({55, 57, 50, 14}, {110, 57, 50, 14}, "Cancel");
  dlg.addCheckBox(1042, {21, 23, 113, 12}, "consider XY-information");
  dlg.addGroupBox({7, 7, 153, 41});
  dlg.exchangeCheck(1042, p.UseXY);
  if (dlg.exec() == plat::IDOK) p.zkSetParams();
  return 1;
}
