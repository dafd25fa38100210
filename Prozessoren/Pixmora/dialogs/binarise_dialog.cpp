// The parameter dialogs of "Binarisation" and "BinAdapt".
#include "../binarise_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace pixmora {

// The parameter dialog "Binarisation": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DBin : public plat::qt::ParamDialog {
 public:
  explicit DBin(BinParams& params);
};

DBin::DBin(BinParams& params) : ParamDialog("Binarisation", 186, 112) {
  addEdit(1006, {77, 29, 81, 13});
  addEdit(1003, {77, 47, 81, 14});
  addEdit(1005, {77, 65, 81, 14});
  addOkCancel({75, 95, 50, 14}, {133, 95, 50, 14}, "Cancel");
  addGroupBox({3, 1, 180, 88});
  addLabel({21, 14, 115, 9}, "Parameters:");
  addLabel({21, 29, 44, 10}, "Upper Value:");
  addLabel({21, 47, 51, 10}, "Lower Value:");
  addLabel({21, 65, 40, 9}, "Threshold:");
  exchangeDouble(1006, params.above);
  exchangeDouble(1003, params.below);
  exchangeDouble(1005, params.threshold);
}

}  // namespace pixmora

// Upper value, lower value and threshold; stored as three doubles on OK. Returns 1.
ZK_EXPORT(DlgBin) {
  plat::qt::DialogSession session;
  pixmora::BinParams params;
  params.zkGetParams();
  pixmora::DBin dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}

namespace pixmora {

// The parameter dialog "Adaptive Threshold": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DBinAdapt : public plat::qt::ParamDialog {
 public:
  explicit DBinAdapt(BinAdaptParams& params);
};

DBinAdapt::DBinAdapt(BinAdaptParams& params) : ParamDialog("Adaptive Threshold", 215, 191) {
  pixmora::BinAdaptSettings& v = params.values;
  addRadio(1000, {18, 30, 43, 8}, "Type A", true);
  addRadio(1001, {18, 44, 42, 11}, "Type B", false);
  addEdit(1006, {74, 84, 84, 12});
  addEdit(1003, {74, 103, 84, 12});
  addEdit(1004, {74, 121, 84, 12});
  addEdit(1005, {74, 138, 84, 12});
  addOkCancel({103, 173, 50, 14}, {162, 173, 50, 14}, "Cancel");
  addLabel({18, 15, 62, 11}, "Adaptation Type:");
  addGroupBox({3, 0, 209, 163});
  addLabel({17, 68, 48, 10}, "Parameters:");
  addLabel({17, 84, 46, 8}, "Upper Value:");
  addLabel({16, 103, 46, 8}, "Lower Value:");
  addLabel({16, 121, 46, 8}, "Offset:");
  addLabel({17, 138, 46, 8}, "Adapt Rate:");
  exchangeDouble(1006, v.above);
  exchangeDouble(1003, v.below);
  exchangeDouble(1005, v.offset);
  exchangeDouble(1004, v.consta);
  exchangeRadio(1000, v.TA);
}

}  // namespace pixmora

// Adaptation type (radio index into "TA"), upper and lower value, offset ("consta") and adaptation
// rate ("offset"); stored as four doubles and a long on OK. Returns 1.
ZK_EXPORT(DlgBinAdapt) {
  plat::qt::DialogSession session;
  pixmora::BinAdaptParams params;
  params.zkGetParams();
  pixmora::DBinAdapt dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
