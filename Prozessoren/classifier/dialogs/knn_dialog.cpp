// The parameter dialog of "kNN (R)".
#include "../knn_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

// Rejection ("Reject") with its bound factors "distance" and "Radius", the number of neighbours
// "k" (any whole number: the recall takes a value below 1 as 1) and the distance measure
// ("euclid": 1 "Euclidean Distance", 2 "Manhattan Distance"). Reads the parameters from their
// VARIANTs and stores them as VT_I4 and VT_R8. Returns 1.
ZK_EXPORT(DlgKNN) {
  return classifier::runDialog<classifier::KnnParams>(
      "kNN (R)", 237, 178,
      [](plat::qt::ParamDialog& dlg, classifier::KnnParams& p, classifier::DialogMembers& members) {
        dlg.addGroupBox({7, 4, 223, 64});
        dlg.addCheckBox(1000, {17, 14, 120, 10}, "Rejection ");
        dlg.addLabel({17, 33, 95, 8}, "Distance:");
        dlg.addEdit(1013, {120, 31, 100, 12});
        dlg.addLabel({17, 51, 95, 8}, "Radius:");
        dlg.addEdit(1004, {120, 49, 100, 12});
        dlg.addGroupBox({7, 72, 223, 28});
        dlg.addLabel({17, 84, 100, 8}, "Number of nearest neighbors:");
        dlg.addEdit(1005, {120, 82, 100, 12});
        dlg.addGroupBox({7, 104, 223, 46});
        dlg.addRadio(1010, {17, 115, 150, 10}, "Euclidean Distance", true);
        dlg.addRadio(1011, {17, 131, 150, 10}, "Manhattan Distance", false);
        dlg.addOkCancel({121, 158, 50, 14}, {180, 158, 50, 14}, "Cancel");

        dlg.exchangeCheck(1000, p.Reject);
        dlg.exchangeDouble(1013, p.distance);
        dlg.exchangeDouble(1004, p.Radius);
        dlg.exchangeInt(1005, p.k);
        members.exchangeRadio(dlg, 1010, p.euclid, 1);
      });
}
