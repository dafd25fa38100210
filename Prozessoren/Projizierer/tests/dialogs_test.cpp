// The dialog exports, called through the kernel and driven offscreen through their widgets.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"
#include "projizierer_testing.h"

namespace projizierer::testing {
namespace {

using namespace plat::qt::testing;

TEST(DialogsTest, BewertungShowsItsParametersAndStoresThemOnOkOnly) {
  const std::vector<Param> stored = {par(LONG{1}), par(LONG{4}), par(LONG{7})};
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Bewertung / Topologie");
    EXPECT_FALSE(control<QRadioButton>(d, 1026)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, 1027)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1028)->text(), "4");
    EXPECT_EQ(control<QLineEdit>(d, 1029)->text(), "7");
    d->grab().save(screenshotPath("projizierer_bewertung.png"));
    control<QLineEdit>(d, 1028)->setText("9");
    press(d, 2);
  });
  auto r = projizierer().dialog("DlgBewertung", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    control<QRadioButton>(d, 1026)->click();
    control<QLineEdit>(d, 1028)->setText("x");
    control<QLineEdit>(d, 1029)->setText("-1");
    press(d, 1);  // the count in Y is looked at first
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Bitte geben Sie eine ganze Zahl zwischen 0 und 2147483647 ein."});
    control<QLineEdit>(d, 1029)->setText("2147483647");
    press(d, 1);
    EXPECT_EQ(boxes.texts().back(), "Bitte geben Sie eine ganze Zahl ein.");
    EXPECT_TRUE(d->isVisible());
    control<QLineEdit>(d, 1028)->setText("0");
    press(d, 1);
  });
  r = projizierer().dialog("DlgBewertung", stored);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{0}), par(LONG{0}), par(LONG{2147483647})}));

  // A stored measure outside the group selects no button, and OK stores -1.
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 1026)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1027)->isChecked());
    press(d, 1);
  });
  r = projizierer().dialog("DlgBewertung", {par(LONG{2}), par(LONG{1}), par(LONG{1})});
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{-1}), par(LONG{1}), par(LONG{1})}));

  r = projizierer().dialog("DlgBewertung", {par(LONG{0}), par(1.0), par(LONG{1})});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

std::vector<Param> storedSammon() {
  return {par(0.01), par(LONG{100}), par(LONG{2}), par(0.2),     par(LONG{70}), par(5.0),    par(0.01),
          par(1.0),  par(LONG{5}),   par(LONG{1}), par(LONG{0}), par(LONG{1}),  par(LONG{3})};
}

TEST(DialogsTest, SammonShowsAllThirteenAndStoresThemOnOk) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Sammons Nonlinear Mapping");
    EXPECT_EQ(control<QLineEdit>(d, 1000)->text(), "0.01");
    EXPECT_EQ(control<QLineEdit>(d, 1001)->text(), "100");
    EXPECT_EQ(control<QLineEdit>(d, 1003)->text(), "0.2");
    EXPECT_EQ(control<QLineEdit>(d, 1017)->text(), "70");
    EXPECT_EQ(control<QLineEdit>(d, 1012)->text(), "3");
    // a stored neighbourhood function of 5 selects neither button
    EXPECT_FALSE(control<QRadioButton>(d, 1018)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1019)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, 1021)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(d, 1008)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(d, 1025)->isChecked());
    EXPECT_EQ(control<QPushButton>(d, 2)->text(), "Cancel");
    d->grab().save(screenshotPath("projizierer_sammon.png"));
    control<QLineEdit>(d, 1002)->setText("3");
    press(d, 2);
  });
  auto r = projizierer().dialog("DlgSammonMap", storedSammon());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, storedSammon());

  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    control<QLineEdit>(d, 1009)->setText("2,5");
    control<QLineEdit>(d, 1002)->setText("three");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine ganze Zahl ein."});
    control<QLineEdit>(d, 1002)->setText("3");
    control<QRadioButton>(d, 1022)->click();
    control<QCheckBox>(d, 1008)->click();
    control<QLineEdit>(d, 1012)->setText("-4");  // no range: the run warns instead
    press(d, 1);
  });
  r = projizierer().dialog("DlgSammonMap", storedSammon());
  std::vector<Param> expected = storedSammon();
  expected[2] = par(LONG{3});
  expected[5] = par(2.5);
  expected[8] = par(LONG{-1});
  expected[9] = par(LONG{2});
  expected[10] = par(LONG{1});
  expected[12] = par(LONG{-4});
  EXPECT_EQ(r.params, expected);
}

}  // namespace
}  // namespace projizierer::testing
