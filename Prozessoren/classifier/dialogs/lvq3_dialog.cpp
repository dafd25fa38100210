// The parameter dialog of "LVQ3 (L)".
#include "../lvq3_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

// The start rate "apha", "epsilon", the number of epochs "steps", the window "eta" and the
// distance measure ("Euklid": 0 "Euclidian Distance", 1 "Manhattan Distance", the button's index
// itself). Reads the parameters from their VARIANTs and stores them as VT_R8 and VT_I4; checks no
// range. Returns 1.
ZK_EXPORT(DlgLVQ3Train) {
  return classifier::runDialog<classifier::Lvq3Params>(
      "LVQ 3", 227, 168, [](plat::qt::ParamDialog& dlg, classifier::Lvq3Params& p, classifier::DialogMembers&) {
        dlg.addGroupBox({7, 4, 213, 82});
        dlg.addLabel({17, 16, 60, 8}, "Alpha:");
        dlg.addEdit(1015, {90, 14, 120, 12});
        dlg.addLabel({17, 34, 60, 8}, "Epsilon:");
        dlg.addEdit(1016, {90, 32, 120, 12});
        dlg.addLabel({17, 52, 60, 8}, "Iterations:");
        dlg.addEdit(1017, {90, 50, 120, 12});
        dlg.addLabel({17, 70, 60, 8}, "Eta:");
        dlg.addEdit(1018, {90, 68, 120, 12});
        dlg.addGroupBox({7, 92, 213, 44});
        dlg.addRadio(1001, {17, 103, 150, 10}, "Euclidian Distance", true);
        dlg.addRadio(1011, {17, 118, 150, 10}, "Manhattan Distance", false);
        dlg.addOkCancel({111, 146, 50, 14}, {170, 146, 50, 14});

        dlg.exchangeDouble(1015, p.apha);
        dlg.exchangeDouble(1016, p.epsilon);
        dlg.exchangeInt(1017, p.steps);
        dlg.exchangeDouble(1018, p.eta);
        dlg.exchangeRadio(1001, p.Euklid);
      });
}
