// The parameter dialog of "Extrakt Mult": the column, row, matrix and plane windows, each switched
// on by its check box, the tile counts and increments, and the tile names.
#include <QAbstractButton>
#include <QWidget>

#include "../tiling_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkEx.h"
#include "zkProcExports.h"

namespace {

// Control numbers.
enum : int {
  kSelX = 1023, kX = 1027, kWidth = 1031, kXCount = 1035, kXIncr = 1038,
  kSelY = 1024, kY = 1028, kHeight = 1032, kYCount = 1036, kYIncr = 1039,
  kSelMatrix = 1022, kStartMatrix = 1026, kEndMatrix = 1030,
  kSelPlanes = 1025, kStartPlane = 1029, kEndPlane = 1033,
  kCreateNames = 1034,
};

// A check box and the edit fields it switches (0 where there are fewer than four).
struct Window {
  int box;
  int fields[4];
};

}  // namespace

// Loads the 17 parameters; when they cannot be read the dialog shows the defaults, and OK then
// makes the parameter list anew (17 long parameters) before writing, while Cancel leaves it as
// it was. On OK the switched-on windows are checked (the first failing check shows its note and
// keeps the dialog open) and all 17 parameters are written. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgExtractMult) {
  plat::qt::DialogSession session;
  feldrun::ExtractMultParams p;
  bool unreadable = false;
  try {
    p.zkGetParams();
  } catch (zkEx* e) {
    delete e;
    p.zkSetDefaults();
    unreadable = true;
  }

  plat::qt::ParamDialog dlg("Extract Mult ", 252, 238);
  dlg.addCheckBox(kSelX, {10, 17, 47, 14}, "Select x");
  dlg.addEdit(kX, {57, 30, 55, 12});
  dlg.addEdit(kWidth, {176, 30, 55, 12});
  dlg.addEdit(kXCount, {57, 45, 55, 12});
  dlg.addEdit(kXIncr, {176, 45, 55, 12});
  dlg.addEdit(kY, {57, 73, 55, 12});
  dlg.addEdit(kHeight, {175, 73, 55, 12});
  dlg.addEdit(kYCount, {57, 88, 55, 12});
  dlg.addEdit(kYIncr, {175, 88, 55, 12});
  dlg.addGroupBox({3, 125, 246, 90}, "Common");
  dlg.addCheckBox(kSelMatrix, {9, 135, 85, 15}, "Select Matrix");
  dlg.addEdit(kStartMatrix, {57, 151, 55, 12});
  dlg.addEdit(kEndMatrix, {175, 151, 55, 12});
  dlg.addCheckBox(kSelPlanes, {10, 165, 62, 13}, "Select Planes");
  dlg.addEdit(kStartPlane, {57, 181, 55, 12});
  dlg.addEdit(kEndPlane, {176, 181, 55, 12});
  dlg.addOkCancel({141, 221, 50, 14}, {199, 221, 50, 14}, "Cancel");
  dlg.addLabel({15, 151, 38, 9}, "Start Matrix:", 1002);
  dlg.addLabel({135, 151, 36, 9}, "End Matrix:", 1005);
  dlg.addLabel({15, 181, 38, 9}, "Start Plane:", 1006);
  dlg.addLabel({136, 181, 36, 9}, "End Plane:", 1007);
  dlg.addLabel({15, 31, 38, 9}, "x:");
  dlg.addLabel({15, 75, 38, 9}, "y:", 1001);
  dlg.addLabel({136, 31, 36, 9}, "Width:", 1003);
  dlg.addLabel({135, 74, 36, 9}, "Height:", 1004);
  dlg.addLabel({15, 46, 38, 9}, "X Count*:", 1008);
  dlg.addLabel({15, 89, 36, 9}, "Y Count*:", 1009);
  dlg.addLabel({136, 46, 38, 9}, "X Incr*.:", 1010);
  dlg.addLabel({135, 89, 36, 9}, "Y Incr*.:", 1011);
  dlg.addGroupBox({3, 3, 246, 121}, "Coordinates");
  dlg.addCheckBox(kCreateNames, {10, 198, 90, 13}, "Create Picturenames");
  dlg.addLabel({57, 110, 77, 9}, "*) < 1 : Autovalue ", 1013);
  dlg.addCheckBox(kSelY, {10, 63, 47, 12}, "Select y");

  dlg.exchangeInt(kEndPlane, p.endpl);
  dlg.exchangeInt(kWidth, p.dx);
  dlg.exchangeInt(kHeight, p.dy);
  dlg.exchangeInt(kEndMatrix, p.endz);
  dlg.exchangeCheck(kSelPlanes, p.selpl);
  dlg.exchangeCheck(kSelX, p.selx);
  dlg.exchangeCheck(kSelY, p.sely);
  dlg.exchangeCheck(kSelMatrix, p.selz);
  dlg.exchangeInt(kStartPlane, p.startpl);
  dlg.exchangeInt(kX, p.x);
  dlg.exchangeInt(kY, p.y);
  dlg.exchangeInt(kStartMatrix, p.startz);
  dlg.exchangeInt(kXCount, p.XCount);
  dlg.exchangeInt(kXIncr, p.XIncr);
  dlg.exchangeInt(kYCount, p.YCount);
  dlg.exchangeInt(kYIncr, p.YIncr);
  dlg.exchangeCheck(kCreateNames, p.CreateName);
  dlg.addCheck([&p] { return p.Check(); });

  // Each window's fields follow its check box.
  static constexpr Window kWindows[] = {{kSelX, {kX, kWidth, kXCount, kXIncr}},
                                        {kSelY, {kY, kHeight, kYCount, kYIncr}},
                                        {kSelMatrix, {kStartMatrix, kEndMatrix, 0, 0}},
                                        {kSelPlanes, {kStartPlane, kEndPlane, 0, 0}}};
  auto follow = [&dlg](const Window& w) {
    const bool on = static_cast<QAbstractButton*>(dlg.control(w.box))->isChecked();
    for (int id : w.fields)
      if (id != 0) dlg.control(id)->setEnabled(on);
  };
  for (const Window& w : kWindows) dlg.onClicked(w.box, [&follow, &w] { follow(w); });
  dlg.onInit([&] {
    for (const Window& w : kWindows) follow(w);
  });

  if (dlg.exec() == plat::IDOK) {
    if (unreadable)
      p.zkResetParams();
    else
      p.zkSetParams();
  }
  return 1;
}
