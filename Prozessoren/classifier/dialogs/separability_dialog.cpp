// The parameter dialog of "Separ".
#include "../separability_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

// The separability criterion "qs": 0 "qs", 1 "qsi"; another value checks neither button, and -1
// is stored when neither is chosen. Reads it from its VARIANT, stores it with the typed long
// write. Returns 1.
ZK_EXPORT(DlgSepar) {
  return classifier::runDialog<classifier::SeparParams>(
      "Separierbarkeitsmaß", 186, 91,
      [](plat::qt::ParamDialog& dlg, classifier::SeparParams& p, classifier::DialogMembers&) {
        dlg.addGroupBox({7, 4, 172, 56}, "Separierbarkeitskriterium");
        dlg.addRadio(1008, {17, 20, 100, 10}, "qs", true);
        dlg.addRadio(1009, {17, 38, 100, 10}, "qsi", false);
        dlg.addOkCancel({70, 70, 50, 14}, {129, 70, 50, 14});

        dlg.exchangeRadio(1008, p.qs);
      });
}
