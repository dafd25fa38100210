// The parameter dialog of "Momenten Invarianten": the order and the three parts of the vector.
#include "../moments_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace vidrel {

// The parameter dialog "MOM": its controls exchange the fields of the parameter object, which must
// outlive the dialog.
class DMOM : public plat::qt::ParamDialog {
 public:
  explicit DMOM(MomParams& params);
};

DMOM::DMOM(MomParams& params) : ParamDialog("MOM", 180, 134) {
  addEdit(1003, {61, 17, 81, 15});
  addCheckBox(1000, {19, 47, 124, 12}, "Translationsinvarianten");
  addCheckBox(1001, {19, 66, 124, 12}, "Skalierungsinvarianten");
  addCheckBox(1002, {19, 86, 124, 12}, "Rotationsinvarianten");
  addOkCancel({71, 117, 50, 14}, {127, 117, 50, 14});
  addGroupBox({3, 0, 174, 109});
  addLabel({19, 17, 33, 10}, "Ordnung:");
  exchangeInt(1003, params.order, 0, 9);
  exchangeCheck(1002, params.rotation);
  exchangeCheck(1001, params.size);
  exchangeCheck(1000, params.translation);
}

}  // namespace vidrel

// Loads the four parameters (a missing one fails the call before the dialog opens), shows them
// and stores them on OK as 32-bit integers. The order must lie in 0..9. Returns 1 after OK and
// after Cancel.
ZK_EXPORT(DlgMOM) {
  plat::qt::DialogSession session;
  vidrel::MomParams params;
  params.zkGetParams();
  vidrel::DMOM dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
