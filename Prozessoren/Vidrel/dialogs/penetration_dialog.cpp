// The parameter dialog of "Eindring Histogr.": the threshold's source and value and the four
// sides.
#include <limits>

#include "../penetration_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace vidrel {

// The parameter dialog "Eindring Histogramm": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DEindringHistogramm : public plat::qt::ParamDialog {
 public:
  explicit DEindringHistogramm(EindringHistogrammParams& params);
};

DEindringHistogramm::DEindringHistogramm(EindringHistogrammParams& params) : ParamDialog("Eindring Histogramm", 210, 170) {
  addGroupBox({4, 2, 202, 66}, "Schwelle");
  addRadio(1009, {12, 14, 150, 10}, "Schwelle vorgeben", true);
  addRadio(1008, {12, 28, 150, 10}, "Schwelle vom 2. Input-Pin beziehen", false);
  addLabel({12, 46, 40, 8}, "Schwelle:");
  addEdit(1010, {56, 44, 70, 12});
  addGroupBox({4, 72, 202, 72}, "Richtung");
  addCheckBox(1011, {14, 103, 50, 10}, "von links");
  addCheckBox(1013, {84, 84, 50, 10}, "von oben");
  addCheckBox(1012, {148, 103, 50, 10}, "von rechts");
  addCheckBox(1014, {84, 128, 50, 10}, "von unten");
  addGroupBox({80, 96, 60, 28});
  addOkCancel({100, 150, 50, 14}, {156, 150, 50, 14});
  exchangeRadio(1009, params.SchwelleSRC);
  exchangeInt(1010, params.SchwelleVAL, 0, std::numeric_limits<int32_t>::max());
  exchangeCheck(1011, params.vonLinks);
  exchangeCheck(1013, params.vonOben);
  exchangeCheck(1012, params.vonRechts);
  exchangeCheck(1014, params.vonUnten);
}

}  // namespace vidrel

// Loads the six parameters (a missing or mistyped one fails the call before the dialog opens),
// shows them and stores them on OK. The threshold value must lie in 0..2147483647. Returns 1
// after OK and after Cancel.
ZK_EXPORT(DlgEindringHistogramm) {
  plat::qt::DialogSession session;
  vidrel::EindringHistogrammParams params;
  params.zkGetParams();
  vidrel::DEindringHistogramm dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
