// The parameter dialog of "Korrelator".
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "../correlator_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace {

constexpr int kTranslation = 1020;
constexpr int kRotation = 1021;
constexpr int kScaling = 1022;
constexpr int kUseMask = 1023;
constexpr int kLevel = 1028;
constexpr int kSection = 1024;
constexpr int kFrame = 1040;

}  // namespace

namespace classifier {

// The parameter dialog "Korrelator": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DKorrelator : public ClassifierDialog {
 public:
  explicit DKorrelator(KorrelatorParams& p);
};

DKorrelator::DKorrelator(KorrelatorParams& p) : ClassifierDialog("Korrelator", 195, 162) {
  addGroupBox({7, 4, 181, 50}, "Suchmechanismus");
  addRadio(kTranslation, {15, 16, 95, 10}, "Translation", true);
  addRadio(kRotation, {15, 28, 95, 10}, "Rotation", false)->setEnabled(false);
  addRadio(kScaling, {15, 40, 95, 10}, "Skalierung", false)->setEnabled(false);
  QCheckBox* useMask = addCheckBox(kUseMask, {123, 10, 65, 10}, "Maske verwenden");
  QLabel* levelLabel = addLabel({123, 28, 26, 8}, "Ebenen");
  QLineEdit* level = addEdit(kLevel, {150, 26, 38, 12});
  addGroupBox({7, 58, 181, 58}, "Ausgabe (Pin 3):");
  addRadio(kSection, {15, 70, 170, 10}, "Bildausschnitt an Trefferposition der Maske", true);
  addRadio(1025, {15, 83, 170, 10}, "Metrikbild", false);
  addRadio(1026, {15, 96, 170, 10}, "Abweichungsbild", false);
  addCheckBox(kFrame, {15, 122, 120, 10}, "Rahmen anzeigen");
  addOkCancel({80, 142, 50, 14}, {138, 142, 50, 14});

  useMask->setChecked(p.chkLevel != 0);
  useMask->setVisible(false);
  levelLabel->setEnabled(false);
  levelLabel->setVisible(false);
  level->setText(QString::number(p.Level, 'g', 17));
  level->setEnabled(false);
  level->setVisible(false);

  exchangeRadio(kTranslation, p.TransRotScale);
  exchangeRadio(kSection, p.DesOut);
  exchangeCheck(kFrame, p.ShowBoundingBox);
}

}  // namespace classifier

// The search mechanism ("TransRotScale": only "Translation" can be chosen; a stored rotation or
// scaling shows checked and stays so on OK), the content of output 3 ("DesOut") and the frame of
// the deviation image ("ShowBoundingBox"). "chkLevel" and "Level" sit in hidden controls the user
// cannot reach and are written back exactly as they were read. Reads with the range read for
// "TransRotScale" and "DesOut" (outside 0 to 2 shows 0) and the typed reads, so a parameter of
// another type code fails the call before the dialog opens. Returns 1.
ZK_EXPORT(DlgKorrelator) {
  return classifier::runDialog<classifier::DKorrelator, classifier::KorrelatorParams>();
}
