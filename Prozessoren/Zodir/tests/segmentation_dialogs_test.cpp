// The dialogs of "Multi Level Segmentation" and "Histo Segmentation", called through the kernel
// and driven offscreen through their widgets.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"
#include "zodir_testing.h"

namespace zodir::testing {
namespace {

using namespace plat::qt::testing;

constexpr int kDown[10] = {1039, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050};
constexpr int kTo[10] = {1003, 1004, 1005, 1006, 1008, 1009, 1015, 1016, 1017, 1028};

TEST(LevelsDialogTest, ShowsTenRangesWhoseFieldsFollowTheirBoxesAndStoresAllOnOk) {
  whenOpen([](QDialog* d) {
    screenshot(d, "zodir_levels_dialog");
    EXPECT_EQ(d->windowTitle(), "Multi Level Segmentation");
    for (int k = 0; k < 10; ++k) {
      EXPECT_TRUE(control<QCheckBox>(d, 1018 + k)->isChecked());
      EXPECT_TRUE(control<QLineEdit>(d, kDown[k])->isEnabled());
      EXPECT_EQ(control<QLineEdit>(d, kDown[k])->text(), QString::number(25 * (k + 1)));
      EXPECT_EQ(control<QLineEdit>(d, kTo[k])->text(), QString::number(25 * (k + 1)));
    }
    EXPECT_EQ(control<QCheckBox>(d, 1027)->text(), "Bereich 1&0");
    EXPECT_EQ(control<QLineEdit>(d, 1029)->text(), "255");
    EXPECT_FALSE(control<QPushButton>(d, 1051)->isVisible());
    control<QCheckBox>(d, 1020)->click();  // "Bereich &3" off
    EXPECT_FALSE(control<QLineEdit>(d, 1043)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(d, 1005)->isEnabled());
    control<QLineEdit>(d, 1029)->setText("-1");
    control<QLineEdit>(d, 1039)->setText("7");
    press(d, 1);
  });
  auto r = zodirLib().dialog("DlgbinaerFkt", levelParams());
  EXPECT_EQ(r.returned, 1);
  std::vector<Param> expected = levelParams();
  expected[2] = par(LONG{0});
  expected[20] = par(LONG{7});
  expected[30] = par(LONG{-1});
  EXPECT_EQ(r.params, expected);
}

TEST(LevelsDialogTest, StartsUnselectedRangesDisabledRefusesTextAndCancelStoresNothing) {
  std::vector<Param> stored = levelParams();
  stored[4] = par(LONG{0});
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    EXPECT_FALSE(control<QLineEdit>(d, 1045)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(d, 1008)->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(d, 1044)->isEnabled());
    control<QCheckBox>(d, 1022)->click();
    EXPECT_TRUE(control<QLineEdit>(d, 1045)->isEnabled());
    control<QLineEdit>(d, 1016)->setText("1.5");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine ganze Zahl ein."});
    EXPECT_TRUE(d->isVisible());
    press(d, 2);
  });
  auto r = zodirLib().dialog("DlgbinaerFkt", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  stored[30] = par(255.0);
  r = zodirLib().dialog("DlgbinaerFkt", stored);
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

// A run selects range k where the low 16 bits of on k are not 0. Its box is ticked exactly then,
// with its fields enabled, and OK without a change keeps the selection, where 65536 showed ticked
// and OK selected the range.
TEST(LevelsDialogTest, ABoxIsTickedExactlyWhereARunSelectsItsRange) {
  const std::pair<LONG, bool> rows[10] = {{65536, false}, {65537, true}, {2, true},      {-65535, true}, {0, false},
                                          {131072, false}, {-1, true},   {-65536, false}, {65535, true},  {1, true}};
  std::vector<Param> held = levelParams(), stored = levelParams();
  for (size_t k = 0; k < 10; ++k) held[k] = par(rows[k].first), stored[k] = par(LONG{rows[k].second});
  whenOpen([&](QDialog* d) {
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(control<QCheckBox>(d, 1018 + k)->isChecked(), rows[k].second) << rows[k].first;
      EXPECT_EQ(control<QLineEdit>(d, kDown[k])->isEnabled(), rows[k].second) << rows[k].first;
    }
    press(d, 1);
  });
  const auto r = zodirLib().dialog("DlgbinaerFkt", held);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);
}

TEST(HistoDialogTest, TheBoxesEnableTheirFieldsAndOkStoresEverythingAsShown) {
  whenOpen([](QDialog* d) {
    screenshot(d, "zodir_histo_dialog");
    EXPECT_EQ(d->windowTitle(), "Histogramm");
    EXPECT_TRUE(control<QRadioButton>(d, 1011)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(d, 1018)->isChecked());
    EXPECT_FALSE(control<QLineEdit>(d, 1005)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(d, 1006)->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(d, 1020)->isChecked());
    EXPECT_FALSE(control<QLineEdit>(d, 1003)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(d, 1003)->text(), "12");
    control<QCheckBox>(d, 1018)->click();
    EXPECT_TRUE(control<QLineEdit>(d, 1005)->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(d, 1006)->isEnabled());
    control<QLineEdit>(d, 1006)->setText("-4");
    press(d, 1);
  });
  auto r = zodirLib().dialog("DlghistoFkt", histoParams(1, 0, 12, 3, 0, 10, 10));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, histoParams(1, 0, 12, 3, 1, 10, -4));

  // An output choice other than 0 and 1 checks neither button; OK without a choice stores -1.
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 1010)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1011)->isChecked());
    EXPECT_TRUE(control<QLineEdit>(d, 1003)->isEnabled());
    press(d, 1);
  });
  r = zodirLib().dialog("DlghistoFkt", histoParams(5));
  EXPECT_EQ(r.params, histoParams(-1));

  whenOpen([](QDialog* d) {
    control<QRadioButton>(d, 1010)->click();
    control<QLineEdit>(d, 1004)->setText("9");
    press(d, 2);
  });
  r = zodirLib().dialog("DlghistoFkt", histoParams(1));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, histoParams(1));
}

}  // namespace
}  // namespace zodir::testing
