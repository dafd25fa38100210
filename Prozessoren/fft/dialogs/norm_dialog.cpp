// The parameter dialog of "Betragsspektrum visualisieren": root or logarithm function and the
// root exponent.
#include <QLineEdit>
#include <QRadioButton>

#include "../norm_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace fftlib {

// The parameter dialog "Betragsspektrum visualisieren": its controls exchange the fields of the
// parameter object, which must outlive the dialog.
class DnormFkt : public plat::qt::ParamDialog {
 public:
  explicit DnormFkt(NormParams& params);

  // The clicks on "&Wurzelfunktion" and "&Logarithmusfunktion": the exponent field is enabled
  // exactly while "&Wurzelfunktion" is chosen. The state is also set when the dialog opens.
  void OnWurzelfunktion() { followRoot(); }
  void OnLogarithmusfunktion() { followRoot(); }

 private:
  void followRoot() { exponent_->setEnabled(root_->isChecked()); }

  QLineEdit* exponent_;
  QRadioButton* root_;
};

DnormFkt::DnormFkt(NormParams& params) : ParamDialog("Betragsspektrum visualisieren", 186, 88) {
  exponent_ = addEdit(1015, {105, 28, 61, 12});
  root_ = addRadio(1005, {15, 16, 63, 10}, "&Wurzelfunktion", true);
  addRadio(1002, {15, 41, 79, 10}, "&Logarithmusfunktion", false);
  addOkCancel({71, 68, 50, 14}, {129, 68, 50, 14});
  addGroupBox({7, 3, 172, 59});
  addLabel({105, 16, 54, 8}, "Wurzelexponent:");
  exchangeDouble(1015, params.exponent);
  exchangeRadio(1005, params.whichfunction);
  // The exponent cannot refuse OK while it cannot be typed in: it keeps the value it shows.
  passOverWhenDisabled(1015);

  onInit([this] { followRoot(); });
  onClicked(1005, [this] { OnWurzelfunktion(); });
  onClicked(1002, [this] { OnLogarithmusfunktion(); });
}

}  // namespace fftlib

// Reads "exponent" (type code 4) and "whichfunction" (type code 2), shows them and stores both
// on OK. The exponent field is enabled exactly while "&Wurzelfunktion" is chosen; while it is
// disabled OK passes over it and stores the value it showed. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgnormFkt) {
  plat::qt::DialogSession session;
  fftlib::NormParams params;
  params.zkGetDialogParams();
  fftlib::DnormFkt dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
