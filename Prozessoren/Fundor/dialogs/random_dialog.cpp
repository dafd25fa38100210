// The parameter dialog of "Random": value range, matrix count and size, and the name.
#include "../random_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the seven parameters (a missing or mistyped one fails the call before the dialog opens),
// shows them and stores them on OK. No value is checked here: the processor corrects sizes below
// 1 itself. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgRandom) {
  plat::qt::DialogSession session;
  fundor::RandomParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Random", 188, 179);
  dlg.addEdit(1013, {37, 33, 41, 13});
  dlg.addEdit(1014, {106, 33, 41, 13});
  dlg.addEdit(1009, {106, 65, 68, 13});
  dlg.addEdit(1010, {106, 82, 68, 13});
  dlg.addEdit(1011, {106, 99, 68, 13});
  dlg.addEdit(1012, {106, 116, 68, 13});
  dlg.addEdit(1008, {106, 134, 68, 13});
  dlg.addOkCancel({80, 162, 50, 14}, {135, 162, 50, 14});
  dlg.addGroupBox({3, 0, 182, 156});
  dlg.addLabel({17, 134, 25, 9}, "Name:");
  dlg.addLabel({17, 66, 84, 8}, "Matrizen-/Vektorenanzahl:");
  dlg.addLabel({17, 85, 84, 8}, "X:");
  dlg.addLabel({17, 100, 84, 8}, "Y:");
  dlg.addLabel({17, 117, 84, 8}, "Planes:");
  dlg.addLabel({17, 18, 84, 8}, "Wertebereich:");
  dlg.addLabel({17, 33, 16, 8}, "von:");
  dlg.addLabel({88, 33, 13, 8}, "bis:");
  dlg.exchangeDouble(1013, params.WB_Start);
  dlg.exchangeDouble(1014, params.WB_End);
  dlg.exchangeInt(1009, params.MCount);
  dlg.exchangeInt(1010, params.x);
  dlg.exchangeInt(1011, params.y);
  dlg.exchangeInt(1012, params.Planes);
  dlg.exchangeText(1008, params.Name);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
