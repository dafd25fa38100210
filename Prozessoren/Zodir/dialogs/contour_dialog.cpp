// The parameter dialog of "Kontur Erkennung" ("Konturerkennung"): the smoothing of the ranges,
// the output and its form, and the features of the feature output.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "../contour_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

constexpr int kPictureButtons[] = {1013, 1014};
constexpr int kFeatureBoxes[] = {1019, 1020, 1021, 1022, 1023, 1024, 1025, 1061};
constexpr int kSmoothingControls[] = {1010, 1011, 1009, 1062};

}  // namespace

namespace zodir {

// The parameter dialog "Konturerkennung": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class CKonturDlg : public plat::qt::ParamDialog {
 public:
  explicit CKonturDlg(KonturParams& params);
};

CKonturDlg::CKonturDlg(KonturParams& params) : ParamDialog("Konturerkennung", 175, 236) {
  addRadio(1056, {17, 79, 46, 10}, "Fle&cken", true);
  addRadio(1057, {17, 92, 46, 10}, "Kon&turen", false);
  QRadioButton* features = addRadio(1058, {17, 105, 46, 10}, "&Merkmale", false);
  addRadio(1013, {88, 79, 46, 10}, "In e&in Bild", true);
  addRadio(1014, {88, 92, 66, 10}, "In Bildsequen&z", false);
  QCheckBox* smoothing = addCheckBox(1018, {17, 16, 91, 10}, "Morpho&logische Glättung");
  addRadio(1010, {17, 30, 42, 10}, "&Opening", true);
  addRadio(1011, {88, 30, 39, 10}, "&Erosion", false);
  QLineEdit* size = addEdit(1009, {88, 46, 44, 12});
  size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), size));
  addCheckBox(1019, {17, 133, 49, 10}, "&Umfang");
  addCheckBox(1020, {17, 150, 41, 10}, "&Fläche");
  addCheckBox(1021, {17, 167, 58, 10}, "&Schwerpunkt");
  addCheckBox(1022, {17, 184, 60, 10}, "&Kompaktheit");
  // Boxes whose text takes two lines carry the line break: a Qt check box does not wrap.
  addCheckBox(1023, {88, 129, 71, 17}, "Umschrei&bender\nKreis");
  addCheckBox(1024, {88, 147, 74, 17}, "Ein&geschriebener\nKreis");
  addCheckBox(1025, {88, 167, 58, 10}, "S&ymmetrie");
  addOkCancel({57, 216, 50, 14}, {118, 216, 50, 14});
  addGroupBox({7, 65, 161, 140}, "Ausgabe");
  addLabel({17, 42, 68, 18}, "Größe der Morphologiemaske:", 1062)->setWordWrap(true);
  addLabel({17, 121, 33, 8}, "Merkmale:");
  addGroupBox({7, 7, 161, 56}, "Vorverarbeitung");
  addCheckBox(1061, {88, 177, 66, 25}, "Begrenzendes\nViereck");

  exchangeRadio(1056, params.ausgabe);
  exchangeRadio(1010, params.whichmorph);
  exchangeRadio(1013, params.picout);
  exchangeCheck(1018, params.morph);
  exchangeCheck(1019, params.umfang);
  exchangeCheck(1020, params.flaeche);
  exchangeCheck(1021, params.schwer);
  exchangeCheck(1022, params.kompakt);
  exchangeCheck(1023, params.umkreis);
  exchangeCheck(1024, params.inkreis);
  exchangeCheck(1025, params.symmetrie);
  exchangeCheck(1061, params.rect);
  exchangeInt(1009, params.struk_length);

  auto outputRule = [this, features] {
    const bool f = features->isChecked();
    for (int id : kPictureButtons) control(id)->setEnabled(!f);
    for (int id : kFeatureBoxes) control(id)->setEnabled(f);
  };
  auto smoothingRule = [this, smoothing] {
    for (int id : kSmoothingControls) control(id)->setEnabled(smoothing->isChecked());
  };
  onInit(outputRule);
  onInit(smoothingRule);
  for (int id : {1056, 1057, 1058}) onClicked(id, outputRule);
  onClicked(1018, smoothingRule);
}

}  // namespace zodir

// Reads the thirteen parameters (type code 2 each, else the kernel's refusal before the dialog
// opens), shows them as a run reads them, by their low 16 bits, and stores all thirteen on OK in
// index order; Cancel stores nothing. A box is ticked exactly where a run takes its switch as on
// (for 1), and OK stores 1 ticked, 0 clear. A radio group whose value names none of its buttons
// shows none checked, and OK then stores -1 unless one is chosen. The mask size takes digits only; nothing is range-checked here. Enabling:
// the picture-form buttons while "&Merkmale" is not chosen, the feature boxes while it is; the
// smoothing kind, the mask size and its label while "Morpho&logische Glättung" is ticked.
// Disabled controls keep their values, which OK stores as well. Returns 1 after OK and after
// Cancel.
ZK_EXPORT(DlgkonturFkt) {
  plat::qt::DialogSession session;
  zodir::KonturParams params;
  params.zkGetDialogParams();
  zodir::CKonturDlg dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
