// The parameter dialog of "DirHisto": the magnitude threshold.
#include "../direction_histogram_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace optavel {

// The parameter dialog "DirHisto": its controls exchange the fields of the parameter object, which
// must outlive the dialog.
class DDirHisto : public plat::qt::ParamDialog {
 public:
  explicit DDirHisto(DirHistoParams& params);
};

DDirHisto::DDirHisto(DirHistoParams& params) : ParamDialog("DirHisto", 186, 79) {
  addGroupBox({4, 2, 178, 50});
  addLabel({16, 22, 72, 10}, "Magnitude Threshold:");
  addEdit(1006, {96, 20, 70, 12});
  addOkCancel({74, 60, 50, 14}, {132, 60, 50, 14});
  exchangeDouble(1006, params.threshold, 0.0, 256.0);
}

}  // namespace optavel

// Loads the threshold from its VARIANT's value word (a missing parameter fails the call before
// the dialog opens), shows it and stores it on OK as VT_R8. The threshold must lie within 0 to
// 256. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgDirHisto) {
  plat::qt::DialogSession session;
  optavel::DirHistoParams params;
  params.zkGetParams();
  optavel::DDirHisto dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
