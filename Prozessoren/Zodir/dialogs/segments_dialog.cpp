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

namespace zodir {

// The parameter dialog "Streckendetektion": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DStrecken : public plat::qt::ParamDialog {
 public:
  explicit DStrecken(StreckenParams& params);
};

DStrecken::DStrecken(StreckenParams& params) : ParamDialog("Streckendetektion", 165, 195) {
  addRadio(1010, {15, 23, 43, 10}, "&Geraden", true);
  addRadio(1011, {15, 37, 45, 10}, "&Strecken", false);
  addRadio(1013, {15, 51, 63, 10}, "Strecken&daten", false);
  digitsOnly(addEdit(1006, {82, 84, 59, 12}));
  digitsOnly(addEdit(1003, {82, 105, 59, 12}));
  digitsOnly(addEdit(1005, {82, 126, 59, 12}));
  addEdit(1004, {82, 147, 59, 12});
  addOkCancel({54, 177, 46, 14}, {112, 177, 46, 14});
  addLabel({15, 11, 31, 8}, "Ausgabe:");
  addLabel({15, 68, 95, 8}, "Parameter für Streckensuche:");
  addLabel({15, 109, 61, 8}, "Suchintervall:");
  addLabel({15, 123, 63, 16}, "Max. Anzahl fehlender Pixel:")->setWordWrap(true);
  addLabel({15, 81, 60, 17}, "Schwelle für Gradientbetrag:")->setWordWrap(true);
  addGroupBox({7, 1, 151, 170});
  addLabel({15, 143, 62, 17}, "Minimale Streckenlänge:")->setWordWrap(true);

  exchangeInt(1003, params.deltax);
  exchangeInt(1005, params.fehlpixel);
  exchangeInt(1006, params.gradschwelle);
  exchangeRadio(1010, params.whichout);
  exchangeInt(1004, params.minlength);
}

}  // namespace zodir

// Reads the five parameters (type code 2 each, else the kernel's refusal before the dialog
// opens), shows them and stores all five in index order on OK; Cancel stores nothing. The
// output buttons "&Geraden", "&Strecken" and "Strecken&daten" stand for whichout 0, 1 and 2, read
// by its low 16 bits as a run reads it (65537 shows "&Strecken"; a value whose low 16 bits are none
// of them shows none chosen, and OK stores -1 unless one is chosen). The search interval,
// missing-pixel and threshold fields take digits only, the minimum length field any whole number
// (a leading minus included); no value is range-checked here. Returns 1 after OK and Cancel.
ZK_EXPORT(DlgstreckenFkt) {
  plat::qt::DialogSession session;
  zodir::StreckenParams params;
  params.zkGetDialogParams();
  zodir::DStrecken dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
