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

}  // namespace
}  // namespace classifier::testing
