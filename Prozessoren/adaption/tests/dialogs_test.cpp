// The dialog export of "Lokale Adaption", called through the kernel and driven offscreen.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include "adaption_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace adaption::testing {
namespace {

using namespace plat::qt::testing;

// Which of box size, edge stop, edge threshold and sigma are enabled.
std::string enabled(QDialog* d) {
  std::string s;
  for (int id : {12002, 12007, 12008, 12005}) s += control<QWidget>(d, id)->isEnabled() ? '1' : '0';
  return s;
}

TEST(DialogsTest, TheAverageChoiceEnablesItsFieldsAndOkStoresAllSeven) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Local adaption");
    EXPECT_TRUE(control<QRadioButton>(d, 12001)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 12002)->text(), "3");
    EXPECT_EQ(control<QLineEdit>(d, 12005)->text(), "0.1");
    EXPECT_EQ(control<QLineEdit>(d, 12008)->text(), "128");
    EXPECT_EQ(enabled(d), "1100");
    control<QCheckBox>(d, 12007)->click();
    EXPECT_EQ(enabled(d), "1110");
    d->grab().save(screenshotPath("adaption_dialog.png"));
    control<QRadioButton>(d, 12004)->click();
    EXPECT_EQ(enabled(d), "0001");
    control<QLineEdit>(d, 12005)->setText("1.5");
    control<QCheckBox>(d, 12006)->click();
    press(d, 1);
  });
  Settings stored;
  stored.method = 1;
  stored.boxSize = 3;
  const Result r = adaption().dialog("DlgadaptionsrcFkt", stored.params());
  EXPECT_EQ(r.returned, 1);
  Settings expected = stored;
  expected.averageType = 1;
  expected.sigma = 1.5f;
  expected.showAverage = 1;
  expected.anisotropic = 1;
  EXPECT_EQ(r.params, expected.params());
}

TEST(DialogsTest, CancelStoresNothingAndFieldsAreCheckedEvenWhenDisabled) {
  Settings stored;
  stored.averageType = 1;
  stored.anisotropic = 1;
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    EXPECT_EQ(enabled(d), "0001");
    control<QLineEdit>(d, 12008)->setText("viel");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine Zahl ein."});
    control<QRadioButton>(d, 12003)->click();
    EXPECT_EQ(enabled(d), "1110");
    press(d, 2);
  });
  const Result r = adaption().dialog("DlgadaptionsrcFkt", stored.params());
  EXPECT_EQ(r.params, stored.params());

  std::vector<Param> wrongType = stored.params();
  wrongType[6] = par(LONG{128});
  EXPECT_EQ(adaption().dialog("DlgadaptionsrcFkt", wrongType).error,
            error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

}  // namespace
}  // namespace adaption::testing
