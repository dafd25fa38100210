// The dialog export, called through the kernel and driven offscreen through its widgets.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"
#include "rankolt_testing.h"

namespace rankolt::testing {
namespace {

using namespace plat::qt::testing;

const std::vector<Param> kStored = {par(LONG{1}), par(LONG{3}), par(LONG{1}), par(2.5), par(LONG{4})};

TEST(DialogsTest, ShowsTheMeasureAndCountsAndStoresAllFiveOnOkOnly) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Bewertung Distanz / Topologie");
    EXPECT_TRUE(control<QRadioButton>(d, 21005)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 21002)->text(), "3");
    EXPECT_EQ(control<QLineEdit>(d, 21010)->text(), "4");
    EXPECT_FALSE(control<QCheckBox>(d, 21001)->isVisible());
    EXPECT_FALSE(control<QLineEdit>(d, 21011)->isVisible());
    d->grab().save(screenshotPath("rankolt_dialog.png"));
    control<QLineEdit>(d, 21002)->setText("8");
    press(d, 2);
  });
  auto r = rankolt().dialog("DlgRankoltsrcFkt", kStored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, kStored);

  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    control<QRadioButton>(d, 21000)->click();
    control<QLineEdit>(d, 21010)->setText("2.5");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine ganze Zahl ein."});
    control<QLineEdit>(d, 21010)->setText("-2");  // no range: the processor refuses it
    control<QLineEdit>(d, 21002)->setText("6");
    press(d, 1);
  });
  r = rankolt().dialog("DlgRankoltsrcFkt", kStored);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{0}), par(LONG{6}), par(LONG{1}), par(2.5), par(LONG{-2})}));

  // A stored measure outside the group selects no button, and OK stores -1.
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 21000)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 21005)->isChecked());
    press(d, 1);
  });
  r = rankolt().dialog("DlgRankoltsrcFkt", {par(LONG{3}), par(LONG{1}), par(LONG{0}), par(1.0), par(LONG{1})});
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{-1}), par(LONG{1}), par(LONG{0}), par(1.0), par(LONG{1})}));

  r = rankolt().dialog("DlgRankoltsrcFkt", {par(LONG{0}), par(LONG{1})});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden."));
}

}  // namespace
}  // namespace rankolt::testing
