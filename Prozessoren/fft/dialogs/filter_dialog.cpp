// The parameter dialog of "Frequenzbereichsfilter": form, filter switch, pass, weights and the
// three cut-off frequencies.
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include "../filter_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace fftlib {

// The parameter dialog "Frequenzbereichsfilter": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DfilterFkt : public plat::qt::ParamDialog {
 public:
  explicit DfilterFkt(FilterParams& params);

  // The three cut-off fields follow "&Filter im Frequenzbereich": enabled while it is ticked. Runs
  // on every click on it and once when the dialog opens.
  void OnFilter();

 private:
  QCheckBox* filter_;
  QLineEdit* limit_;
  QLineEdit* lower_;
  QLineEdit* upper_;
};

DfilterFkt::DfilterFkt(FilterParams& params) : ParamDialog("Frequenzbereichsfilter", 193, 215) {
  addRadio(1005, {30, 24, 99, 10}, "Rea&l- und Imaginärteil", true);
  addRadio(1002, {30, 37, 99, 10}, "&Betrag und Phase", false);
  filter_ = addCheckBox(1026, {49, 56, 117, 10}, "&Filter im Frequenzbereich");
  addRadio(1021, {23, 85, 52, 10}, "&Tiefpass", true);
  addRadio(1022, {23, 99, 53, 10}, "&Hochpass", false);
  limit_ = addEdit(1015, {21, 128, 64, 12});
  addRadio(1023, {103, 85, 71, 10}, "B&andpass", false);
  addRadio(1024, {103, 100, 71, 10}, "Band&sperre", false);
  lower_ = addEdit(1016, {102, 128, 64, 12});
  upper_ = addEdit(1027, {102, 159, 64, 12});
  addOkCancel({86, 195, 46, 14}, {143, 195, 46, 14});
  addGroupBox({4, 3, 185, 187});
  addGroupBox({12, 48, 170, 135}, "Filter");
  addLabel({21, 118, 57, 8}, "Grenzfrequenz:");
  addLabel({102, 119, 75, 8}, "Untere Grenzfrequenz:");
  addLabel({102, 149, 71, 8}, "Obere Grenzfrequenz:");
  addLabel({30, 14, 150, 8}, "Eingangs- und Ausgangsform der Daten:");
  addRadio(1008, {23, 68, 66, 10}, "&Rechteckfilter", true);
  addRadio(1009, {103, 68, 72, 10}, "&Gaussfilter", false);

  exchangeRadio(1005, params.realimag);
  exchangeCheck(1026, params.filter);
  exchangeDouble(1015, params.fgrenz);
  exchangeDouble(1016, params.fgrenzunter);
  exchangeDouble(1027, params.fgrenzober);
  exchangeRadio(1021, params.whichpass);
  exchangeRadio(1008, params.which_type_of_filter);
  // A cut-off field the user cannot type in cannot refuse OK: it keeps the value it shows.
  for (int id : {1015, 1016, 1027}) passOverWhenDisabled(id);

  onInit([this] { OnFilter(); });
  onClicked(1026, [this] { OnFilter(); });
}

void DfilterFkt::OnFilter() {
  const bool on = filter_->isChecked();
  for (QLineEdit* field : {limit_, lower_, upper_}) field->setEnabled(on);
}

}  // namespace fftlib

// Reads the seven parameters (switches with type code 2, limits with type code 4, else the
// kernel's refusal before the dialog opens), shows them and stores all seven on OK. The three
// cut-off fields are enabled exactly while "&Filter im Frequenzbereich" is ticked; OK passes over
// them while they are disabled, storing the values they showed (NaN or an infinity from a file
// among them), so a value nobody can change there never keeps the dialog open. No value is
// range-checked here. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgfilterFkt) {
  plat::qt::DialogSession session;
  fftlib::FilterParams params;
  params.zkGetDialogParams();
  // "&Filter im Frequenzbereich" is ticked exactly where a run filters, when "filter" is 1: any
  // other value shows clear and OK keeps it unfiltered, where a 2 showed ticked and OK made it 1.
  params.filter = params.filter == 1 ? 1 : 0;
  fftlib::DfilterFkt dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
