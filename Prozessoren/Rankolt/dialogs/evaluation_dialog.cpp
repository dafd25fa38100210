// The parameter dialog of "Distanz Topologie": the measure and the two neighbour counts, and two
// hidden controls that carry parameters 2 and 3 through unchanged.
#include <QCheckBox>
#include <QLineEdit>

#include "../evaluation_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the five parameters (a missing one fails the call before the dialog opens), shows them
// and stores all five on OK. The counts refuse text that is not an integer and have no range; a
// stored measure other than 0 and 1 shows no radio button selected, and OK then stores -1, which
// the processor refuses. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgRankoltsrcFkt) {
  plat::qt::DialogSession session;
  rankolt::RankoltParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Bewertung Distanz / Topologie", 187, 118);
  dlg.addRadio(21000, {29, 20, 61, 10}, "Distanzfehler E", true);
  dlg.addRadio(21005, {29, 33, 86, 10}, "Güte der Topologie qm", false);
  dlg.addOkCancel({69, 97, 50, 14}, {130, 97, 50, 14});
  dlg.addCheckBox(21001, {7, 7, 39, 10}, "Check1")->hide();
  dlg.addEdit(21002, {29, 52, 40, 14});
  dlg.addLabel({73, 55, 75, 8}, "n Nachbarn in X");
  dlg.addLabel({73, 72, 76, 8}, "m Nachbarn in Y");
  dlg.addEdit(21010, {29, 69, 40, 14});
  dlg.addEdit(21011, {7, 19, 40, 14})->hide();
  dlg.addGroupBox({7, 7, 173, 83});
  dlg.exchangeRadio(21000, params.measure);
  dlg.exchangeInt(21002, params.nnnx);
  dlg.exchangeCheck(21001, params.hiddenFlag);
  dlg.exchangeDouble(21011, params.hiddenNumber);
  dlg.exchangeInt(21010, params.mnny);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
