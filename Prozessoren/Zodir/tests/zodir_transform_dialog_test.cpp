// The dialog of "Zodir Geraden", called through the kernel and driven offscreen through its
// widgets.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/qt/testing/dialog_driver.h"
#include "switch_rows.h"
#include "zodir_testing.h"

namespace zodir::testing {
namespace {

using namespace plat::qt::testing;

bool enabled(QDialog* d, int id) { return control<QWidget>(d, id)->isEnabled(); }

// The enabled state of minlength, schwelle and the three regional fields.
std::vector<bool> modeFields(QDialog* d) {
  return {enabled(d, 1000), enabled(d, 1009), enabled(d, 1015), enabled(d, 1016), enabled(d, 1017)};
}

TEST(ZodirDialogTest, OpensWithTheFieldsOfTheStoredModeEnabled) {
  const struct {
    LONG radio1, radio3;
    std::vector<bool> fields;
  } cases[] = {
      {0, 0, {true, false, false, false, false}},
      {0, 1, {true, false, false, false, false}},
      {1, 0, {false, true, false, false, false}},
      {1, 1, {false, true, true, true, true}},
  };
  for (const auto& c : cases) {
    std::vector<Param> p = zodirParams();
    p[kRadio1] = par(c.radio1);
    p[kRadio3] = par(c.radio3);
    p[kCleanaccu] = par(c.radio3);
    whenOpen([&](QDialog* d) {
      EXPECT_EQ(modeFields(d), c.fields) << c.radio1 << c.radio3;
      EXPECT_EQ(enabled(d, 1003), c.radio3 == 1);
      EXPECT_EQ(enabled(d, 1005), c.radio3 == 1);
      for (int id : {1004, 1006, 1008, 1028, 1029, 1013, 1014, 1059, 1060, 1019, 1020, 1021}) EXPECT_TRUE(enabled(d, id));
      press(d, 2);
    });
    zodirLib().dialog("DlghoughFkt", p);
  }
}

TEST(ZodirDialogTest, TheButtonsSwitchTheFieldsAndOkStoresAllNineteen) {
  whenOpen([](QDialog* d) {
    screenshot(d, "zodir_transform_dialog");
    EXPECT_EQ(d->windowTitle(), "Zodir Geraden");
    EXPECT_TRUE(control<QRadioButton>(d, 1059)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1029)->text(), "1");
    EXPECT_EQ(control<QLineEdit>(d, 1008)->text(), "180");
    control<QRadioButton>(d, 1014)->click();  // regional while absolute: nothing changes
    EXPECT_EQ(modeFields(d), (std::vector<bool>{true, false, false, false, false}));
    control<QRadioButton>(d, 1011)->click();
    EXPECT_EQ(modeFields(d), (std::vector<bool>{false, true, true, true, true}));
    control<QRadioButton>(d, 1013)->click();
    control<QRadioButton>(d, 1013)->click();  // a second click keeps "&Global:" chosen
    EXPECT_EQ(modeFields(d), (std::vector<bool>{false, true, false, false, false}));
    control<QCheckBox>(d, 1018)->click();
    EXPECT_FALSE(enabled(d, 1003));
    EXPECT_FALSE(enabled(d, 1005));
    control<QLineEdit>(d, 1009)->setText("55,5");
    control<QLineEdit>(d, 1004)->setText("2.5");
    control<QRadioButton>(d, 1060)->click();
    control<QCheckBox>(d, 1020)->click();
    press(d, 1);
  });
  auto r = zodirLib().dialog("DlghoughFkt", zodirParams());
  EXPECT_EQ(r.returned, 1);
  std::vector<Param> expected = zodirParams();
  expected[kSolution] = par(2.5);
  expected[kSchwelle] = par(55.5);
  expected[kRadio1] = par(LONG{1});
  expected[kWhichout] = par(LONG{1});
  expected[kCleanaccu] = par(LONG{0});
  expected[kStatcount] = par(LONG{0});
  EXPECT_EQ(r.params, expected);
}

TEST(ZodirDialogTest, MinlengthAndDeltayTakeDigitsOnlyAndCancelStoresNothing) {
  whenOpen([](QDialog* d) {
    for (int id : {1000, 1003, 1005}) {
      QLineEdit* e = control<QLineEdit>(d, id);
      e->clear();
      for (QChar ch : QStringLiteral("-1.5")) e->insert(ch);
    }
    EXPECT_EQ(control<QLineEdit>(d, 1000)->text(), "15");
    EXPECT_EQ(control<QLineEdit>(d, 1003)->text(), "15");
    EXPECT_EQ(control<QLineEdit>(d, 1005)->text(), "-1.5");
    press(d, 2);
  });
  std::vector<Param> stored = zodirParams();
  stored[kRadio3] = par(LONG{7});
  auto r = zodirLib().dialog("DlghoughFkt", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  stored[kDeltay] = par(LONG{5});
  r = zodirLib().dialog("DlghoughFkt", stored);
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

// A run reads the switches and flags by their low 16 bits, cleans for cleanaccu 1 alone and writes
// a statistics entry for a flag that is not 0. The dialog shows that choice and OK without a change
// keeps it, where 65537 showed no button and OK stored -1, and a cleanaccu of 2 or a flag of 65536
// showed ticked and OK switched it on.
TEST(ZodirDialogTest, EachSwitchShowsTheChoiceARunMakesOfItsLowSixteenBits) {
  const std::vector<int> mode = {1010, 1011}, scope = {1013, 1014}, output = {1059, 1060};
  const SwitchRow rows[] = {
      {kRadio1, 65537, mode, 1011, 1},      {kRadio3, -65535, scope, 1014, 1},  {kRadio3, 65536, scope, 1013, 0},
      {kWhichout, 65536, output, 1059, 0},  {kWhichout, 65538, output, 0, -1},  {kCleanaccu, 2, {1018}, 0, 0},
      {kCleanaccu, 65537, {1018}, 1018, 1}, {kStatmaxlength, 65536, {1019}, 0, 0}, {kStatcount, 2, {1020}, 1020, 1},
      {kStatcountaftercleanaccu, -65536, {1021}, 0, 0},
  };
  expectSwitchRows("DlghoughFkt", zodirParams(), rows);
}

}  // namespace
}  // namespace zodir::testing
