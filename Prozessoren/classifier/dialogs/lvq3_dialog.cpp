// The parameter dialog of "LVQ3 (L)".
#include "../lvq3_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace classifier {

// The parameter dialog "LVQ 3": its controls exchange the fields of the parameter object, which
// must outlive the dialog.
class DLVQ3 : public ClassifierDialog {
 public:
  explicit DLVQ3(Lvq3Params& p);
};

DLVQ3::DLVQ3(Lvq3Params& p) : ClassifierDialog("LVQ 3", 227, 168) {
  addGroupBox({7, 4, 213, 82});
  addLabel({17, 16, 60, 8}, "Alpha:");
  addEdit(1015, {90, 14, 120, 12});
  addLabel({17, 34, 60, 8}, "Epsilon:");
  addEdit(1016, {90, 32, 120, 12});
  addLabel({17, 52, 60, 8}, "Iterations:");
  addEdit(1017, {90, 50, 120, 12});
  addLabel({17, 70, 60, 8}, "Eta:");
  addEdit(1018, {90, 68, 120, 12});
  addGroupBox({7, 92, 213, 44});
  addRadio(1001, {17, 103, 150, 10}, "Euclidian Distance", true);
  addRadio(1011, {17, 118, 150, 10}, "Manhattan Distance", false);
  addOkCancel({111, 146, 50, 14}, {170, 146, 50, 14});

  exchangeDouble(1015, p.apha);
  exchangeDouble(1016, p.epsilon);
  exchangeInt(1017, p.steps);
  exchangeDouble(1018, p.eta);
  exchangeRadio(1001, p.Euklid);
}

}  // namespace classifier

// The start rate "apha", "epsilon", the number of epochs "steps", the window "eta" and the
// distance measure ("Euklid": 0 "Euclidian Distance", 1 "Manhattan Distance", the button's index
// itself). Reads the parameters from their VARIANTs and stores them as VT_R8 and VT_I4; checks no
// range. Returns 1.
ZK_EXPORT(DlgLVQ3Train) {
  return classifier::runDialog<classifier::DLVQ3, classifier::Lvq3Params>();
}
