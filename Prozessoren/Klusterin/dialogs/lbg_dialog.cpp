// The parameter dialog of "LBG-Clustering": the distance, the code-book size, the cost bound, the
// iterations and the start of the code book, and a hidden check box that carries parameter 2.
#include <QCheckBox>

#include "../lbg_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the six parameters (a missing one fails the call before the dialog opens), shows them and
// stores all six on OK. The numbers refuse text that is not an integer or a number and have no
// range; a stored choice outside a radio group shows no button selected, and OK then stores -1.
// Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgKlusterinsrcFkt) {
  plat::qt::DialogSession session;
  klusterin::KlusterinParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("LBG-Clustering", 187, 227);
  dlg.addRadio(20010, {29, 20, 79, 10}, "Euklidischer Abstand", true);
  dlg.addRadio(20009, {29, 37, 72, 10}, "City Block Abstand", false);
  dlg.addEdit(20000, {29, 65, 40, 14});
  dlg.addEdit(20003, {29, 89, 40, 14});
  dlg.addEdit(20004, {29, 117, 40, 14});
  dlg.addRadio(20002, {29, 150, 116, 10}, "Random Kodebuch-Initialisierung ", true);
  dlg.addRadio(20006, {29, 169, 140, 10}, "Stichproben Kodebuch-Initialisierung ", false);
  dlg.addOkCancel({36, 206, 50, 14}, {101, 206, 50, 14});
  dlg.addCheckBox(20001, {7, 7, 39, 10}, "Check1")->hide();
  dlg.addLabel({79, 68, 91, 8}, "Anzahl Kodebuchvektoren");
  dlg.addLabel({78, 92, 92, 8}, "Schranke für Kostenfunktion");
  dlg.addLabel({78, 119, 92, 8}, "max. Anzahl der Iterationen");
  dlg.addGroupBox({7, 7, 173, 186});
  dlg.exchangeRadio(20002, params.CodeBookType);
  dlg.exchangeInt(20000, params.CB_Vektor_Count);
  dlg.exchangeCheck(20001, params.UnUsed);
  dlg.exchangeDouble(20003, params.LimitCostFkt);
  dlg.exchangeInt(20004, params.Iterations);
  dlg.exchangeRadio(20010, params.DistanceType);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
