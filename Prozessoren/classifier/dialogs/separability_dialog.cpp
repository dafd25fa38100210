// The parameter dialog of "Separ".
#include "../separability_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace classifier {

// The parameter dialog "Separierbarkeitsmaß": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DSepar : public ClassifierDialog {
 public:
  explicit DSepar(SeparParams& p);
};

DSepar::DSepar(SeparParams& p) : ClassifierDialog("Separierbarkeitsmaß", 186, 91) {
  addGroupBox({7, 4, 172, 56}, "Separierbarkeitskriterium");
  addRadio(1008, {17, 20, 100, 10}, "qs", true);
  addRadio(1009, {17, 38, 100, 10}, "qsi", false);
  addOkCancel({70, 70, 50, 14}, {129, 70, 50, 14});

  exchangeRadio(1008, p.qs);
}

}  // namespace classifier

// The separability criterion "qs": 0 "qs", 1 "qsi"; another value checks neither button, and -1
// is stored when neither is chosen. Reads it from its VARIANT, stores it with the typed long
// write. Returns 1.
ZK_EXPORT(DlgSepar) {
  return classifier::runDialog<classifier::DSepar, classifier::SeparParams>();
}
