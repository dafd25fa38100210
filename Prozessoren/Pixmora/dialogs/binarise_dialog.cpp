// The parameter dialogs of "Binarisation" and "BinAdapt".
#include "../binarise_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Upper value, lower value and threshold; stored as three doubles on OK. Returns 1.
ZK_EXPORT(DlgBin) {
  plat::qt::DialogSession session;
  pixmora::BinParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Binarisation", 186, 112);
  dlg.addEdit(1006, {77, 29, 81, 13});
  dlg.addEdit(1003, {77, 47, 81, 14});
  dlg.addEdit(1005, {77, 65, 81, 14});
  dlg.addOkCancel({75, 95, 50, 14}, {133, 95, 50, 14}, "Cancel");
  dlg.addGroupBox({3, 1, 180, 88});
  dlg.addLabel({21, 14, 115, 9}, "Parameters:");
  dlg.addLabel({21, 29, 44, 10}, "Upper Value:");
  dlg.addLabel({21, 47, 51, 10}, "Lower Value:");
  dlg.addLabel({21, 65, 40, 9}, "Threshold:");
  dlg.exchangeDouble(1006, params.above);
  dlg.exchangeDouble(1003, params.below);
  dlg.exchangeDouble(1005, params.threshold);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}

// Adaptation type (radio index into "TA"), upper and lower value, offset ("consta") and adaptation
// rate ("offset"); stored as four doubles and a long on OK. Returns 1.
ZK_EXPORT(DlgBinAdapt) {
  plat::qt::DialogSession session;
  pixmora::BinAdaptParams params;
  params.zkGetParams();
  pixmora::BinAdaptSettings& v = params.values;
  plat::qt::ParamDialog dlg("Adaptive Threshold", 215, 191);
  dlg.addRadio(1000, {18, 30, 43, 8}, "Type A", true);
  dlg.addRadio(1001, {18, 44, 42, 11}, "Type B", false);
  dlg.addEdit(1006, {74, 84, 84, 12});
  dlg.addEdit(1003, {74, 103, 84, 12});
  dlg.addEdit(1004, {74, 121, 84, 12});
  dlg.addEdit(1005, {74, 138, 84, 12});
  dlg.addOkCancel({103, 173, 50, 14}, {162, 173, 50, 14}, "Cancel");
  dlg.addLabel({18, 15, 62, 11}, "Adaptation Type:");
  dlg.addGroupBox({3, 0, 209, 163});
  dlg.addLabel({17, 68, 48, 10}, "Parameters:");
  dlg.addLabel({17, 84, 46, 8}, "Upper Value:");
  dlg.addLabel({16, 103, 46, 8}, "Lower Value:");
  dlg.addLabel({16, 121, 46, 8}, "Offset:");
  dlg.addLabel({17, 138, 46, 8}, "Adapt Rate:");
  dlg.exchangeDouble(1006, v.above);
  dlg.exchangeDouble(1003, v.below);
  dlg.exchangeDouble(1005, v.offset);
  dlg.exchangeDouble(1004, v.consta);
  dlg.exchangeRadio(1000, v.TA);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
