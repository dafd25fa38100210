// DlgPNN, called through the kernel and driven offscreen through its widgets.
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "classifier_testing.h"
#include "platform/qt/testing/dialog_driver.h"

namespace classifier::testing {
namespace {

using namespace plat::qt::testing;

std::vector<Param> pnnParams(SHORT euclid, SHORT reject, double threshold, double distance, double sigma,
                             SHORT output, SHORT apriori) {
  return {par(euclid), par(reject), par(threshold), par(distance), par(sigma), par(output), par(apriori)};
}

TEST(PnnDialogTest, ShowsTheParametersAndStoresAllSevenOnOkOnly) {
  const auto stored = pnnParams(1, 0, 0.5, 3.25, 2, 1, 0);
  whenOpen([](QDialog* d) {
    QDir().mkpath("../test-output");
    d->grab().save("../test-output/classifier_DlgPNN.png");
    EXPECT_EQ(d->windowTitle(), "PNN(R)");
    EXPECT_EQ(control<QPushButton>(d, 2)->text(), "Cancel");
    EXPECT_EQ(control<QCheckBox>(d, 1000)->text(), "Rejection ");
    EXPECT_FALSE(control<QCheckBox>(d, 1000)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1035)->text(), "0.5");
    EXPECT_EQ(control<QLineEdit>(d, 1034)->text(), "2");
    EXPECT_TRUE(control<QRadioButton>(d, 1010)->isChecked());
    EXPECT_EQ(control<QRadioButton>(d, 1011)->text(), "Manhattan Distance");
    EXPECT_TRUE(control<QRadioButton>(d, 1032)->isChecked());
    EXPECT_EQ(control<QRadioButton>(d, 1033)->text(), "Aposteriori Probabilities");
    EXPECT_EQ(control<QCheckBox>(d, 1037)->text(), "Factorise with Apriori Probabilities");
    EXPECT_FALSE(control<QCheckBox>(d, 1037)->isChecked());
    control<QLineEdit>(d, 1035)->setText("7");
    press(d, 2);
  });
  auto r = classifierLib().dialog("DlgPNN", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  // "distance" has no control and comes back as it was; the short ones are stored as shorts.
  whenOpen([](QDialog* d) {
    control<QCheckBox>(d, 1000)->click();
    control<QLineEdit>(d, 1035)->setText("0,75");
    control<QRadioButton>(d, 1011)->click();
    control<QRadioButton>(d, 1033)->click();
    control<QCheckBox>(d, 1037)->click();
    press(d, 1);
  });
  r = classifierLib().dialog("DlgPNN", stored);
  EXPECT_EQ(r.params, pnnParams(2, 1, 0.75, 3.25, 2, 2, 1));
}

// Values the radio groups do not show check no button, and OK without a choice stores 0; the
// values are read from the VARIANTs whatever their tags.
TEST(PnnDialogTest, AValueWithoutAButtonIsStoredAsZero) {
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 1010)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1011)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1032)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(d, 1000)->isChecked());
    press(d, 1);
  });
  auto r = classifierLib().dialog("DlgPNN", {par(LONG{0}), par(LONG{1}), par(1.0), par(1.0), par(1.0), par(LONG{5}),
                                             par(LONG{0})});
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{0}), par(LONG{1}), par(1.0), par(1.0), par(1.0), par(LONG{0}),
                                          par(LONG{0})}));
  r = classifierLib().dialog("DlgPNN", {par(SHORT{1})});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
}

// A run factorises with the class counts for "pnnapriori" 1 alone: the box is ticked for 1 only,
// so that OK without a change keeps the scores a run gives (a ticked box for 2 stored 1 and
// switched the factorising on).
TEST(PnnDialogTest, TheAprioriBoxIsTickedWhereARunFactorises) {
  for (const auto& [stored, ticked] : {std::pair{SHORT{2}, false}, std::pair{SHORT{-1}, false},
                                       std::pair{SHORT{1}, true}, std::pair{SHORT{0}, false}}) {
    SCOPED_TRACE(stored);
    whenOpen([ticked = ticked](QDialog* d) {
      EXPECT_EQ(control<QCheckBox>(d, 1037)->isChecked(), ticked);
      press(d, 1);
    });
    const auto r = classifierLib().dialog("DlgPNN", pnnParams(1, 0, 1, 1, 1, 1, stored));
    EXPECT_EQ(r.params, pnnParams(1, 0, 1, 1, 1, 1, ticked ? 1 : 0));
  }
}

}  // namespace
}  // namespace classifier::testing
