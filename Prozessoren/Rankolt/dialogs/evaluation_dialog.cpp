// The parameter dialog of "Distanz Topologie": the measure and the two neighbour counts, and two
// hidden controls that carry parameters 2 and 3 through unchanged.
#include <QCheckBox>
#include <QLineEdit>

#include "../evaluation_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace rankolt {

// The parameter dialog "Bewertung Distanz / Topologie": its controls exchange the fields of the
// parameter object, which must outlive the dialog.
class DRankolt : public plat::qt::ParamDialog {
 public:
  explicit DRankolt(RankoltParams& params);
};

DRankolt::DRankolt(RankoltParams& params) : ParamDialog("Bewertung Distanz / Topologie", 187, 118) {
  addRadio(21000, {29, 20, 61, 10}, "Distanzfehler E", true);
  addRadio(21005, {29, 33, 86, 10}, "Güte der Topologie qm", false);
  addOkCancel({69, 97, 50, 14}, {130, 97, 50, 14});
  addCheckBox(21001, {7, 7, 39, 10}, "Check1")->hide();
  addEdit(21002, {29, 52, 40, 14});
  addLabel({73, 55, 75, 8}, "n Nachbarn in X");
  addLabel({73, 72, 76, 8}, "m Nachbarn in Y");
  addEdit(21010, {29, 69, 40, 14});
  addEdit(21011, {7, 19, 40, 14})->hide();
  addGroupBox({7, 7, 173, 83});
  exchangeRadio(21000, params.measure);
  exchangeInt(21002, params.nnnx);
  exchangeCheck(21001, params.hiddenFlag);
  exchangeDouble(21011, params.hiddenNumber);
  exchangeInt(21010, params.mnny);
}

}  // namespace rankolt

// Loads the five parameters (a missing one fails the call before the dialog opens), shows them
// and stores all five on OK. The counts refuse text that is not an integer and have no range; a
// stored measure other than 0 and 1 shows no radio button selected, and OK then stores -1, which
// the processor refuses. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgRankoltsrcFkt) {
  plat::qt::DialogSession session;
  rankolt::RankoltParams params;
  params.zkGetParams();
  rankolt::DRankolt dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
