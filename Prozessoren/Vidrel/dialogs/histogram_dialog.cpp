// The parameter dialog of "Histogramm": normal or cumulative, the bit resolution and the
// normalisation.
#include "../histogram_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace vidrel {

// The parameter dialog "Grauwerthistogramm": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DHisto : public plat::qt::ParamDialog {
 public:
  explicit DHisto(HistoParams& params);
};

DHisto::DHisto(HistoParams& params) : ParamDialog("Grauwerthistogramm", 177, 104) {
  addRadio(1005, {27, 14, 92, 8}, "Normales Histogramm", true);
  addRadio(1004, {27, 28, 92, 8}, "Kumulatives Histogramm", false);
  addEdit(1006, {79, 42, 70, 12});
  addOkCancel({68, 86, 50, 14}, {124, 86, 50, 14});
  addLabel({27, 42, 50, 8}, "Bitauflösung:");
  addGroupBox({4, 0, 170, 76});
  addCheckBox(1020, {27, 57, 110, 12}, "Ausgabe normieren");
  exchangeInt(1006, params.BitResolution);
  exchangeRadio(1005, params.Kumulativ);
  exchangeCheck(1020, params.Norm);
}

}  // namespace vidrel

// Loads the three parameters (a missing or mistyped one fails the call before the dialog opens),
// shows them and stores them on OK. Any integer is accepted as the bit resolution: the processor
// clamps it into 0..8. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgHisto) {
  plat::qt::DialogSession session;
  vidrel::HistoParams params;
  params.zkGetParams();
  vidrel::DHisto dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
