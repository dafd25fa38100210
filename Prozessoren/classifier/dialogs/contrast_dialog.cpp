// The parameter dialog of "Contrast".
#include "../contrast_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace classifier {

// The parameter dialog "Contrast measure": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DKontrast : public ClassifierDialog {
 public:
  explicit DKontrast(KontrastParams& p);
};

DKontrast::DKontrast(KontrastParams& p) : ClassifierDialog("Contrast measure", 151, 158) {
  addLabel({7, 6, 137, 8}, "Aposteriori values:");
  addGroupBox({7, 16, 137, 44});
  addRadio(1043, {17, 27, 115, 10}, "Maximum Selection", true);
  addRadio(1044, {17, 43, 115, 10}, "Minimum Selection", false);
  addLabel({7, 68, 137, 8}, "Classification information:");
  addGroupBox({7, 78, 137, 44});
  addRadio(1045, {17, 89, 115, 10}, "not included", true);
  addRadio(1046, {17, 105, 115, 10}, "is included", false);
  addOkCancel({35, 136, 50, 14}, {94, 136, 50, 14});

  exchangeRadio(1043, p.MaxSelect);
  exchangeRadio(1045, p.ClassNot);
}

}  // namespace classifier

// The selection of the a-posteriori values ("MaxSelect": 0 "Maximum Selection", 1 "Minimum
// Selection") and the class information ("ClassNot": 0 "not included", 1 "is included"); a
// value other than 0 and 1 checks no button of its group, and -1 is stored for a group without
// a choice. Reads and writes both with the typed operations, so a parameter of another type code
// fails the call before the dialog opens. Returns 1.
ZK_EXPORT(DlgKontrast) {
  return classifier::runDialog<classifier::DKontrast, classifier::KontrastParams>();
}
