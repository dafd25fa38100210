// The dialog of "Strecken Detektion", called through the kernel and driven offscreen through its
// widgets.
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/qt/testing/dialog_driver.h"
#include "segments_testing.h"

namespace zodir::testing {
namespace {

using namespace plat::qt::testing;

TEST(SegmentDialogTest, ShowsTheStoredValuesAndOkStoresAllFive) {
  whenOpen([](QDialog* d) {
    screenshot(d, "zodir_segments_dialog");
    EXPECT_EQ(d->windowTitle(), "Streckendetektion");
    EXPECT_FALSE(control<QRadioButton>(d, 1010)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, 1011)->isChecked());
    EXPECT_EQ(control<QRadioButton>(d, 1013)->text(), "Strecken&daten");
    EXPECT_EQ(control<QLineEdit>(d, 1003)->text(), "4");
    EXPECT_EQ(control<QLineEdit>(d, 1005)->text(), "6");
    EXPECT_EQ(control<QLineEdit>(d, 1006)->text(), "21");
    EXPECT_EQ(control<QLineEdit>(d, 1004)->text(), "22");
    press(d, 1);
  });
  auto r = zodirLib().dialog("DlgstreckenFkt", streckenParams(1, 4, 6, 21, 22));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, streckenParams(1, 4, 6, 21, 22));

  whenOpen([](QDialog* d) {
    control<QRadioButton>(d, 1013)->click();
    control<QLineEdit>(d, 1003)->setText("0");
    control<QLineEdit>(d, 1004)->setText("-5");
    press(d, 1);
  });
  r = zodirLib().dialog("DlgstreckenFkt", streckenParams());
  EXPECT_EQ(r.params, streckenParams(2, 0, 5, 20, -5));
}

TEST(SegmentDialogTest, OnlyTheMinimumLengthTakesASignAndCancelStoresNothing) {
  whenOpen([](QDialog* d) {
    for (int id : {1003, 1005, 1006, 1004}) {
      QLineEdit* e = control<QLineEdit>(d, id);
      e->clear();
      for (QChar ch : QStringLiteral("-12")) e->insert(ch);
    }
    EXPECT_EQ(control<QLineEdit>(d, 1003)->text(), "12");
    EXPECT_EQ(control<QLineEdit>(d, 1005)->text(), "12");
    EXPECT_EQ(control<QLineEdit>(d, 1006)->text(), "12");
    EXPECT_EQ(control<QLineEdit>(d, 1004)->text(), "-12");
    control<QRadioButton>(d, 1010)->click();
    press(d, 2);
  });
  const std::vector<Param> stored = streckenParams(7, 1, 2, 3, 4);
  auto r = zodirLib().dialog("DlgstreckenFkt", stored);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, stored);

  std::vector<Param> wrong = streckenParams();
  wrong[3] = par(20.0);
  r = zodirLib().dialog("DlgstreckenFkt", wrong);
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, error("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

// A run reads whichout by its low 16 bits: 65537 draws the segments, -65534 writes the records,
// 65536 draws the lines. The dialog shows that choice, and OK without a change keeps it, where it
// showed no button and OK stored -1, which writes nothing.
TEST(SegmentDialogTest, TheOutputShowsTheChoiceARunMakesOfItsLowSixteenBits) {
  const std::pair<LONG, int> cases[] = {{65537, 1011}, {-65534, 1013}, {65536, 1010}};
  for (const auto& [held, shown] : cases) {
    whenOpen([shown = shown](QDialog* d) {
      for (int id : {1010, 1011, 1013}) EXPECT_EQ(control<QRadioButton>(d, id)->isChecked(), id == shown) << id;
      press(d, 1);
    });
    const auto r = zodirLib().dialog("DlgstreckenFkt", streckenParams(held));
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.params, streckenParams(static_cast<int16_t>(held))) << held;
  }
}

}  // namespace
}  // namespace zodir::testing
