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

namespace feldrun {

// The parameter dialog "Extract Mult ": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DExtractMult : public plat::qt::ParamDialog {
 public:
  explicit DExtractMult(ExtractMultParams& p);

  // The click handlers of the four check boxes: each switches its window's fields on or off
  // with the box; all four run once when the dialog opens.
  void OnSelectX() { follow(kWindows[0]); }
  void OnSelectY() { follow(kWindows[1]); }
  void OnSelectMatrix() { follow(kWindows[2]); }
  void OnSelectPlanes() { follow(kWindows[3]); }

 private:
  static constexpr Window kWindows[] = {{kSelX, {kX, kWidth, kXCount, kXIncr}},
                                        {kSelY, {kY, kHeight, kYCount, kYIncr}},
                                        {kSelMatrix, {kStartMatrix, kEndMatrix, 0, 0}},
                                        {kSelPlanes, {kStartPlane, kEndPlane, 0, 0}}};
  void follow(const Window& w) {
    const bool on = static_cast<QAbstractButton*>(control(w.box))->isChecked();
    for (int id : w.fields)
      if (id != 0) control(id)->setEnabled(on);
  }
};

DExtractMult::DExtractMult(ExtractMultParams& p) : ParamDialog("Extract Mult ", 252, 238) {
  addCheckBox(kSelX, {10, 17, 47, 14}, "Select x");
  addEdit(kX, {57, 30, 55, 12});
  addEdit(kWidth, {176, 30, 55, 12});
  addEdit(kXCount, {57, 45, 55, 12});
  addEdit(kXIncr, {176, 45, 55, 12});
  addEdit(kY, {57, 73, 55, 12});
  addEdit(kHeight, {175, 73, 55, 12});
  addEdit(kYCount, {57, 88, 55, 12});
  addEdit(kYIncr, {175, 88, 55, 12});
  addGroupBox({3, 125, 246, 90}, "Common");
  addCheckBox(kSelMatrix, {9, 135, 85, 15}, "Select Matrix");
  addEdit(kStartMatrix, {57, 151, 55, 12});
  addEdit(kEndMatrix, {175, 151, 55, 12});
  addCheckBox(kSelPlanes, {10, 165, 62, 13}, "Select Planes");
  addEdit(kStartPlane, {57, 181, 55, 12});
  addEdit(kEndPlane, {176, 181, 55, 12});
  addOkCancel({141, 221, 50, 14}, {199, 221, 50, 14}, "Cancel");
  addLabel({15, 151, 38, 9}, "Start Matrix:", 1002);
  addLabel({135, 151, 36, 9}, "End Matrix:", 1005);
  addLabel({15, 181, 38, 9}, "Start Plane:", 1006);
  addLabel({136, 181, 36, 9}, "End Plane:", 1007);
  addLabel({15, 31, 38, 9}, "x:");
  addLabel({15, 75, 38, 9}, "y:", 1001);
  addLabel({136, 31, 36, 9}, "Width:", 1003);
  addLabel({135, 74, 36, 9}, "Height:", 1004);
  addLabel({15, 46, 38, 9}, "X Count*:", 1008);
  addLabel({15, 89, 36, 9}, "Y Count*:", 1009);
  addLabel({136, 46, 38, 9}, "X Incr*.:", 1010);
  addLabel({135, 89, 36, 9}, "Y Incr*.:", 1011);
  addGroupBox({3, 3, 246, 121}, "Coordinates");
  addCheckBox(kCreateNames, {10, 198, 90, 13}, "Create Picturenames");
  addLabel({57, 110, 77, 9}, "*) < 1 : Autovalue ", 1013);
  addCheckBox(kSelY, {10, 63, 47, 12}, "Select y");

  exchangeInt(kEndPlane, p.endpl);
  exchangeInt(kWidth, p.dx);
  exchangeInt(kHeight, p.dy);
  exchangeInt(kEndMatrix, p.endz);
  exchangeCheck(kSelPlanes, p.selpl);
  exchangeCheck(kSelX, p.selx);
  exchangeCheck(kSelY, p.sely);
  exchangeCheck(kSelMatrix, p.selz);
  exchangeInt(kStartPlane, p.startpl);
  exchangeInt(kX, p.x);
  exchangeInt(kY, p.y);
  exchangeInt(kStartMatrix, p.startz);
  exchangeInt(kXCount, p.XCount);
  exchangeInt(kXIncr, p.XIncr);
  exchangeInt(kYCount, p.YCount);
  exchangeInt(kYIncr, p.YIncr);
  exchangeCheck(kCreateNames, p.CreateName);
  addCheck([&params = p] { return params.Check(); });

  onClicked(kSelX, [this] { OnSelectX(); });
  onClicked(kSelY, [this] { OnSelectY(); });
  onClicked(kSelMatrix, [this] { OnSelectMatrix(); });
  onClicked(kSelPlanes, [this] { OnSelectPlanes(); });
  onInit([this] {
    OnSelectX();
    OnSelectY();
    OnSelectMatrix();
    OnSelectPlanes();
  });
}

}  // namespace feldrun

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

  feldrun::DExtractMult dlg(p);
  if (dlg.exec() == plat::IDOK) {
    if (unreadable)
      p.zkResetParams();
    else
      p.zkSetParams();
  }
  return 1;
}
