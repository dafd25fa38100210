// The parameter dialog of "Bewertung": the measure and the two neighbour counts.
#include <limits>

#include "../evaluation_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the three parameters (a missing or mistyped one fails the call before the dialog opens),
// shows them and stores them on OK. A stored measure other than 0 and 1 shows no radio button
// selected, and OK then stores -1, which the processor refuses. Both counts must be integers
// from 0 to 2147483647; the count in Y is checked first. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgBewertung) {
  plat::qt::DialogSession session;
  projizierer::BewertungParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Bewertung / Topologie", 186, 114);
  dlg.addOkCancel({71, 93, 50, 14}, {129, 93, 50, 14});
  dlg.addGroupBox({7, 3, 172, 82});
  dlg.addRadio(1026, {26, 17, 118, 10}, "Distanzfehler E", true);
  dlg.addRadio(1027, {26, 30, 118, 10}, "Güte der Topologie qm", false);
  dlg.addLabel({87, 51, 68, 10}, "n Nachbarn in X");
  dlg.addLabel({87, 67, 79, 11}, "m Nachbarn in Y");
  dlg.addEdit(1028, {39, 50, 39, 12});
  dlg.addEdit(1029, {39, 65, 39, 12});
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  dlg.exchangeRadio(1026, params.Guetemass);
  dlg.exchangeInt(1029, params.NachbarnY, 0, kMost);
  dlg.exchangeInt(1028, params.NachbarnX, 0, kMost);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
