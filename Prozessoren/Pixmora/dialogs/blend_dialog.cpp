// The parameter dialog of "BlendImage".
#include "../blend_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace pixmora {

// The parameter dialog "Blendimage": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DBlendImage : public plat::qt::ParamDialog {
 public:
  explicit DBlendImage(BlendParams& params);
};

DBlendImage::DBlendImage(BlendParams& params) : ParamDialog("Blendimage", 162, 64) {
  addEdit(1009, {65, 16, 77, 13});
  addOkCancel({51, 47, 50, 14}, {109, 47, 50, 14});
  addGroupBox({3, 0, 156, 41});
  addLabel({17, 16, 44, 10}, "Blendfaktor:");
  exchangeDouble(1009, params.blendfaktor);
}

}  // namespace pixmora

// The blending factor; stored as a double on OK, nothing on Cancel. Returns 1.
ZK_EXPORT(DlgBlendImage) {
  plat::qt::DialogSession session;
  pixmora::BlendParams params;
  params.zkGetParams();
  pixmora::DBlendImage dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
