// The parameter dialog of "EAK (R)", "RNN (L)" and "RNN (R)".
#include <QCheckBox>

#include "../classifier_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace {

constexpr int kReject = 1000;
constexpr int kDistanz = 1003;
constexpr int kRadius = 1004;

}  // namespace

namespace classifier {

// The parameter dialog "RNN Klasifizierer": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DClassifier : public ClassifierDialog {
 public:
  explicit DClassifier(ClassifierParams& p);
};

DClassifier::DClassifier(ClassifierParams& p) : ClassifierDialog("RNN Klasifizierer", 204, 197) {
  addGroupBox({7, 4, 190, 74});
  addCheckBox(kReject, {17, 14, 120, 10}, "Rückweisung");
  addLabel({17, 34, 45, 8}, "Distanz:");
  addEdit(kDistanz, {70, 32, 115, 12});
  addLabel({17, 54, 45, 8}, "Radius:");
  addEdit(kRadius, {70, 52, 115, 12});
  addGroupBox({7, 82, 190, 44});
  addRadio(1001, {17, 93, 150, 10}, "Euklidischer Abstand", true);
  addRadio(1002, {17, 108, 150, 10}, "Betragsabstand", false);
  addGroupBox({7, 130, 190, 44});
  addRadio(1041, {17, 141, 170, 10}, "Klassenindizes     (Ausgabe im Recall)", true);
  addRadio(1033, {17, 156, 170, 10}, "Aposteriori Werte (Ausgabe im Recall)", false);
  addOkCancel({88, 179, 50, 14}, {147, 179, 50, 14});

  exchangeCheck(kReject, p.Reject);
  exchangeDouble(kDistanz, p.Distanz);
  exchangeDouble(kRadius, p.Radius);
  members.exchangeRadio(*this, 1001, p.Euklid, 1);
  exchangeRadio(1041, p.KlassIndex);

  auto enableFactors = [this](bool on) {
    control(kDistanz)->setEnabled(on);
    control(kRadius)->setEnabled(on);
  };
  onInit([&p = p, enableFactors] {
    if (p.Reject == 0) enableFactors(false);
  });
  onClicked(kReject, [this, enableFactors] {
    enableFactors(static_cast<QCheckBox*>(control(kReject))->isChecked());
  });
}

}  // namespace classifier

// Rejection ("Reject") with its threshold factors "Distanz" and "Radius", the distance measure
// ("Euklid": 1 "Euklidischer Abstand", 2 "Betragsabstand") and the recall's output
// ("KlassIndex": 0 class numbers, 1 a-posteriori values). The two factors can be edited only
// while rejection is ticked, and are stored in either state. Reads and writes the parameters
// with the typed operations, so a parameter of another type code fails the call before the
// dialog opens. Returns 1.
ZK_EXPORT(DlgClassifier) {
  return classifier::runDialog<classifier::DClassifier, classifier::ClassifierParams>();
}
