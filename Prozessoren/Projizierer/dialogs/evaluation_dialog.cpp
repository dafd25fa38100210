// The parameter dialog of "Bewertung": the measure and the two neighbour counts.
#include <limits>

#include "../evaluation_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace projizierer {

// The parameter dialog "Bewertung / Topologie": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DBewertung : public plat::qt::ParamDialog {
 public:
  explicit DBewertung(BewertungParams& params);
};

DBewertung::DBewertung(BewertungParams& params) : ParamDialog("Bewertung / Topologie", 186, 114) {
  addOkCancel({71, 93, 50, 14}, {129, 93, 50, 14});
  addGroupBox({7, 3, 172, 82});
  addRadio(1026, {26, 17, 118, 10}, "Distanzfehler E", true);
  addRadio(1027, {26, 30, 118, 10}, "Güte der Topologie qm", false);
  addLabel({87, 51, 68, 10}, "n Nachbarn in X");
  addLabel({87, 67, 79, 11}, "m Nachbarn in Y");
  addEdit(1028, {39, 50, 39, 12});
  addEdit(1029, {39, 65, 39, 12});
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  exchangeRadio(1026, params.Guetemass);
  exchangeInt(1029, params.NachbarnY, 0, kMost);
  exchangeInt(1028, params.NachbarnX, 0, kMost);
}

}  // namespace projizierer

// Loads the three parameters (a missing or mistyped one fails the call before the dialog opens),
// shows them and stores them on OK. A stored measure other than 0 and 1 shows no radio button
// selected, and OK then stores -1, for which the processor computes no measure and says so in a
// warning. Both counts must be integers
// from 0 to 2147483647; the count in Y is checked first. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgBewertung) {
  plat::qt::DialogSession session;
  projizierer::BewertungParams params;
  params.zkGetParams();
  projizierer::DBewertung dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
