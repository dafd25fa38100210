// The parameter dialog of "MinError Class.".
#include <QCheckBox>

#include "../min_error_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace {

constexpr int kMinError = 1049;
constexpr int kMinDistance = 1050;
constexpr int kRejection = 1051;

}  // namespace

// "Rejection" with its bounds "max Error:" (MinError) and "min. distance to second best:"
// (MinDistance), which can be edited only while "Rejection" is ticked and are stored in either
// state. Reads and writes the parameters with the typed operations, so a parameter of another
// type code fails the call before the dialog opens. Returns 1.
ZK_EXPORT(DlgMinError) {
  return classifier::runDialog<classifier::MinErrorParams>(
      "Minimum Error Classification", 206, 108,
      [](plat::qt::ParamDialog& dlg, classifier::MinErrorParams& p, classifier::DialogMembers&) {
        dlg.addOkCancel({90, 87, 50, 14}, {149, 87, 50, 14});
        dlg.addGroupBox({7, 4, 192, 74});
        dlg.addLabel({17, 38, 100, 8}, "max Error:");
        dlg.addLabel({17, 58, 100, 8}, "min. distance to second best:");
        dlg.addEdit(kMinError, {120, 36, 70, 12});
        dlg.addEdit(kMinDistance, {120, 56, 70, 12});
        dlg.addCheckBox(kRejection, {17, 14, 120, 10}, "Rejection");

        dlg.exchangeDouble(kMinError, p.MinError);
        dlg.exchangeDouble(kMinDistance, p.MinDistance);
        dlg.exchangeCheck(kRejection, p.Rejection);

        auto enableBounds = [&dlg] {
          const bool on = static_cast<QCheckBox*>(dlg.control(kRejection))->isChecked();
          dlg.control(kMinError)->setEnabled(on);
          dlg.control(kMinDistance)->setEnabled(on);
        };
        dlg.onInit(enableBounds);
        dlg.onClicked(kRejection, enableBounds);
      });
}
