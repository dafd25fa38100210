// The parameter dialog of "Ovl".
#include "../overlap_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace classifier {

// The parameter dialog "Ovl": its controls exchange the fields of the parameter object, which must
// outlive the dialog.
class DOvl : public ClassifierDialog {
 public:
  explicit DOvl(OvlParams& p);
};

DOvl::DOvl(OvlParams& p) : ClassifierDialog("Ovl", 206, 143) {
  addGroupBox({7, 4, 192, 28});
  addLabel({17, 16, 80, 8}, "No. of Neighbors:");
  addEdit(1005, {100, 14, 89, 12});
  addGroupBox({7, 36, 192, 56});
  addRadio(1006, {17, 46, 80, 10}, "qo''", true);
  addRadio(1007, {17, 61, 80, 10}, "qo'", false);
  addRadio(1008, {17, 76, 80, 10}, "qo", false);
  addCheckBox(1038, {17, 102, 170, 10}, "Weighting by Apriori Probabilities");
  addOkCancel({90, 122, 50, 14}, {149, 122, 50, 14});

  exchangeInt(1005, p.k);
  exchangeRadio(1006, p.qo);
  exchangeCheck(1038, p.OvlApriori);
}

}  // namespace classifier

// The number of neighbours "k" (any whole number: the measure takes at least 3), the variant
// "qo" (0 "qo''", 1 "qo'", 2 "qo"; no button for another value, and -1 stored when none is
// chosen) and "OvlApriori". Reads the parameters from their VARIANTs and stores them as VT_I4,
// VT_I4 and VT_I2. Returns 1.
ZK_EXPORT(DlgOvl) {
  return classifier::runDialog<classifier::DOvl, classifier::OvlParams>();
}
