// The parameter dialog of "Zodir Geraden": output, gradient threshold, resolutions, angle
// window, the three threshold modes, the cleaning and the statistics entries.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "../zodir_transform_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

// Fields that take the digits 0 to 9 only.
void digitsOnly(QLineEdit* edit) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

}  // namespace

namespace zodir {

// The parameter dialog "Zodir Geraden": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class CZodirDlg : public plat::qt::ParamDialog {
 public:
  explicit CZodirDlg(ZodirParams& params);
};

CZodirDlg::CZodirDlg(ZodirParams& params) : ParamDialog("Zodir Geraden", 217, 249) {
  addRadio(1059, {59, 9, 56, 10}, "A&kkumulator:", true);
  addRadio(1060, {126, 9, 83, 12}, "Akkumulatorsta&tistik:", false);
  addEdit(1028, {69, 25, 46, 12});
  addEdit(1029, {69, 43, 46, 12});
  addEdit(1004, {69, 60, 46, 12});
  // Buttons whose text takes two lines carry the line break: a Qt button does not wrap.
  QRadioButton* absolute = addRadio(1010, {10, 74, 52, 18}, "Min. Länge\n&absolut:", true);
  QLineEdit* minlength = addEdit(1000, {69, 77, 46, 12});
  addEdit(1006, {160, 60, 46, 12});
  addEdit(1008, {160, 77, 46, 12});
  addRadio(1011, {10, 100, 88, 21}, "Min. Länge in &Prozent\nvom Maximum:", false);
  QLineEdit* schwelle = addEdit(1009, {10, 122, 46, 12});
  QRadioButton* global = addRadio(1013, {10, 140, 38, 10}, "&Global:", true);
  addRadio(1014, {59, 140, 35, 10}, "&Lokal:", false);
  QLineEdit* regionsR = addEdit(1015, {160, 105, 46, 12});
  QLineEdit* regionsPhi = addEdit(1016, {160, 122, 46, 12});
  QLineEdit* minlengthlocal = addEdit(1017, {160, 139, 46, 12});
  QCheckBox* cleaning = addCheckBox(1018, {10, 163, 104, 10}, "Akkumulator&säuberung:");
  QLineEdit* deltay = addEdit(1003, {69, 179, 46, 12});
  QLineEdit* deltax = addEdit(1005, {69, 198, 46, 12});
  addLabel({126, 164, 75, 8}, "Akkumulatorstatistik:");
  addCheckBox(1019, {126, 176, 64, 10}, "Max. Länge:");
  addCheckBox(1020, {126, 191, 84, 16}, "Anzahl der Geraden\nvor Säuberung:");
  addOkCancel({132, 232, 39, 14}, {175, 232, 39, 14});
  addGroupBox({3, 0, 211, 228});
  addLabel({10, 177, 52, 17}, "Min. Abstand in r:      ")->setWordWrap(true);
  addLabel({10, 62, 57, 8}, "Auflösung in Phi:");
  addLabel({10, 195, 55, 18}, "Min. Abstand in Phi:")->setWordWrap(true);
  addLabel({122, 63, 33, 8}, "Phi min.:");
  addLabel({122, 79, 34, 8}, "Phi max.:");
  addLabel({101, 107, 45, 8}, "Bereiche in r:");
  addLabel({101, 124, 52, 8}, "Bereiche in Phi:");
  addGroupBox({7, 92, 203, 67});
  addLabel({101, 141, 44, 8}, "Min. Länge:");
  addLabel({10, 23, 53, 16}, "Schwelle für Gradientbetrag:")->setWordWrap(true);
  addLabel({10, 45, 55, 8}, "Auflösung in r:");
  addLabel({10, 9, 36, 8}, "Ausgabe:");
  addCheckBox(1021, {126, 208, 81, 18}, "Anzahl der Geraden\nnach Säuberung:");
  digitsOnly(minlength);
  digitsOnly(deltay);

  exchangeInt(1000, params.minlength);
  exchangeDouble(1004, params.solution);
  exchangeDouble(1003, params.deltay);
  exchangeDouble(1005, params.deltax);
  exchangeDouble(1006, params.winkelmin);
  exchangeDouble(1008, params.winkelmax);
  exchangeDouble(1009, params.schwelle);
  exchangeRadio(1010, params.radio1);
  exchangeRadio(1013, params.radio3);
  exchangeInt(1015, params.bereiche_r);
  exchangeInt(1016, params.bereiche_phi);
  exchangeInt(1017, params.minlengthlocal);
  exchangeInt(1028, params.gradschwelle);
  exchangeDouble(1029, params.solution_r);
  exchangeRadio(1059, params.whichout);
  exchangeCheck(1018, params.cleanaccu);
  exchangeCheck(1019, params.statmaxlength);
  exchangeCheck(1020, params.statcount);
  exchangeCheck(1021, params.statcountaftercleanaccu);

  auto setRegions = [=](bool on) {
    for (QLineEdit* e : {regionsR, regionsPhi, minlengthlocal}) e->setEnabled(on);
  };
  auto onAbsolute = [=] {
    if (!absolute->isChecked()) return;
    minlength->setEnabled(true);
    schwelle->setEnabled(false);
    setRegions(false);
  };
  auto onPercent = [=] {
    minlength->setEnabled(false);
    schwelle->setEnabled(true);
    if (!global->isChecked()) setRegions(true);
  };
  auto onGlobal = [=] {
    if (global->isChecked()) setRegions(false);
  };
  auto onLocal = [=] {
    if (!absolute->isChecked()) setRegions(true);
  };
  auto onCleaning = [=] {
    deltay->setEnabled(cleaning->isChecked());
    deltax->setEnabled(cleaning->isChecked());
  };
  // When the dialog opens the handlers run in this order, so that the fields follow the stored
  // mode and switch.
  onInit(onPercent);
  onInit(onAbsolute);
  onInit(onLocal);
  onInit(onGlobal);
  onInit(onCleaning);
  onClicked(1010, onAbsolute);
  onClicked(1011, onPercent);
  onClicked(1013, onGlobal);
  onClicked(1014, onLocal);
  onClicked(1018, onCleaning);
}

}  // namespace zodir

// Reads the nineteen parameters (type code 2 for minlength, the switches, the regions,
// minlengthlocal, gradschwelle and the flags, 4 for the rest; else the kernel's refusal before
// the dialog opens), shows them and stores all nineteen on OK in index order; Cancel stores
// nothing. The switches and flags show as a run reads them, by their low 16 bits: a radio group
// the button a run chooses (none where it is neither 0 nor 1, and OK then stores -1 unless one is
// chosen), a box ticked exactly where a run takes it as on (cleanaccu 1, a flag not 0), and OK
// stores 1 ticked, 0 clear. Enabling follows the threshold mode and the cleaning switch; disabled fields keep
// their values, which OK stores as well. No value is range-checked here: the processor checks
// them when it runs. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlghoughFkt) {
  plat::qt::DialogSession session;
  zodir::ZodirParams params;
  params.zkGetDialogParams();
  zodir::CZodirDlg dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
