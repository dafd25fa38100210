// The parameter dialog of "Random": value range, matrix count and size, and the name.
#include "../random_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace fundor {

// The dialog of "Random" (188 x 179 dialog units): WB_Start 1013 and WB_End 1014 (doubles),
// MCount 1009, x 1010, y 1011 and Planes 1012 (longs) and Name 1008 (text). No value is checked
// here: the processor corrects sizes below 1 itself. Load and store are those of RandomParams.
class CDlgRandom : public plat::qt::ParamDialog, public RandomParams {
 public:
  CDlgRandom() : ParamDialog("Random", 188, 179) {
    addEdit(1013, {37, 33, 41, 13});
    addEdit(1014, {106, 33, 41, 13});
    addEdit(1009, {106, 65, 68, 13});
    addEdit(1010, {106, 82, 68, 13});
    addEdit(1011, {106, 99, 68, 13});
    addEdit(1012, {106, 116, 68, 13});
    addEdit(1008, {106, 134, 68, 13});
    addOkCancel({80, 162, 50, 14}, {135, 162, 50, 14});
    addGroupBox({3, 0, 182, 156});
    addLabel({17, 134, 25, 9}, "Name:");
    addLabel({17, 66, 84, 8}, "Matrizen-/Vektorenanzahl:");
    addLabel({17, 85, 84, 8}, "X:");
    addLabel({17, 100, 84, 8}, "Y:");
    addLabel({17, 117, 84, 8}, "Planes:");
    addLabel({17, 18, 84, 8}, "Wertebereich:");
    addLabel({17, 33, 16, 8}, "von:");
    addLabel({88, 33, 13, 8}, "bis:");
    exchangeDouble(1013, WB_Start);
    exchangeDouble(1014, WB_End);
    exchangeInt(1009, MCount);
    exchangeInt(1010, x);
    exchangeInt(1011, y);
    exchangeInt(1012, Planes);
    exchangeText(1008, Name);
  }
};

}  // namespace fundor

// Loads the seven parameters (a missing or mistyped one fails the call before the dialog opens),
// shows them and stores them on OK. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgRandom) {
  plat::qt::DialogSession session;
  fundor::CDlgRandom dlg;
  dlg.zkGetParams();
  if (dlg.exec() == plat::IDOK) dlg.zkSetParams();
  return 1;
}
