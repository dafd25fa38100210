// The parameter dialog of "PNN (R)".
#include "../pnn_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

// Rejection ("Reject") with its "Threshold", the width "sigmasq" of the Gaussians, the distance
// measure ("euclid": 1 "Euclidean Distance", 2 "Manhattan Distance"), the output ("pnnoutput": 1
// "Class Labels", 2 "Aposteriori Probabilities") and the normalisation by class counts
// ("pnnapriori"). "distance" has no control and is written back as it was. Reads the parameters
// from their VARIANTs and stores them as VT_I2 and VT_R8; checks no range. Returns 1.
ZK_EXPORT(DlgPNN) {
  return classifier::runDialog<classifier::PnnParams>(
      "PNN(R)", 237, 230,
      [](plat::qt::ParamDialog& dlg, classifier::PnnParams& p, classifier::DialogMembers& members) {
        dlg.addGroupBox({7, 4, 223, 48});
        dlg.addCheckBox(1000, {17, 14, 120, 10}, "Rejection ");
        dlg.addLabel({17, 33, 95, 8}, "Probability Threshold:");
        dlg.addEdit(1035, {120, 31, 100, 12});
        dlg.addGroupBox({7, 56, 223, 28});
        dlg.addLabel({17, 68, 95, 8}, "Sigma of Gaussians:");
        dlg.addEdit(1034, {120, 66, 100, 12});
        dlg.addGroupBox({7, 88, 223, 42});
        dlg.addRadio(1010, {17, 98, 150, 10}, "Euclidean Distance", true);
        dlg.addRadio(1011, {17, 113, 150, 10}, "Manhattan Distance", false);
        dlg.addGroupBox({7, 134, 223, 42});
        dlg.addRadio(1032, {17, 144, 150, 10}, "Class Labels", true);
        dlg.addRadio(1033, {17, 159, 150, 10}, "Aposteriori Probabilities", false);
        dlg.addGroupBox({7, 180, 223, 24});
        dlg.addCheckBox(1037, {17, 189, 200, 10}, "Factorise with Apriori Probabilities");
        dlg.addOkCancel({121, 210, 50, 14}, {180, 210, 50, 14}, "Cancel");

        dlg.exchangeCheck(1000, p.Reject);
        dlg.exchangeDouble(1035, p.Threshold);
        dlg.exchangeDouble(1034, p.sigmasq);
        members.exchangeRadio(dlg, 1010, p.euclid, 1);
        members.exchangeRadio(dlg, 1032, p.pnnoutput, 1);
        dlg.exchangeCheck(1037, p.pnnapriori);
      });
}
