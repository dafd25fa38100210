// The dialog export of "LBG-Clustering", called through the kernel and driven offscreen.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include "klusterin_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace klusterin::testing {
namespace {

using namespace plat::qt::testing;

TEST(DialogsTest, ShowsTheParametersAndStoresAllSixOnOkOnly) {
  const std::vector<Param> stored = lbgParams(1, 16, 20, 1, 0.5, 1);
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "LBG-Clustering");
    EXPECT_TRUE(control<QRadioButton>(d, 20009)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, 20006)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 20000)->text(), "16");
    EXPECT_EQ(control<QLineEdit>(d, 20003)->text(), "0.5");
    EXPECT_EQ(control<QLineEdit>(d, 20004)->text(), "20");
    EXPECT_FALSE(control<QCheckBox>(d, 20001)->isVisible());
    d->grab().save(screenshotPath("klusterin_dialog.png"));
    control<QLineEdit>(d, 20000)->setText("3");
    press(d, 2);
  });
  Result r = klusterin().dialog("DlgKlusterinsrcFkt", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    control<QRadioButton>(d, 20010)->click();
    control<QRadioButton>(d, 20002)->click();
    control<QLineEdit>(d, 20004)->setText("2.5");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine ganze Zahl ein."});
    control<QLineEdit>(d, 20004)->setText("7");
    control<QLineEdit>(d, 20000)->setText("64");
    control<QLineEdit>(d, 20003)->setText("0,25");
    press(d, 1);
  });
  r = klusterin().dialog("DlgKlusterinsrcFkt", stored);
  EXPECT_EQ(r.params, lbgParams(0, 64, 7, 0, 0.25, 1));

  // Choices outside the radio groups select no button, and OK stores -1.
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 20002)->isChecked() || control<QRadioButton>(d, 20006)->isChecked());
    press(d, 1);
  });
  r = klusterin().dialog("DlgKlusterinsrcFkt", lbgParams(4, 1, 1, 9));
  EXPECT_EQ(r.params, lbgParams(-1, 1, 1, -1));

  r = klusterin().dialog("DlgKlusterinsrcFkt", {par(LONG{0}), par(LONG{1})});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
}

}  // namespace
}  // namespace klusterin::testing
