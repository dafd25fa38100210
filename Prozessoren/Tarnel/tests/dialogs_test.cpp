// The dialog export of "Morphkernel", called through the kernel and driven offscreen through its
// check boxes and buttons.
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "platform/qt/testing/dialog_driver.h"
#include "structuring_element_params.hpp"
#include "tarnel_testing.h"

namespace tarnel::testing {
namespace {

using namespace plat::qt::testing;

QCheckBox* box(QDialog* d, int id) { return d->findChild<QCheckBox*>(QString::number(id)); }

constexpr int kCentre = 1027;  // "k25"
constexpr int kFirst = 1002;   // "k1"
constexpr int kRow0Col4 = 1052;  // "k5"

std::vector<Param> states(const std::array<int32_t, kGridCells>& k) {
  std::vector<Param> params;
  for (int32_t v : k) params.push_back(par(LONG{v}));
  return params;
}

TEST(DialogsTest, TheDefaultsShowOnlyTheDisabledCentreAndOkWritesWhatIsTicked) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Morphkernel");
    EXPECT_TRUE(box(d, kCentre)->isChecked());
    EXPECT_FALSE(box(d, kCentre)->isEnabled());
    EXPECT_FALSE(box(d, kFirst)->isChecked());
    box(d, kRow0Col4)->click();
    press(d, 1);
  });
  auto r = tarnel().dialog("DlgTarnelFkt", grid({24}));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, grid({4, 24}));
}

// A workspace can hold any long in a cell. A box is ticked where its cell is active in the
// structuring element that dilation and erosion read (its low 8 bits are 1), so OK without a change
// keeps what they do: 256 (an unset cell) showed ticked and OK made it 1, an active cell.
TEST(DialogsTest, ABoxShowsWhetherItsCellIsActiveWhateverValueItHolds) {
  std::vector<Param> held = grid({24});
  const std::pair<int, LONG> cells[] = {{0, 256}, {1, 257}, {2, 2}, {3, -255}, {4, 255}};
  for (const auto& [i, v] : cells) held[static_cast<size_t>(i)] = par(v);
  whenOpen([](QDialog* d) {
    EXPECT_EQ((std::vector<bool>{box(d, 1002)->isChecked(), box(d, 1003)->isChecked(), box(d, 1005)->isChecked(),
                                 box(d, 1007)->isChecked(), box(d, 1052)->isChecked(), box(d, kCentre)->isChecked()}),
              (std::vector<bool>{false, true, false, true, false, true}));
    d->grab().save(screenshotPath("tarnel_morphkernel_held_values.png"));
    press(d, 1);
  });
  auto r = tarnel().dialog("DlgTarnelFkt", held);
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, grid({1, 3, 24}));
}

TEST(DialogsTest, AllOffKeepsTheCentreEvenWhenItWasClear) {
  whenOpen([](QDialog* d) {
    EXPECT_FALSE(box(d, kCentre)->isChecked());
    press(d, 1078);
    press(d, 1);
  });
  auto r = tarnel().dialog("DlgTarnelFkt", grid({0, 3, 48}));
  EXPECT_EQ(r.params, states(StructuringElementParams::allOff()));
  EXPECT_EQ(r.params, grid({24}));
}

TEST(DialogsTest, AllOnTicksEveryBox) {
  whenOpen([](QDialog* d) {
    press(d, 1077);
    press(d, 1);
  });
  auto r = tarnel().dialog("DlgTarnelFkt", grid({}));
  EXPECT_EQ(r.params, std::vector<Param>(49, par(LONG{1})));
}

TEST(DialogsTest, CancelWritesNothing) {
  whenOpen([](QDialog* d) {
    press(d, 1077);
    press(d, 2);
  });
  auto r = tarnel().dialog("DlgTarnelFkt", grid({7, 30}));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, grid({7, 30}));
}

TEST(DialogsTest, AMistypedOrMissingParameterFailsBeforeTheDialogOpens) {
  std::vector<Param> mistyped = grid({24});
  mistyped[10] = par(1.0);
  auto r = tarnel().dialog("DlgTarnelFkt", mistyped);
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).");
  EXPECT_EQ(r.params, mistyped);
  std::vector<Param> missing = grid({24});
  missing.resize(30);
  r = tarnel().dialog("DlgTarnelFkt", missing);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden.");
}

}  // namespace
}  // namespace tarnel::testing
