// The dialog of "Filterkernel", called through the kernel and driven offscreen through its widgets.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "kerbel_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace kerbel::testing {
namespace {

using namespace plat::qt::testing;

QLineEdit* field(QDialog* d, int id) { return control<QLineEdit>(d, id); }

TEST(FilterKernelDialogTest, ShowsTheWeightsInGridOrderAndAllZeroThenCancelWritesNothing) {
  std::vector<Param> params = weights(1.0, {{9, 2.5}, {60, -3}, {120, 4}});
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Filterkernel");
    EXPECT_EQ(field(d, 1001)->text(), "1");
    EXPECT_EQ(field(d, 1020)->text(), "2.5");  // k10: row 0, column 9
    EXPECT_EQ(field(d, 1071)->text(), "-3");   // k61: the middle
    EXPECT_EQ(field(d, 1131)->text(), "4");    // k121: bottom right
    EXPECT_EQ(d->findChild<QPushButton*>("1002")->text(), "&Alle 0");
    press(d, 1002);
    EXPECT_EQ(field(d, 1071)->text(), "0");
    press(d, 2);
  });
  auto r = kerbel().dialog("DlgFilterFkt", params);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, params);
}

TEST(FilterKernelDialogTest, AllZeroThenOkWritesEveryWeight) {
  whenOpen([](QDialog* d) {
    field(d, 1050)->setText("9");  // typed before the button: dropped
    press(d, 1002);
    press(d, 1);
  });
  auto r = kerbel().dialog("DlgFilterFkt", weights(1.0));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, weights(0.0));
  // Those weights make the processor write a 1 x 1 kernel holding 0.
  auto run = kerbel().call("_KerbelFkt", {}, {out(zkDOUBLE)}, r.params);
  EXPECT_EQ(run.outputs[0][0].values, std::vector<double>{0});
}

TEST(FilterKernelDialogTest, OkAfterARefusedFieldWritesTheChangedWeightAndKeepsTheOthers) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    field(d, 1020)->setText("x");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine Zahl ein."});
    EXPECT_TRUE(d->isVisible());
    field(d, 1020)->setText("-0,5");
    press(d, 1);
  });
  auto r = kerbel().dialog("DlgFilterFkt", weights(3.0));
  EXPECT_EQ(r.params, weights(3.0, {{9, -0.5}}));
}

TEST(FilterKernelDialogTest, AWeightOfAnotherTypeFailsBeforeTheDialogOpensAndNothingIsWritten) {
  std::vector<Param> params = weights(1.0);
  params[30] = par(LONG{2});
  auto r = kerbel().dialog("DlgFilterFkt", params);
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).");
  EXPECT_EQ(r.params, params);
}

}  // namespace
}  // namespace kerbel::testing
