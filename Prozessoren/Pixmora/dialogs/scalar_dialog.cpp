// The parameter dialog of the scalar processors and of "Perturb".
#include "../scalar_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace pixmora {

// The parameter dialog "Scalar": its controls exchange the fields of the parameter object, which
// must outlive the dialog.
class DScalar : public plat::qt::ParamDialog {
 public:
  explicit DScalar(ScalarParams& params);
};

DScalar::DScalar(ScalarParams& params) : ParamDialog("Scalar", 166, 66) {
  addEdit(1008, {53, 18, 87, 15});
  addOkCancel({54, 49, 50, 14}, {113, 49, 50, 14});
  addGroupBox({3, 0, 160, 44});
  addLabel({15, 18, 25, 9}, "Scalar:");
  exchangeDouble(1008, params.scalar);
}

}  // namespace pixmora

// The scalar; stored as a double on OK. Returns 1.
ZK_EXPORT(DlgScalar) {
  plat::qt::DialogSession session;
  pixmora::ScalarParams params;
  params.zkGetParams();
  pixmora::DScalar dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
