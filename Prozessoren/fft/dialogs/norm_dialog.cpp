// The parameter dialog of "Betragsspektrum visualisieren": root or logarithm function and the
// root exponent.
#include <QLineEdit>
#include <QRadioButton>

#include "../norm_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Reads "exponent" (type code 4) and "whichfunction" (type code 2), shows them and stores both
// on OK. The exponent field is enabled exactly while "&Wurzelfunktion" is chosen. Returns 1
// after OK and after Cancel.
ZK_EXPORT(DlgnormFkt) {
  plat::qt::DialogSession session;
  fftlib::NormParams params;
  params.zkGetDialogParams();
  plat::qt::ParamDialog dlg("Betragsspektrum visualisieren", 186, 88);
  QLineEdit* exponent = dlg.addEdit(1015, {105, 28, 61, 12});
  QRadioButton* root = dlg.addRadio(1005, {15, 16, 63, 10}, "&Wurzelfunktion", true);
  dlg.addRadio(1002, {15, 41, 79, 10}, "&Logarithmusfunktion", false);
  dlg.addOkCancel({71, 68, 50, 14}, {129, 68, 50, 14});
  dlg.addGroupBox({7, 3, 172, 59});
  dlg.addLabel({105, 16, 54, 8}, "Wurzelexponent:");
  dlg.exchangeDouble(1015, params.exponent);
  dlg.exchangeRadio(1005, params.whichfunction);

  auto follow = [=] { exponent->setEnabled(root->isChecked()); };
  dlg.onInit(follow);
  dlg.onClicked(1005, follow);
  dlg.onClicked(1002, follow);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
