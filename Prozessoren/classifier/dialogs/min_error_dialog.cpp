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

namespace classifier {

// The parameter dialog "Minimum Error Classification": its controls exchange the fields of the
// parameter object, which must outlive the dialog.
class DMinError : public ClassifierDialog {
 public:
  explicit DMinError(MinErrorParams& p);
};

DMinError::DMinError(MinErrorParams& p) : ClassifierDialog("Minimum Error Classification", 206, 108) {
  addOkCancel({90, 87, 50, 14}, {149, 87, 50, 14});
  addGroupBox({7, 4, 192, 74});
  addLabel({17, 38, 100, 8}, "max Error:");
  addLabel({17, 58, 100, 8}, "min. distance to second best:");
  addEdit(kMinError, {120, 36, 70, 12});
  addEdit(kMinDistance, {120, 56, 70, 12});
  addCheckBox(kRejection, {17, 14, 120, 10}, "Rejection");

  exchangeDouble(kMinError, p.MinError);
  exchangeDouble(kMinDistance, p.MinDistance);
  exchangeCheck(kRejection, p.Rejection);

  auto enableBounds = [this] {
    const bool on = static_cast<QCheckBox*>(control(kRejection))->isChecked();
    control(kMinError)->setEnabled(on);
    control(kMinDistance)->setEnabled(on);
  };
  onInit(enableBounds);
  onClicked(kRejection, enableBounds);
}

}  // namespace classifier

// "Rejection" with its bounds "max Error:" (MinError) and "min. distance to second best:"
// (MinDistance), which can be edited only while "Rejection" is ticked and are stored in either
// state. Reads and writes the parameters with the typed operations, so a parameter of another
// type code fails the call before the dialog opens. Returns 1.
ZK_EXPORT(DlgMinError) {
  return classifier::runDialog<classifier::DMinError, classifier::MinErrorParams>();
}
