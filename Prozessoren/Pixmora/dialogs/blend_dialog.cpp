// The parameter dialog of "BlendImage".
#include "../blend_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// The blending factor; stored as a double on OK, nothing on Cancel. Returns 1.
ZK_EXPORT(DlgBlendImage) {
  plat::qt::DialogSession session;
  pixmora::BlendParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Blendimage", 162, 64);
  dlg.addEdit(1009, {65, 16, 77, 13});
  dlg.addOkCancel({51, 47, 50, 14}, {109, 47, 50, 14});
  dlg.addGroupBox({3, 0, 156, 41});
  dlg.addLabel({17, 16, 44, 10}, "Blendfaktor:");
  dlg.exchangeDouble(1009, params.blendfaktor);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
