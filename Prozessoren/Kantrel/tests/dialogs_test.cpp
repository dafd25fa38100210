// The dialog export of "Laplace", called through the kernel and driven offscreen.
#include <QDialog>
#include <QLineEdit>

#include "kantrel_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace kantrel::testing {
namespace {

using namespace plat::qt::testing;

TEST(DialogsTest, TheThresholdIsShownAndStoredOnOkOnly) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Laplace");
    EXPECT_EQ(control<QLineEdit>(d, 1000)->text(), "-2");
    d->grab().save(screenshotPath("kantrel_laplace_dialog.png"));
    control<QLineEdit>(d, 1000)->setText("9");
    press(d, 2);
  });
  Result r = kantrel().dialog("DlgLaplace", {par(-2.0)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, std::vector<Param>{par(-2.0)});

  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    control<QLineEdit>(d, 1000)->setText("fünf");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine Zahl ein."});
    control<QLineEdit>(d, 1000)->setText("-0.5");  // any number, negative ones included
    press(d, 1);
  });
  r = kantrel().dialog("DlgLaplace", {par(-2.0)});
  EXPECT_EQ(r.params, std::vector<Param>{par(-0.5)});
}

// A box without the parameter shows 5 and keeps the created parameter after Cancel.
TEST(DialogsTest, ABoxWithoutTheParameterGetsItsDefault) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(control<QLineEdit>(d, 1000)->text(), "5");
    press(d, 2);
  });
  const Result r = kantrel().dialog("DlgLaplace", {});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, std::vector<Param>{par(5.0)});
}

}  // namespace
}  // namespace kantrel::testing
