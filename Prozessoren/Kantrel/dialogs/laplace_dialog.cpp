// The parameter dialog of "Laplace": the threshold of the zero-crossing detection.
#include "../laplace_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the threshold, creating the parameter with 5.0 when the box has none (which stays in the
// parameter arrays after Cancel too; a failure to create it fails the call before the dialog
// opens), shows it and stores it on OK. Any number is accepted, negative ones included; text that
// is no number is refused with a note. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgLaplace) {
  plat::qt::DialogSession session;
  kantrel::LaplaceParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Laplace", 224, 89);
  dlg.addGroupBox({4, 0, 216, 63});
  dlg.addLabel({13, 30, 129, 8}, "Schwelle für Nulldurchgangsdetektion:");
  dlg.addEdit(1000, {145, 30, 57, 12});
  dlg.addOkCancel({113, 71, 50, 14}, {170, 71, 50, 14});
  dlg.exchangeDouble(1000, params.threshold);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
