#pragma once
// The tables of the dialog tests that show how a dialog shows a stored switch: each row opens
// the dialog once with one parameter changed, checks the buttons that show it and presses OK.
#include <QAbstractButton>
#include <QDialog>
#include <functional>
#include <span>
#include <vector>

#include "platform/qt/testing/dialog_driver.h"
#include "zodir_testing.h"

namespace zodir::testing {

// The value held at one index, the buttons that show it, the one of them shown checked (0 none)
// and what OK stores there.
struct SwitchRow {
  int index;
  LONG held;
  std::vector<int> buttons;
  int checked;
  LONG stored;
};

// Opens `dialog` once per row on `defaults` holding the row's value, expects exactly the row's
// button checked (and what `alsoShown` checks), presses OK and expects `defaults` stored with the
// row's stored value.
inline void expectSwitchRows(const char* dialog, const std::vector<Param>& defaults, std::span<const SwitchRow> rows,
                             const std::function<void(QDialog*, const SwitchRow&)>& alsoShown = {}) {
  for (const SwitchRow& row : rows) {
    SCOPED_TRACE(::testing::Message() << "index " << row.index << " held " << row.held);
    std::vector<Param> held = defaults, stored = defaults;
    held[static_cast<size_t>(row.index)] = par(row.held);
    stored[static_cast<size_t>(row.index)] = par(row.stored);
    plat::qt::testing::whenOpen([&](QDialog* d) {
      for (int id : row.buttons)
        EXPECT_EQ(plat::qt::testing::control<QAbstractButton>(d, id)->isChecked(), id == row.checked) << id;
      if (alsoShown) alsoShown(d, row);
      plat::qt::testing::press(d, 1);
    });
    const auto r = zodirLib().dialog(dialog, held);
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.params, stored);
  }
}

}  // namespace zodir::testing
