// The parameter dialog of "kNN (R)".
#include "../knn_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace classifier {

// The parameter dialog "kNN (R)": its controls exchange the fields of the parameter object, which
// must outlive the dialog.
class DKNN : public ClassifierDialog {
 public:
  explicit DKNN(KnnParams& p);
};

DKNN::DKNN(KnnParams& p) : ClassifierDialog("kNN (R)", 237, 178) {
  addGroupBox({7, 4, 223, 64});
  addCheckBox(1000, {17, 14, 120, 10}, "Rejection ");
  addLabel({17, 33, 95, 8}, "Distance:");
  addEdit(1013, {120, 31, 100, 12});
  addLabel({17, 51, 95, 8}, "Radius:");
  addEdit(1004, {120, 49, 100, 12});
  addGroupBox({7, 72, 223, 28});
  addLabel({17, 84, 100, 8}, "Number of nearest neighbors:");
  addEdit(1005, {120, 82, 100, 12});
  addGroupBox({7, 104, 223, 46});
  addRadio(1010, {17, 115, 150, 10}, "Euclidean Distance", true);
  addRadio(1011, {17, 131, 150, 10}, "Manhattan Distance", false);
  addOkCancel({121, 158, 50, 14}, {180, 158, 50, 14}, "Cancel");

  exchangeCheck(1000, p.Reject);
  exchangeDouble(1013, p.distance);
  exchangeDouble(1004, p.Radius);
  exchangeInt(1005, p.k);
  members.exchangeRadio(*this, 1010, p.euclid, 1);
}

}  // namespace classifier

// Rejection ("Reject") with its bound factors "distance" and "Radius", the number of neighbours
// "k" (any whole number: the recall takes a value below 1 as 1) and the distance measure
// ("euclid": 1 "Euclidean Distance", 2 "Manhattan Distance"). Reads the parameters from their
// VARIANTs and stores them as VT_I4 and VT_R8. Returns 1.
ZK_EXPORT(DlgKNN) {
  return classifier::runDialog<classifier::DKNN, classifier::KnnParams>();
}
