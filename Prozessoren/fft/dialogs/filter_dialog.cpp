// The parameter dialog of "Frequenzbereichsfilter": form, filter switch, pass, weights and the
// three cut-off frequencies.
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include "../filter_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Reads the seven parameters (switches with type code 2, limits with type code 4, else the
// kernel's refusal before the dialog opens), shows them and stores all seven on OK. The three
// cut-off fields are enabled exactly while "&Filter im Frequenzbereich" is ticked; disabled
// fields are still read and stored. No value is range-checked here. Returns 1 after OK and
// after Cancel.
ZK_EXPORT(DlgfilterFkt) {
  plat::qt::DialogSession session;
  fftlib::FilterParams params;
  params.zkGetDialogParams();
  plat::qt::ParamDialog dlg("Frequenzbereichsfilter", 193, 215);
  dlg.addRadio(1005, {30, 24, 99, 10}, "Rea&l- und Imaginärteil", true);
  dlg.addRadio(1002, {30, 37, 99, 10}, "&Betrag und Phase", false);
  QCheckBox* filter = dlg.addCheckBox(1026, {49, 56, 117, 10}, "&Filter im Frequenzbereich");
  dlg.addRadio(1021, {23, 85, 52, 10}, "&Tiefpass", true);
  dlg.addRadio(1022, {23, 99, 53, 10}, "&Hochpass", false);
  QLineEdit* limit = dlg.addEdit(1015, {21, 128, 64, 12});
  dlg.addRadio(1023, {103, 85, 71, 10}, "B&andpass", false);
  dlg.addRadio(1024, {103, 100, 71, 10}, "Band&sperre", false);
  QLineEdit* lower = dlg.addEdit(1016, {102, 128, 64, 12});
  QLineEdit* upper = dlg.addEdit(1027, {102, 159, 64, 12});
  dlg.addOkCancel({86, 195, 46, 14}, {143, 195, 46, 14});
  dlg.addGroupBox({4, 3, 185, 187});
  dlg.addGroupBox({12, 48, 170, 135}, "Filter");
  dlg.addLabel({21, 118, 57, 8}, "Grenzfrequenz:");
  dlg.addLabel({102, 119, 75, 8}, "Untere Grenzfrequenz:");
  dlg.addLabel({102, 149, 71, 8}, "Obere Grenzfrequenz:");
  dlg.addLabel({30, 14, 150, 8}, "Eingangs- und Ausgangsform der Daten:");
  dlg.addRadio(1008, {23, 68, 66, 10}, "&Rechteckfilter", true);
  dlg.addRadio(1009, {103, 68, 72, 10}, "&Gaussfilter", false);

  dlg.exchangeRadio(1005, params.realimag);
  dlg.exchangeCheck(1026, params.filter);
  dlg.exchangeDouble(1015, params.fgrenz);
  dlg.exchangeDouble(1016, params.fgrenzunter);
  dlg.exchangeDouble(1027, params.fgrenzober);
  dlg.exchangeRadio(1021, params.whichpass);
  dlg.exchangeRadio(1008, params.which_type_of_filter);

  auto onFilter = [=] {
    const bool on = filter->isChecked();
    for (QLineEdit* field : {limit, lower, upper}) field->setEnabled(on);
  };
  dlg.onInit(onFilter);
  dlg.onClicked(1026, onFilter);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
