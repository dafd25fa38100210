// The parameter dialog of the scalar processors and of "Perturb".
#include "../scalar_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// The scalar; stored as a double on OK. Returns 1.
ZK_EXPORT(DlgScalar) {
  plat::qt::DialogSession session;
  pixmora::ScalarParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Scalar", 166, 66);
  dlg.addEdit(1008, {53, 18, 87, 15});
  dlg.addOkCancel({54, 49, 50, 14}, {113, 49, 50, 14});
  dlg.addGroupBox({3, 0, 160, 44});
  dlg.addLabel({15, 18, 25, 9}, "Scalar:");
  dlg.exchangeDouble(1008, params.scalar);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
