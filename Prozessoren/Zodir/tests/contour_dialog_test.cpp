// The dialog of "Kontur Erkennung", called through the kernel and driven offscreen.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QValidator>

#include "contour_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "switch_rows.h"

namespace zodir::testing {
namespace {

using namespace plat::qt::testing;

constexpr int kFeatureBoxes[] = {1019, 1020, 1021, 1022, 1023, 1024, 1025, 1061};

bool enabled(QDialog* d, int id) { return d->findChild<QWidget*>(QString::number(id))->isEnabled(); }

TEST(ContourDialogTest, TheOutputChoiceSwitchesPictureFormAndFeaturesAndOkStoresAll) {
  whenOpen([](QDialog* d) {
    screenshot(d, "zodir_contour_dialog");
    EXPECT_EQ(d->windowTitle(), "Konturerkennung");
    EXPECT_TRUE(control<QRadioButton>(d, 1058)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, 1013)->isChecked());
    EXPECT_FALSE(enabled(d, 1013));
    EXPECT_FALSE(enabled(d, 1014));
    for (int id : kFeatureBoxes) EXPECT_TRUE(enabled(d, id)) << id;
    EXPECT_FALSE(control<QCheckBox>(d, 1021)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1009)->text(), "5");
    control<QRadioButton>(d, 1056)->click();  // "Fle&cken"
    EXPECT_TRUE(enabled(d, 1013));
    EXPECT_TRUE(enabled(d, 1014));
    for (int id : kFeatureBoxes) EXPECT_FALSE(enabled(d, id)) << id;
    control<QRadioButton>(d, 1058)->click();
    EXPECT_FALSE(enabled(d, 1014));
    control<QCheckBox>(d, 1025)->click();  // symmetry off
    control<QRadioButton>(d, 1057)->click();
    control<QRadioButton>(d, 1014)->click();  // "In Bildsequen&z", enabled again
    control<QRadioButton>(d, 1011)->click();
    control<QLineEdit>(d, 1009)->setText("7");
    press(d, 1);
  });
  auto r = zodirLib().dialog("DlgkonturFkt", konturParams({{kStrukLength, 5}, {kAusgabe, 2}, {kSchwer, 0}}));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, konturParams({{kStrukLength, 7},
                                    {kAusgabe, 1},
                                    {kWhichmorph, 1},
                                    {kSchwer, 0},
                                    {kSymmetrie, 0},
                                    {kPicout, 1}}));
}

TEST(ContourDialogTest, TheSmoothingBoxSwitchesItsControls) {
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(control<QCheckBox>(d, 1018)->isChecked());
    for (int id : {1010, 1011, 1009, 1062}) EXPECT_FALSE(enabled(d, id)) << id;
    EXPECT_TRUE(enabled(d, 1013));
    for (int id : kFeatureBoxes) EXPECT_FALSE(enabled(d, id)) << id;
    control<QCheckBox>(d, 1018)->click();
    for (int id : {1010, 1011, 1009, 1062}) EXPECT_TRUE(enabled(d, id)) << id;
    EXPECT_EQ(control<QLabel>(d, 1062)->text(), "Größe der Morphologiemaske:");
    press(d, 1);
  });
  auto r = zodirLib().dialog("DlgkonturFkt", konturParams({{kMorph, 0}}));
  EXPECT_EQ(r.params, konturParams());
}

TEST(ContourDialogTest, AnEmptyRadioGroupStoresMinusOneAndTheMaskSizeTakesDigitsOnly) {
  whenOpen([](QDialog* d) {
    for (int id : {1056, 1057, 1058, 1013, 1014}) EXPECT_FALSE(control<QRadioButton>(d, id)->isChecked()) << id;
    EXPECT_TRUE(control<QRadioButton>(d, 1010)->isChecked());
    const QValidator* digits = control<QLineEdit>(d, 1009)->validator();
    ASSERT_NE(digits, nullptr);
    for (QString text : {QString("-1"), QString("1.5"), QString("3a")}) {
      int pos = 0;
      EXPECT_EQ(digits->validate(text, pos), QValidator::Invalid) << text.toStdString();
    }
    QString text = "15";
    int pos = 0;
    EXPECT_EQ(digits->validate(text, pos), QValidator::Acceptable);
    press(d, 1);
  });
  auto r = zodirLib().dialog("DlgkonturFkt", konturParams({{kAusgabe, 3}, {kPicout, 5}}));
  EXPECT_EQ(r.params, konturParams({{kAusgabe, -1}, {kPicout, -1}}));
}

TEST(ContourDialogTest, CancelStoresNothingAndAWrongTypeIsRefusedBeforeOpening) {
  whenOpen([](QDialog* d) {
    control<QRadioButton>(d, 1057)->click();
    control<QCheckBox>(d, 1019)->click();
    control<QLineEdit>(d, 1009)->setText("9");
    press(d, 2);
  });
  auto r = zodirLib().dialog("DlgkonturFkt", konturParams());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, konturParams());

  std::vector<Param> stored = konturParams();
  stored[kRect] = par(1.0);
  r = zodirLib().dialog("DlgkonturFkt", stored);
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

// A run reads every parameter by its low 16 bits and takes the smoothing and a feature as on for
// exactly 1. The dialog shows that choice and OK without a change keeps it, where a 65536 or a 2
// showed ticked and OK switched it on, 65537 showed no button and OK stored -1, and the mask size
// showed all 32 bits (the mask size's rows check its text).
TEST(ContourDialogTest, EachControlShowsTheChoiceARunMakesOfItsLowSixteenBits) {
  const std::vector<int> output = {1056, 1057, 1058}, kind = {1010, 1011}, form = {1013, 1014};
  const SwitchRow rows[] = {
      {kMorph, 65536, {1018}, 0, 0},       {kMorph, -65535, {1018}, 1018, 1}, {kUmfang, 2, {1019}, 0, 0},
      {kSchwer, 65536, {1021}, 0, 0},      {kRect, -1, {1061}, 0, 0},         {kSymmetrie, 65537, {1025}, 1025, 1},
      {kAusgabe, 65538, output, 1058, 2},  {kAusgabe, 65539, output, 0, -1},  {kWhichmorph, 65537, kind, 1011, 1},
      {kPicout, 65536, form, 1013, 0},     {kPicout, -65535, form, 1014, 1},  {kStrukLength, 65541, {}, 0, 5},
      {kStrukLength, -65533, {}, 0, 3},
  };
  expectSwitchRows("DlgkonturFkt", konturParams(), rows, [](QDialog* d, const SwitchRow& row) {
    if (row.index == kStrukLength) {
      EXPECT_EQ(control<QLineEdit>(d, 1009)->text(), QString::number(row.stored));
    }
  });
}

}  // namespace
}  // namespace zodir::testing
