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

// Rejection ("Reject") with its threshold factors "Distanz" and "Radius", the distance measure
// ("Euklid": 1 "Euklidischer Abstand", 2 "Betragsabstand") and the recall's output
// ("KlassIndex": 0 class numbers, 1 a-posteriori values). The two factors can be edited only
// while rejection is ticked, and are stored in either state. Reads and writes the parameters
// with the typed operations, so a parameter of another type code fails the call before the
// dialog opens. Returns 1.
ZK_EXPORT(DlgClassifier) {
  return classifier::runDialog<classifier::ClassifierParams>(
      "RNN Klasifizierer", 204, 197,
      [](plat::qt::ParamDialog& dlg, classifier::ClassifierParams& p, classifier::DialogMembers& members) {
        dlg.addGroupBox({7, 4, 190, 74});
        dlg.addCheckBox(kReject, {17, 14, 120, 10}, "Rückweisung");
        dlg.addLabel({17, 34, 45, 8}, "Distanz:");
        dlg.addEdit(kDistanz, {70, 32, 115, 12});
        dlg.addLabel({17, 54, 45, 8}, "Radius:");
        dlg.addEdit(kRadius, {70, 52, 115, 12});
        dlg.addGroupBox({7, 82, 190, 44});
        dlg.addRadio(1001, {17, 93, 150, 10}, "Euklidischer Abstand", true);
        dlg.addRadio(1002, {17, 108, 150, 10}, "Betragsabstand", false);
        dlg.addGroupBox({7, 130, 190, 44});
        dlg.addRadio(1041, {17, 141, 170, 10}, "Klassenindizes     (Ausgabe im Recall)", true);
        dlg.addRadio(1033, {17, 156, 170, 10}, "Aposteriori Werte (Ausgabe im Recall)", false);
        dlg.addOkCancel({88, 179, 50, 14}, {147, 179, 50, 14});

        dlg.exchangeCheck(kReject, p.Reject);
        dlg.exchangeDouble(kDistanz, p.Distanz);
        dlg.exchangeDouble(kRadius, p.Radius);
        members.exchangeRadio(dlg, 1001, p.Euklid, 1);
        dlg.exchangeRadio(1041, p.KlassIndex);

        auto enableFactors = [&dlg](bool on) {
          dlg.control(kDistanz)->setEnabled(on);
          dlg.control(kRadius)->setEnabled(on);
        };
        dlg.onInit([&p, enableFactors] {
          if (p.Reject == 0) enableFactors(false);
        });
        dlg.onClicked(kReject, [&dlg, enableFactors] {
          enableFactors(static_cast<QCheckBox*>(dlg.control(kReject))->isChecked());
        });
      });
}
