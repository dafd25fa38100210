// The parameter dialog of "LBG-Clustering": the distance, the code-book size, the cost bound, the
// iterations and the start of the code book, and a hidden check box that carries parameter 2.
#include <QCheckBox>

#include "../lbg_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace klusterin {

// The parameter dialog "LBG-Clustering": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DKlusterin : public plat::qt::ParamDialog {
 public:
  explicit DKlusterin(KlusterinParams& params);
};

DKlusterin::DKlusterin(KlusterinParams& params) : ParamDialog("LBG-Clustering", 187, 227) {
  addRadio(20010, {29, 20, 79, 10}, "Euklidischer Abstand", true);
  addRadio(20009, {29, 37, 72, 10}, "City Block Abstand", false);
  addEdit(20000, {29, 65, 40, 14});
  addEdit(20003, {29, 89, 40, 14});
  addEdit(20004, {29, 117, 40, 14});
  addRadio(20002, {29, 150, 116, 10}, "Random Kodebuch-Initialisierung ", true);
  addRadio(20006, {29, 169, 140, 10}, "Stichproben Kodebuch-Initialisierung ", false);
  addOkCancel({36, 206, 50, 14}, {101, 206, 50, 14});
  addCheckBox(20001, {7, 7, 39, 10}, "Check1")->hide();
  addLabel({79, 68, 91, 8}, "Anzahl Kodebuchvektoren");
  addLabel({78, 92, 92, 8}, "Schranke für Kostenfunktion");
  addLabel({78, 119, 92, 8}, "max. Anzahl der Iterationen");
  addGroupBox({7, 7, 173, 186});
  exchangeRadio(20002, params.CodeBookType);
  exchangeInt(20000, params.CB_Vektor_Count);
  exchangeCheck(20001, params.UnUsed);
  exchangeDouble(20003, params.LimitCostFkt);
  exchangeInt(20004, params.Iterations);
  exchangeRadio(20010, params.DistanceType);
}

}  // namespace klusterin

// Loads the six parameters (a missing one fails the call before the dialog opens), shows them and
// stores all six on OK. The numbers refuse text that is not an integer or a number and have no
// range; a stored choice outside a radio group shows no button selected, and OK then stores -1.
// Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgKlusterinsrcFkt) {
  plat::qt::DialogSession session;
  klusterin::KlusterinParams params;
  params.zkGetParams();
  klusterin::DKlusterin dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
