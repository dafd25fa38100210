// The parameter dialog of "Strecken Detektion" ("Streckendetektion"): the output kind and the
// four parameters of the segment search.
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "../segments_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

// Fields that take the digits 0 to 9 only.
void digitsOnly(QLineEdit* edit) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

}  // namespace

// Reads the five parameters (type code 2 each, else the kernel's refusal before the dialog
// opens), shows them and stores all five in index order on OK; Cancel stores nothing. The
// output buttons "&Geraden", "&Strecken" and "Strecken&daten" stand for whichout 0, 1 and 2 (any
// other value shows none chosen, and OK stores -1 unless one is chosen). The search interval,
// missing-pixel and threshold fields take digits only, the minimum length field any whole number
// (a leading minus included); no value is range-checked here. Returns 1 after OK and Cancel.
ZK_EXPORT(DlgstreckenFkt) {
  plat::qt::DialogSession session;
  zodir::StreckenParams params;
  params.zkGetDialogParams();
  plat::qt::ParamDialog dlg("Streckendetektion", 165, 195);
  dlg.addRadio(1010, {15, 23, 43, 10}, "&Geraden", true);
  dlg.addRadio(1011, {15, 37, 45, 10}, "&Strecken", false);
  dlg.addRadio(1013, {15, 51, 63, 10}, "Strecken&daten", false);
  digitsOnly(dlg.addEdit(1006, {82, 84, 59, 12}));
  digitsOnly(dlg.addEdit(1003, {82, 105, 59, 12}));
  digitsOnly(dlg.addEdit(1005, {82, 126, 59, 12}));
  dlg.addEdit(1004, {82, 147, 59, 12});
  dlg.addOkCancel({54, 177, 46, 14}, {112, 177, 46, 14});
  dlg.addLabel({15, 11, 31, 8}, "Ausgabe:");
  dlg.addLabel({15, 68, 95, 8}, "Parameter für Streckensuche:");
  dlg.addLabel({15, 109, 61, 8}, "Suchintervall:");
  dlg.addLabel({15, 123, 63, 16}, "Max. Anzahl fehlender Pixel:")->setWordWrap(true);
  dlg.addLabel({15, 81, 60, 17}, "Schwelle für Gradientbetrag:")->setWordWrap(true);
  dlg.addGroupBox({7, 1, 151, 170});
  dlg.addLabel({15, 143, 62, 17}, "Minimale Streckenlänge:")->setWordWrap(true);

  dlg.exchangeInt(1003, params.deltax);
  dlg.exchangeInt(1005, params.fehlpixel);
  dlg.exchangeInt(1006, params.gradschwelle);
  dlg.exchangeRadio(1010, params.whichout);
  dlg.exchangeInt(1004, params.minlength);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
