// The parameter dialog of "PNN (R)".
#include "../pnn_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace classifier {

// The parameter dialog "PNN(R)": its controls exchange the fields of the parameter object, which
// must outlive the dialog.
class Dpnn : public ClassifierDialog {
 public:
  explicit Dpnn(PnnParams& p);
};

Dpnn::Dpnn(PnnParams& p) : ClassifierDialog("PNN(R)", 237, 230) {
  addGroupBox({7, 4, 223, 48});
  addCheckBox(1000, {17, 14, 120, 10}, "Rejection ");
  addLabel({17, 33, 95, 8}, "Probability Threshold:");
  addEdit(1035, {120, 31, 100, 12});
  addGroupBox({7, 56, 223, 28});
  addLabel({17, 68, 95, 8}, "Sigma of Gaussians:");
  addEdit(1034, {120, 66, 100, 12});
  addGroupBox({7, 88, 223, 42});
  addRadio(1010, {17, 98, 150, 10}, "Euclidean Distance", true);
  addRadio(1011, {17, 113, 150, 10}, "Manhattan Distance", false);
  addGroupBox({7, 134, 223, 42});
  addRadio(1032, {17, 144, 150, 10}, "Class Labels", true);
  addRadio(1033, {17, 159, 150, 10}, "Aposteriori Probabilities", false);
  addGroupBox({7, 180, 223, 24});
  addCheckBox(1037, {17, 189, 200, 10}, "Factorise with Apriori Probabilities");
  addOkCancel({121, 210, 50, 14}, {180, 210, 50, 14}, "Cancel");

  exchangeCheck(1000, p.Reject);
  exchangeDouble(1035, p.Threshold);
  exchangeDouble(1034, p.sigmasq);
  members.exchangeRadio(*this, 1010, p.euclid, 1);
  members.exchangeRadio(*this, 1032, p.pnnoutput, 1);
  // The run factorises for exactly 1: a stored 2 shows clear and stays unfactorised after OK.
  members.exchangeExactCheck(*this, 1037, p.pnnapriori);
}

}  // namespace classifier

// Rejection ("Reject") with its "Threshold", the width "sigmasq" of the Gaussians, the distance
// measure ("euclid": 1 "Euclidean Distance", 2 "Manhattan Distance"), the output ("pnnoutput": 1
// "Class Labels", 2 "Aposteriori Probabilities") and the normalisation by class counts
// ("pnnapriori"). "distance" has no control and is written back as it was. Reads the parameters
// from their VARIANTs and stores them as VT_I2 and VT_R8; checks no range. Returns 1.
ZK_EXPORT(DlgPNN) {
  return classifier::runDialog<classifier::Dpnn, classifier::PnnParams>();
}
