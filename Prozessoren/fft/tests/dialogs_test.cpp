// The four dialog exports, called through the kernel and driven offscreen through their widgets.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "fft_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace fftlib::testing {
namespace {

using namespace plat::qt::testing;

bool checked(QDialog* d, int id) { return control<QAbstractButton>(d, id)->isChecked(); }

const std::vector<Param> kFilterDefaults = {par(LONG{0}), par(LONG{1}), par(LONG{0}), par(50.0), par(20.0), par(60.0), par(LONG{0})};

TEST(DialogsTest, FftAndIfftShowTheFormAndStoreTheChoiceOnOkOnly) {
  for (const char* name : {"DlgfftFkt", "DlgifftFkt"}) {
    whenOpen([&](QDialog* d) {
      EXPECT_EQ(d->windowTitle(), std::string(name) == "DlgfftFkt" ? "FFT" : "IFFT");
      EXPECT_TRUE(checked(d, 1005));
      EXPECT_FALSE(checked(d, 1002));
      control<QRadioButton>(d, 1002)->click();
      press(d, 1);
    });
    auto r = library().dialog(name, {par(LONG{0})});
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{1})}));

    whenOpen([](QDialog* d) {
      control<QRadioButton>(d, 1005)->click();
      press(d, 2);
    });
    r = library().dialog(name, {par(LONG{1})});
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{1})}));
  }
  auto r = library().dialog("DlgfftFkt", {par(1.0)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).");
}

TEST(DialogsTest, FilterOpensWithTheDefaultsAndTheFilterBoxEnablesTheLimits) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Frequenzbereichsfilter");
    for (int id : {1005, 1026, 1021, 1008}) EXPECT_TRUE(checked(d, id)) << id;
    EXPECT_EQ(control<QLineEdit>(d, 1015)->text(), "50");
    EXPECT_EQ(control<QLineEdit>(d, 1016)->text(), "20");
    EXPECT_EQ(control<QLineEdit>(d, 1027)->text(), "60");
    for (int id : {1015, 1016, 1027}) EXPECT_TRUE(control<QLineEdit>(d, id)->isEnabled());
    control<QCheckBox>(d, 1026)->click();
    for (int id : {1015, 1016, 1027}) EXPECT_FALSE(control<QLineEdit>(d, id)->isEnabled());
    control<QRadioButton>(d, 1024)->click();
    control<QRadioButton>(d, 1009)->click();
    control<QRadioButton>(d, 1002)->click();
    press(d, 1);
  });
  auto r = library().dialog("DlgfilterFkt", kFilterDefaults);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{1}), par(LONG{0}), par(LONG{3}), par(50.0), par(20.0), par(60.0), par(LONG{1})}));

  // A limit typed while the filter is on counts; one typed before the filter is switched off is
  // not taken: a field the filter does not use keeps the value it had.
  for (const bool off : {false, true}) {
    whenOpen([off](QDialog* d) {
      control<QLineEdit>(d, 1016)->setText("2,5");
      if (off) control<QCheckBox>(d, 1026)->click();
      press(d, 1);
    });
    r = library().dialog("DlgfilterFkt", kFilterDefaults);
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.params[4], par(off ? 20.0 : 2.5)) << off;
  }
}

// A workspace can carry any long in "filter", and a run filters where its low 16 bits are 1: the
// box is ticked exactly then. A 2 showed ticked, and OK without a change made it 1, filtering.
TEST(DialogsTest, TheFilterBoxIsTickedExactlyWhereARunFilters) {
  for (const auto& [held, ticked] : {std::pair{LONG{2}, false}, std::pair{LONG{-1}, false}, std::pair{LONG{65537}, true}}) {
    whenOpen([ticked = ticked](QDialog* d) {
      EXPECT_EQ(checked(d, 1026), ticked);
      EXPECT_EQ(control<QLineEdit>(d, 1015)->isEnabled(), ticked);
      if (!ticked) d->grab().save(screenshotPath("fft_filter_dialog_filter_held_2.png"));
      press(d, 1);
    });
    std::vector<Param> params = kFilterDefaults;
    params[1] = par(held);
    auto r = library().dialog("DlgfilterFkt", params);
    EXPECT_EQ(r.returned, 1);
    params[1] = par(LONG{ticked ? 1 : 0});
    EXPECT_EQ(r.params, params) << held;
  }
}

// A run reads a switch by its low 16 bits: 65536 is 0 and 65539 is 3. The dialogs show the choice
// the run makes, where 65536 checked no button and OK stored -1, another choice.
TEST(DialogsTest, ASwitchShowsTheChoiceARunMakesOfItsLowSixteenBits) {
  struct Case {
    const char* dialog;
    std::vector<Param> held;
    int shown;
    std::vector<Param> stored;
  } cases[] = {
      {"DlgfftFkt", {par(LONG{65537})}, 1002, {par(LONG{1})}},
      {"DlgifftFkt", {par(LONG{65536})}, 1005, {par(LONG{0})}},
      {"DlgnormFkt", {par(2.0), par(LONG{-65536})}, 1005, {par(2.0), par(LONG{0})}},
      {"DlgfilterFkt",
       {par(LONG{65536}), par(LONG{1}), par(LONG{65539}), par(50.0), par(20.0), par(60.0), par(LONG{131073})},
       1024,
       {par(LONG{0}), par(LONG{1}), par(LONG{3}), par(50.0), par(20.0), par(60.0), par(LONG{1})}},
  };
  for (const Case& c : cases) {
    whenOpen([&](QDialog* d) {
      EXPECT_TRUE(checked(d, c.shown)) << c.dialog;
      if (std::string(c.dialog) == "DlgfilterFkt") {
        EXPECT_TRUE(checked(d, 1005));
        EXPECT_TRUE(checked(d, 1009));
      }
      press(d, 1);
    });
    auto r = library().dialog(c.dialog, c.held);
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.params, c.stored) << c.dialog;
  }
}

// A workspace can carry NaN or an infinity in a field the dialog shows disabled. The user cannot
// type there, so OK passes over it, stores the value as it was, and closes the dialog.
TEST(DialogsTest, AValueNoOneCanTypeOverInADisabledFieldDoesNotKeepTheDialogOpen) {
  plat::testing::MessageBoxRecorder boxes;
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  whenOpen([](QDialog* d) {
    for (int id : {1015, 1016, 1027}) EXPECT_FALSE(control<QLineEdit>(d, id)->isEnabled());
    press(d, 1);
  });
  const std::vector<Param> filterOff = {par(LONG{0}), par(LONG{0}), par(LONG{0}), par(nan), par(inf), par(-inf), par(LONG{0})};
  auto r = library().dialog("DlgfilterFkt", filterOff);
  EXPECT_EQ(r.returned, 1);
  ASSERT_EQ(r.params.size(), 7u);
  EXPECT_TRUE(std::isnan(r.params[3].value));
  EXPECT_EQ(r.params[4], par(inf));
  EXPECT_EQ(r.params[5], par(-inf));

  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QLineEdit>(d, 1015)->isEnabled());
    press(d, 1);
  });
  r = library().dialog("DlgnormFkt", {par(nan), par(LONG{1})});
  EXPECT_EQ(r.returned, 1);
  ASSERT_EQ(r.params.size(), 2u);
  EXPECT_TRUE(std::isnan(r.params[0].value));
  EXPECT_EQ(r.params[1], par(LONG{1}));
  EXPECT_TRUE(boxes.texts().empty());
}

TEST(DialogsTest, FilterKeepsItselfOpenOnALimitThatIsNoNumberAndStoresNothingOnCancel) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    control<QLineEdit>(d, 1015)->setText("tief");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine Zahl ein."});
    EXPECT_TRUE(d->isVisible());
    control<QRadioButton>(d, 1023)->click();
    press(d, 2);
  });
  auto r = library().dialog("DlgfilterFkt", kFilterDefaults);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, kFilterDefaults);
}

TEST(DialogsTest, NormEnablesTheExponentOnlyForTheRootFunction) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Betragsspektrum visualisieren");
    EXPECT_TRUE(checked(d, 1002));
    EXPECT_EQ(control<QLineEdit>(d, 1015)->text(), "2");
    EXPECT_FALSE(control<QLineEdit>(d, 1015)->isEnabled());
    control<QRadioButton>(d, 1005)->click();
    EXPECT_TRUE(control<QLineEdit>(d, 1015)->isEnabled());
    control<QLineEdit>(d, 1015)->setText("3");
    press(d, 1);
  });
  auto r = library().dialog("DlgnormFkt", {par(2.0), par(LONG{1})});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(3.0), par(LONG{0})}));
  // A value matching neither button leaves both clear and the field disabled.
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(checked(d, 1005));
    EXPECT_FALSE(checked(d, 1002));
    EXPECT_FALSE(control<QLineEdit>(d, 1015)->isEnabled());
    press(d, 2);
  });
  EXPECT_EQ(library().dialog("DlgnormFkt", {par(2.0), par(LONG{7})}).returned, 1);
}

}  // namespace
}  // namespace fftlib::testing
