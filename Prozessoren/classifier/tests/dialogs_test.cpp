// The dialog exports, called through the kernel and driven offscreen through their widgets.
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "classifier_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace classifier::testing {
namespace {

using namespace plat::qt::testing;

// Keeps a picture of the dialog as it is shown, for a look at its layout.
void keepPicture(QDialog* d, const char* name) {
  QDir().mkpath("../test-output");
  d->grab().save(QString("../test-output/classifier_%1.png").arg(name));
}

TEST(DialogsTest, ClassifierShowsItsParametersAndEnablesTheFactorsWithRejection) {
  const std::vector<Param> stored = {par(LONG{1}), par(LONG{0}), par(2.5), par(10000.0), par(LONG{0})};
  whenOpen([](QDialog* d) {
    keepPicture(d, "DlgClassifier");
    EXPECT_EQ(d->windowTitle(), "RNN Klasifizierer");
    EXPECT_EQ(control<QCheckBox>(d, 1000)->text(), "Rückweisung");
    EXPECT_FALSE(control<QCheckBox>(d, 1000)->isChecked());
    EXPECT_FALSE(control<QLineEdit>(d, 1003)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(d, 1004)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(d, 1003)->text(), "10000");
    EXPECT_EQ(control<QLineEdit>(d, 1004)->text(), "2.5");
    EXPECT_TRUE(control<QRadioButton>(d, 1001)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, 1041)->isChecked());
    EXPECT_EQ(control<QRadioButton>(d, 1041)->text(), "Klassenindizes     (Ausgabe im Recall)");
    control<QCheckBox>(d, 1000)->click();
    EXPECT_TRUE(control<QLineEdit>(d, 1003)->isEnabled());
    control<QLineEdit>(d, 1003)->setText("99");
    press(d, 2);
  });
  auto r = classifierLib().dialog("DlgClassifier", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  whenOpen([](QDialog* d) {
    control<QCheckBox>(d, 1000)->click();
    control<QLineEdit>(d, 1003)->setText("5,5");
    control<QCheckBox>(d, 1000)->click();  // off again: the factors are stored all the same
    EXPECT_FALSE(control<QLineEdit>(d, 1003)->isEnabled());
    control<QRadioButton>(d, 1002)->click();
    control<QRadioButton>(d, 1033)->click();
    press(d, 1);
  });
  r = classifierLib().dialog("DlgClassifier", stored);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{2}), par(LONG{0}), par(2.5), par(5.5), par(LONG{1})}));
}

// "Euklid" 0 checks no distance button, and OK without a choice writes 0 back; the typed reads
// refuse a parameter of another type before anything is shown.
TEST(DialogsTest, ClassifierWritesZeroForNoDistanceButtonAndRefusesMistypedParameters) {
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 1001)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1002)->isChecked());
    EXPECT_TRUE(control<QLineEdit>(d, 1003)->isEnabled());
    press(d, 1);
  });
  const std::vector<Param> noDistance = {par(LONG{0}), par(LONG{1}), par(1.0), par(7.0), par(LONG{0})};
  auto r = classifierLib().dialog("DlgClassifier", noDistance);
  EXPECT_EQ(r.params, noDistance);

  r = classifierLib().dialog("DlgClassifier", {par(1.0), par(LONG{1}), par(1.0), par(7.0), par(LONG{0})});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
  r = classifierLib().dialog("DlgClassifier", {par(LONG{1}), par(LONG{1})});
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
}

TEST(DialogsTest, KnnRefusesAWholeNumberItCannotReadAndStoresEveryParameterOnOk) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    keepPicture(d, "DlgKNN");
    EXPECT_EQ(d->windowTitle(), "kNN (R)");
    EXPECT_EQ(control<QPushButton>(d, 2)->text(), "Cancel");
    EXPECT_EQ(control<QCheckBox>(d, 1000)->text(), "Rejection ");
    EXPECT_TRUE(control<QCheckBox>(d, 1000)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1013)->text(), "10000");
    EXPECT_EQ(control<QLineEdit>(d, 1005)->text(), "1");
    EXPECT_TRUE(control<QRadioButton>(d, 1010)->isChecked());
    control<QLineEdit>(d, 1005)->setText("drei");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine ganze Zahl ein."});
    EXPECT_TRUE(d->isVisible());
    control<QLineEdit>(d, 1005)->setText("-2");  // any whole number: the recall takes it as 1
    control<QLineEdit>(d, 1004)->setText("0.25");
    control<QCheckBox>(d, 1000)->click();
    control<QRadioButton>(d, 1011)->click();
    press(d, 1);
  });
  auto r = classifierLib().dialog("DlgKNN", knnParams());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, knnParams(-2, 2, 0, 0.25));

  whenOpen([](QDialog* d) { press(d, 2); });
  r = classifierLib().dialog("DlgKNN", knnParams(5, 3));
  EXPECT_EQ(r.params, knnParams(5, 3));
}

// ---- the dialogs of the decision and quality processors ---------------------------------------

TEST(DialogsTest, MinErrorEnablesItsBoundsWithRejectionAndStoresThemInEitherState) {
  const std::vector<Param> stored = {par(LONG{0}), par(2.5), par(0.125)};
  whenOpen([](QDialog* d) {
    keepPicture(d, "DlgMinError");
    EXPECT_EQ(d->windowTitle(), "Minimum Error Classification");
    EXPECT_EQ(control<QCheckBox>(d, 1051)->text(), "Rejection");
    EXPECT_FALSE(control<QCheckBox>(d, 1051)->isChecked());
    EXPECT_FALSE(control<QLineEdit>(d, 1049)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(d, 1050)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(d, 1049)->text(), "2.5");
    EXPECT_EQ(control<QLineEdit>(d, 1050)->text(), "0.125");
    control<QCheckBox>(d, 1051)->click();
    EXPECT_TRUE(control<QLineEdit>(d, 1049)->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(d, 1050)->isEnabled());
    control<QLineEdit>(d, 1049)->setText("7");
    press(d, 2);
  });
  auto r = classifierLib().dialog("DlgMinError", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  whenOpen([](QDialog* d) {
    control<QCheckBox>(d, 1051)->click();
    control<QLineEdit>(d, 1049)->setText("7");
    control<QLineEdit>(d, 1050)->setText("0,5");
    control<QCheckBox>(d, 1051)->click();
    EXPECT_FALSE(control<QLineEdit>(d, 1050)->isEnabled());
    press(d, 1);
  });
  r = classifierLib().dialog("DlgMinError", stored);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{0}), par(7.0), par(0.5)}));

  r = classifierLib().dialog("DlgMinError", {par(LONG{1}), par(LONG{1}), par(1.0)});
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

TEST(DialogsTest, OvlShowsItsThreeParametersAndStoresThemOnOk) {
  whenOpen([](QDialog* d) {
    keepPicture(d, "DlgOvl");
    EXPECT_EQ(d->windowTitle(), "Ovl");
    EXPECT_EQ(control<QLineEdit>(d, 1005)->text(), "4");
    EXPECT_EQ(control<QRadioButton>(d, 1006)->text(), "qo''");
    EXPECT_TRUE(control<QRadioButton>(d, 1007)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(d, 1038)->isChecked());
    control<QLineEdit>(d, 1005)->setText("-1");
    control<QRadioButton>(d, 1008)->click();
    control<QCheckBox>(d, 1038)->click();
    press(d, 1);
  });
  auto r = classifierLib().dialog("DlgOvl", {par(LONG{4}), par(LONG{1}), par(SHORT{1})});
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{-1}), par(LONG{2}), par(SHORT{0})}));

  // A variant without its button checks none, and OK without a choice stores -1.
  whenOpen([](QDialog* d) {
    for (int id : {1006, 1007, 1008}) EXPECT_FALSE(control<QRadioButton>(d, id)->isChecked());
    press(d, 1);
  });
  r = classifierLib().dialog("DlgOvl", {par(LONG{3}), par(LONG{5}), par(SHORT{0})});
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{3}), par(LONG{-1}), par(SHORT{0})}));
}

TEST(DialogsTest, SeparChoosesItsCriterionByIndex) {
  whenOpen([](QDialog* d) {
    keepPicture(d, "DlgSepar");
    EXPECT_EQ(d->windowTitle(), "Separierbarkeitsmaß");
    EXPECT_TRUE(control<QRadioButton>(d, 1009)->isChecked());
    control<QRadioButton>(d, 1008)->click();
    press(d, 1);
  });
  auto r = classifierLib().dialog("DlgSepar", {par(LONG{1})});
  EXPECT_EQ(r.params, std::vector<Param>{par(LONG{0})});

  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 1008)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1009)->isChecked());
    press(d, 1);
  });
  r = classifierLib().dialog("DlgSepar", {par(LONG{7})});
  EXPECT_EQ(r.params, std::vector<Param>{par(LONG{-1})});
  whenOpen([](QDialog* d) { press(d, 2); });
  r = classifierLib().dialog("DlgSepar", {par(LONG{7})});
  EXPECT_EQ(r.params, std::vector<Param>{par(LONG{7})});
}

TEST(DialogsTest, KontrastShowsBothGroupsAndRefusesMistypedParameters) {
  whenOpen([](QDialog* d) {
    keepPicture(d, "DlgKontrast");
    EXPECT_EQ(d->windowTitle(), "Contrast measure");
    EXPECT_TRUE(control<QRadioButton>(d, 1044)->isChecked());
    EXPECT_EQ(control<QRadioButton>(d, 1044)->text(), "Minimum Selection");
    EXPECT_TRUE(control<QRadioButton>(d, 1046)->isChecked());
    control<QRadioButton>(d, 1043)->click();
    press(d, 1);
  });
  auto r = classifierLib().dialog("DlgKontrast", {par(LONG{1}), par(LONG{1})});
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{1}), par(LONG{0})}));

  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 1045)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1046)->isChecked());
    press(d, 1);
  });
  r = classifierLib().dialog("DlgKontrast", {par(LONG{2}), par(LONG{0})});
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{-1}), par(LONG{0})}));

  r = classifierLib().dialog("DlgKontrast", {par(LONG{0}), par(0.0)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

// A store the kernel refuses (a value the parameter's type cannot take, or a type the typed store
// does not match) fails the dialog after OK, and leaves every parameter as it was: the earlier
// ones, already stored, take their old values again. A refused read opens no dialog at all.
TEST(DialogsTest, EachDialogStoresAllItsParametersOrNone) {
  const std::string refused = error("Parameter konnten nicht ordnungsgemäß gesetzt werden.");
  const std::string unread = error("Parameter konnten nicht gelesen werden (Falscher Datentyp).");
  struct Case {
    const char* dialog;
    std::vector<Param> stored;
    std::vector<std::pair<int, const char*>> edits;  // control id, text
    std::string error;
  } cases[] = {
      // "k" kept as a byte cannot take 300; "Radius" before it was changed.
      {"DlgKNN", {par(LONG{1}), par(LONG{1}), par(1.0), par(10000.0), par(BYTE{5})}, {{1004, "0.5"}, {1005, "300"}},
       refused},
      // "sigmasq" kept as a byte; "Threshold" before it.
      {"DlgPNN", {par(SHORT{1}), par(SHORT{0}), par(1.0), par(1.0), par(BYTE{1}), par(SHORT{1}), par(SHORT{0})},
       {{1035, "0.5"}, {1034, "300"}}, refused},
      // "eta" kept as a byte; "apha" before it.
      {"DlgLVQ3Train", {par(0.5), par(0.1), par(LONG{150}), par(BYTE{1}), par(LONG{0})}, {{1015, "0.7"}, {1018, "300"}},
       refused},
      // "qo" kept as a byte shows no variant and stores -1; "k" before it.
      {"DlgOvl", {par(LONG{4}), par(BYTE{7}), par(SHORT{0})}, {{1005, "9"}}, refused},
      {"DlgSepar", {par(BYTE{1})}, {}, refused},
      {"DlgClassifier", {par(LONG{1}), par(LONG{0}), par(1.0), par(1.0), par(0.0)}, {}, unread},
      {"DlgKontrast", {par(LONG{0}), par(0.0)}, {}, unread},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    if (c.error == refused)
      whenOpen([&c](QDialog* d) {
        for (const auto& [id, text] : c.edits) control<QLineEdit>(d, id)->setText(text);
        press(d, 1);
      });
    const auto r = classifierLib().dialog(c.dialog, c.stored);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.params, c.stored);
  }
}

}  // namespace
}  // namespace classifier::testing
