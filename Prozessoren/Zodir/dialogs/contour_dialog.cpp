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

// Reads the thirteen parameters (type code 2 each, else the kernel's refusal before the dialog
// opens), shows them and stores all thirteen on OK in index order; Cancel stores nothing. A radio
// group whose value names none of its buttons shows none checked, and OK then stores -1 unless
// one is chosen. The mask size takes digits only; nothing is range-checked here. Enabling:
// the picture-form buttons while "&Merkmale" is not chosen, the feature boxes while it is; the
// smoothing kind, the mask size and its label while "Morpho&logische Glättung" is ticked.
// Disabled controls keep their values, which OK stores as well. Returns 1 after OK and after
// Cancel.
ZK_EXPORT(DlgkonturFkt) {
  plat::qt::DialogSession session;
  zodir::KonturParams params;
  params.zkGetDialogParams();
  plat::qt::ParamDialog dlg("Konturerkennung", 175, 236);
  dlg.addRadio(1056, {17, 79, 46, 10}, "Fle&cken", true);
  dlg.addRadio(1057, {17, 92, 46, 10}, "Kon&turen", false);
  QRadioButton* features = dlg.addRadio(1058, {17, 105, 46, 10}, "&Merkmale", false);
  dlg.addRadio(1013, {88, 79, 46, 10}, "In e&in Bild", true);
  dlg.addRadio(1014, {88, 92, 66, 10}, "In Bildsequen&z", false);
  QCheckBox* smoothing = dlg.addCheckBox(1018, {17, 16, 91, 10}, "Morpho&logische Glättung");
  dlg.addRadio(1010, {17, 30, 42, 10}, "&Opening", true);
  dlg.addRadio(1011, {88, 30, 39, 10}, "&Erosion", false);
  QLineEdit* size = dlg.addEdit(1009, {88, 46, 44, 12});
  size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), size));
  dlg.addCheckBox(1019, {17, 133, 49, 10}, "&Umfang");
  dlg.addCheckBox(1020, {17, 150, 41, 10}, "&Fläche");
  dlg.addCheckBox(1021, {17, 167, 58, 10}, "&Schwerpunkt");
  dlg.addCheckBox(1022, {17, 184, 60, 10}, "&Kompaktheit");
  // Boxes whose text takes two lines carry the line break: a Qt check box does not wrap.
  dlg.addCheckBox(1023, {88, 129, 71, 17}, "Umschrei&bender\nKreis");
  dlg.addCheckBox(1024, {88, 147, 74, 17}, "Ein&geschriebener\nKreis");
  dlg.addCheckBox(1025, {88, 167, 58, 10}, "S&ymmetrie");
  dlg.addOkCancel({57, 216, 50, 14}, {118, 216, 50, 14});
  dlg.addGroupBox({7, 65, 161, 140}, "Ausgabe");
  dlg.addLabel({17, 42, 68, 18}, "Größe der Morphologiemaske:", 1062)->setWordWrap(true);
  dlg.addLabel({17, 121, 33, 8}, "Merkmale:");
  dlg.addGroupBox({7, 7, 161, 56}, "Vorverarbeitung");
  dlg.addCheckBox(1061, {88, 177, 66, 25}, "Begrenzendes\nViereck");

  dlg.exchangeRadio(1056, params.ausgabe);
  dlg.exchangeRadio(1010, params.whichmorph);
  dlg.exchangeRadio(1013, params.picout);
  dlg.exchangeCheck(1018, params.morph);
  dlg.exchangeCheck(1019, params.umfang);
  dlg.exchangeCheck(1020, params.flaeche);
  dlg.exchangeCheck(1021, params.schwer);
  dlg.exchangeCheck(1022, params.kompakt);
  dlg.exchangeCheck(1023, params.umkreis);
  dlg.exchangeCheck(1024, params.inkreis);
  dlg.exchangeCheck(1025, params.symmetrie);
  dlg.exchangeCheck(1061, params.rect);
  dlg.exchangeInt(1009, params.struk_length);

  auto outputRule = [&dlg, features] {
    const bool f = features->isChecked();
    for (int id : kPictureButtons) dlg.control(id)->setEnabled(!f);
    for (int id : kFeatureBoxes) dlg.control(id)->setEnabled(f);
  };
  auto smoothingRule = [&dlg, smoothing] {
    for (int id : kSmoothingControls) dlg.control(id)->setEnabled(smoothing->isChecked());
  };
  dlg.onInit(outputRule);
  dlg.onInit(smoothingRule);
  for (int id : {1056, 1057, 1058}) dlg.onClicked(id, outputRule);
  dlg.onClicked(1018, smoothingRule);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
