// The parameter dialog of "Laplace": the threshold of the zero-crossing detection.
#include "../laplace_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace kantrel {

// The parameter dialog "Laplace": its controls exchange the fields of the parameter object, which
// must outlive the dialog.
class DLaplace : public plat::qt::ParamDialog {
 public:
  explicit DLaplace(LaplaceParams& params);
};

DLaplace::DLaplace(LaplaceParams& params) : ParamDialog("Laplace", 224, 89) {
  addGroupBox({4, 0, 216, 63});
  addLabel({13, 30, 129, 8}, "Schwelle für Nulldurchgangsdetektion:");
  addEdit(1000, {145, 30, 57, 12});
  addOkCancel({113, 71, 50, 14}, {170, 71, 50, 14});
  exchangeDouble(1000, params.threshold);
}

}  // namespace kantrel

// Loads the threshold, creating the parameter with 5.0 when the box has none (which stays in the
// parameter arrays after Cancel too; a failure to create it fails the call before the dialog
// opens), shows it and stores it on OK. Any number is accepted, negative ones included; text that
// is no number is refused with a note. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgLaplace) {
  plat::qt::DialogSession session;
  kantrel::LaplaceParams params;
  params.zkGetParams();
  kantrel::DLaplace dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
