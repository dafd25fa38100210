// The parameter dialog of "Lokale Adaption": the method, the kind of local average with its size,
// edge stop or sigma, and whether the average itself is shown.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <charconv>
#include <limits>

#include "../local_adaption_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace adaption {

// The parameter dialog "Local adaption": its controls exchange the fields of the parameter object
// and, for the float Sigma, the double `sigma` shown in its place; both must outlive the dialog.
class DAdaption : public plat::qt::ParamDialog {
 public:
  DAdaption(AdaptionParams& params, double& sigma);
};

DAdaption::DAdaption(AdaptionParams& params, double& sigma) : ParamDialog("Local adaption", 230, 189) {
  addRadio(12000, {33, 33, 68, 10}, "div local average", true);
  addRadio(12001, {33, 47, 110, 10}, "sub local && add global average", false);
  addRadio(12010, {33, 61, 181, 10}, "sub local && add global average without background", false);
  auto* box = addRadio(12003, {33, 85, 27, 10}, "box", true);
  auto* gauss = addRadio(12004, {33, 113, 35, 10}, "gauss", false);
  QCheckBox* edges = addCheckBox(12007, {45, 100, 82, 8}, "Ignore extreme edges");
  QLineEdit* size = addEdit(12002, {75, 84, 21, 12});
  QLineEdit* threshold = addEdit(12008, {169, 98, 46, 12});
  QLineEdit* sigmaEdit = addEdit(12005, {75, 112, 21, 12});
  addCheckBox(12006, {17, 132, 59, 10}, "show average");
  addOkCancel({114, 168, 50, 14}, {173, 168, 50, 14}, "Cancel");
  addLabel({103, 86, 13, 8}, "size");
  addLabel({103, 115, 20, 8}, "sigma");
  addLabel({17, 23, 25, 8}, "method:");
  addLabel({17, 74, 28, 8}, "average:");
  addGroupBox({7, 7, 216, 153}, "local adaption");
  addLabel({135, 100, 32, 8}, "threshold:");

  exchangeRadio(12000, params.Method);
  exchangeInt(12002, params.BoxSize);
  exchangeRadio(12003, params.AverageType);
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  exchangeDouble(12005, sigma, -kFloatMax, kFloatMax);
  exchangeCheck(12006, params.ShowAverage);
  exchangeCheck(12007, params.Anisotropic);
  exchangeDouble(12008, params.AiThreshold);

  auto enable = [=] {
    size->setEnabled(box->isChecked());
    edges->setEnabled(box->isChecked());
    threshold->setEnabled(box->isChecked() && edges->isChecked());
    sigmaEdit->setEnabled(gauss->isChecked());
  };
  onInit(enable);
  for (int id : {12003, 12004, 12007}) onClicked(id, enable);
}

}  // namespace adaption

// Loads the seven parameters (a missing one, or one of another type code, fails the call before
// the dialog opens), shows them and stores all seven on OK through the typed stores. The box size
// and the edge stop are enabled for the box only, the edge threshold only with the edge stop
// ticked, sigma for Gauss only; the choice follows every click on "box", "gauss" and "Ignore
// extreme edges". Number fields refuse text that is no number (sigma also one beyond the float
// range), disabled fields included; there are no other checks. Returns 1 after OK and after
// Cancel.
ZK_EXPORT(DlgadaptionsrcFkt) {
  plat::qt::DialogSession session;
  adaption::AdaptionParams params;
  params.zkGetParams();
  // Sigma is shown as the shortest decimal that reads back as the same float (0.1, not
  // 0.100000001490116).
  char text[32];
  double sigma = 0;
  std::from_chars(text, std::to_chars(text, text + sizeof text, params.Sigma).ptr, sigma);
  adaption::DAdaption dlg(params, sigma);
  if (dlg.exec() == plat::IDOK) {
    params.Sigma = static_cast<float>(sigma);
    params.zkSetParams();
  }
  return 1;
}
