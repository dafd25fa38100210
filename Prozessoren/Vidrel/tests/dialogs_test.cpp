// The dialog exports, called through the kernel and driven offscreen through their widgets.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"
#include "vidrel_testing.h"

namespace vidrel::testing {
namespace {

using namespace plat::qt::testing;

TEST(DialogsTest, HistoShowsItsParametersAndStoresThemOnOkOnly) {
  const std::vector<Param> stored = {par(LONG{1}), par(LONG{12}), par(LONG{0})};
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Grauwerthistogramm");
    EXPECT_TRUE(control<QRadioButton>(d, 1004)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1006)->text(), "12");
    EXPECT_FALSE(control<QCheckBox>(d, 1020)->isChecked());
    control<QLineEdit>(d, 1006)->setText("4");
    press(d, 2);
  });
  auto r = vidrel().dialog("DlgHisto", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  whenOpen([](QDialog* d) {
    control<QRadioButton>(d, 1005)->click();
    control<QLineEdit>(d, 1006)->setText("-3");  // any integer: the processor clamps it
    control<QCheckBox>(d, 1020)->click();
    press(d, 1);
  });
  r = vidrel().dialog("DlgHisto", stored);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{0}), par(LONG{-3}), par(LONG{1})}));
}

TEST(DialogsTest, MomRefusesAnOrderAboveNineAndStoresLongs) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "MOM");
    EXPECT_EQ(control<QLineEdit>(d, 1003)->text(), "1");
    EXPECT_TRUE(control<QCheckBox>(d, 1000)->isChecked());
    control<QLineEdit>(d, 1003)->setText("10");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine ganze Zahl zwischen 0 und 9 ein."});
    EXPECT_TRUE(d->isVisible());
    control<QLineEdit>(d, 1003)->setText("6");
    control<QCheckBox>(d, 1002)->click();
    press(d, 1);
  });
  auto r = vidrel().dialog("DlgMOM", {par(LONG{1}), par(LONG{1}), par(LONG{0}), par(LONG{0})});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{6}), par(LONG{1}), par(LONG{0}), par(LONG{1})}));
}

TEST(DialogsTest, PenetrationStoresAllSixParametersAndFailsOnAMistypedOneBeforeOpening) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Eindring Histogramm");
    EXPECT_TRUE(control<QRadioButton>(d, 1009)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1010)->text(), "40");
    control<QRadioButton>(d, 1008)->click();
    control<QLineEdit>(d, 1010)->setText("90");
    control<QCheckBox>(d, 1013)->click();
    press(d, 1);
  });
  auto r = vidrel().dialog("DlgEindringHistogramm",
                           {par(LONG{0}), par(LONG{40}), par(LONG{1}), par(LONG{1}), par(LONG{1}), par(LONG{1})});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{1}), par(LONG{90}), par(LONG{1}), par(LONG{0}), par(LONG{1}), par(LONG{1})}));

  r = vidrel().dialog("DlgEindringHistogramm", {par(LONG{0}), par(40.0)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

}  // namespace
}  // namespace vidrel::testing
