// DlgLVQ3Train, called through the kernel and driven offscreen through its widgets.
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "classifier_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace classifier::testing {
namespace {

using namespace plat::qt::testing;

std::vector<Param> lvqDialogParams(double apha, double epsilon, LONG steps, double eta, LONG euklid) {
  return {par(apha), par(epsilon), par(steps), par(eta), par(euklid)};
}

TEST(Lvq3DialogTest, ShowsTheParametersRefusesAFractionalIterationCountAndStoresOnOk) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    QDir().mkpath("../test-output");
    d->grab().save("../test-output/classifier_DlgLVQ3Train.png");
    EXPECT_EQ(d->windowTitle(), "LVQ 3");
    EXPECT_EQ(control<QPushButton>(d, 2)->text(), "Abbrechen");
    EXPECT_EQ(control<QLineEdit>(d, 1015)->text(), "0.5");
    EXPECT_EQ(control<QLineEdit>(d, 1016)->text(), "0.1");
    EXPECT_EQ(control<QLineEdit>(d, 1017)->text(), "150");
    EXPECT_EQ(control<QLineEdit>(d, 1018)->text(), "0.3");
    EXPECT_TRUE(control<QRadioButton>(d, 1001)->isChecked());
    EXPECT_EQ(control<QRadioButton>(d, 1001)->text(), "Euclidian Distance");
    control<QLineEdit>(d, 1017)->setText("2.5");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine ganze Zahl ein."});
    EXPECT_TRUE(d->isVisible());
    control<QLineEdit>(d, 1017)->setText("-3");  // no range: the training then runs no epoch
    control<QLineEdit>(d, 1018)->setText("1,5");
    control<QRadioButton>(d, 1011)->click();
    press(d, 1);
  });
  auto r = classifierLib().dialog("DlgLVQ3Train", lvqDialogParams(0.5, 0.1, 150, 0.3, 0));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, lvqDialogParams(0.5, 0.1, -3, 1.5, 1));

  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 1001)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1011)->isChecked());
    control<QLineEdit>(d, 1015)->setText("9");
    press(d, 2);
  });
  r = classifierLib().dialog("DlgLVQ3Train", lvqDialogParams(0.5, 0.1, 150, 0.3, 7));
  EXPECT_EQ(r.params, lvqDialogParams(0.5, 0.1, 150, 0.3, 7));
}

}  // namespace
}  // namespace classifier::testing
