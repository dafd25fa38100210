// The parameter dialog of "Extrakt": the source of the coordinates, and the column, row, object
// and plane ranges, each switched on by its check box.
#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <initializer_list>

#include "../region_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

// Control numbers.
enum : int {
  kManual = 1034,
  kFromPin = 1035,
  kSelX = 1019,
  kX = 1037,
  kDx = 1012,
  kSelY = 1020,
  kY = 1036,
  kDy = 1013,
  kSelObj = 1015,
  kStartObj = 1011,
  kEndObj = 1014,
  kSelPlanes = 1021,
  kStartPlane = 1016,
  kEndPlane = 1017,
};

void enable(const plat::qt::ParamDialog& dlg, std::initializer_list<int> ids, bool on) {
  for (int id : ids) dlg.control(id)->setEnabled(on);
}

bool ticked(const plat::qt::ParamDialog& dlg, int id) {
  return static_cast<QAbstractButton*>(dlg.control(id))->isChecked();
}

}  // namespace

// Loads the 13 parameters (a missing or unreadable one fails the call before the dialog opens),
// shows them (a switch ticked wherever a run takes it as on, every value but 0, so that OK
// without a change keeps what a run does) and, on OK, checks the switched-on ranges (the first failing check shows its note
// and keeps the dialog open) and writes all 13. A field the user cannot edit when OK is pressed
// (disabled by its switch or by "Vom Pin laden") is neither read nor checked: its parameter keeps
// the value it had. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgExtractAllg) {
  plat::qt::DialogSession session;
  feldrun::DExtractAllg p;
  p.GetParams();

  plat::qt::ParamDialog dlg("Extrakt", 266, 209);
  dlg.addRadio(kManual, {17, 10, 72, 12}, "Manuell", true);
  dlg.addRadio(kFromPin, {136, 11, 89, 12}, "Vom Pin laden", false);
  dlg.addCheckBox(kSelX, {17, 28, 52, 17}, "Selekt x");
  dlg.addEdit(kX, {69, 46, 55, 12});
  dlg.addEdit(kDx, {180, 46, 55, 12});
  dlg.addCheckBox(kSelY, {17, 62, 52, 16}, "Selekt y");
  dlg.addEdit(kY, {69, 79, 55, 12});
  dlg.addEdit(kDy, {180, 79, 55, 12});
  dlg.addCheckBox(kSelObj, {17, 110, 74, 16}, "Selekt Objekt");
  dlg.addEdit(kStartObj, {69, 127, 55, 12});
  dlg.addEdit(kEndObj, {180, 127, 55, 12});
  dlg.addCheckBox(kSelPlanes, {17, 146, 71, 17}, "Selekt Planes");
  dlg.addEdit(kStartPlane, {71, 163, 55, 12});
  dlg.addEdit(kEndPlane, {180, 163, 55, 12});
  dlg.addOkCancel({151, 192, 51, 14}, {212, 192, 51, 14});
  dlg.addGroupBox({3, 100, 260, 84}, "Allgemein");
  dlg.addLabel({17, 128, 40, 9}, "Start Objekt:", 1002);
  dlg.addLabel({136, 128, 41, 9}, "Ende Objekt:", 1005);
  dlg.addLabel({17, 164, 38, 9}, "Start Plane:", 1006);
  dlg.addLabel({136, 164, 44, 9}, "Ende Plane:", 1007);
  dlg.addGroupBox({3, 1, 260, 98}, "Koordinaten");
  dlg.addLabel({17, 47, 38, 9}, "x:");
  dlg.addLabel({17, 80, 38, 9}, "y:", 1001);
  dlg.addLabel({136, 47, 36, 9}, "Breite:", 1003);
  dlg.addLabel({136, 80, 36, 9}, "Höhe:", 1004);
  dlg.addLabel({9, 25, 245, 1}, "")->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  dlg.exchangeInt(kDx, p.dx);
  dlg.exchangeInt(kDy, p.dy);
  dlg.exchangeInt(kEndObj, p.endObj);
  dlg.exchangeCheck(kSelX, p.selx);
  dlg.exchangeCheck(kSelY, p.sely);
  dlg.exchangeCheck(kSelObj, p.selObj);
  dlg.exchangeInt(kX, p.x);
  dlg.exchangeInt(kY, p.y);
  dlg.exchangeInt(kStartObj, p.startObj);
  dlg.exchangeCheck(kSelPlanes, p.SelPlanes);
  dlg.exchangeInt(kEndPlane, p.EndPlane);
  dlg.exchangeInt(kStartPlane, p.StartPlane);
  dlg.exchangeRadio(kManual, p.manual);
  // A number field its switch or "Vom Pin laden" closes is not read.
  for (int id : {kX, kDx, kY, kDy, kStartObj, kEndObj, kStartPlane, kEndPlane}) dlg.passOverWhenDisabled(id);
  dlg.addCheck([&] {
    // The ranges whose fields cannot be edited are not checked.
    feldrun::DExtractAllg checked = p;
    if (!dlg.control(kX)->isEnabled()) checked.selx = 0;
    if (!dlg.control(kY)->isEnabled()) checked.sely = 0;
    if (!dlg.control(kStartObj)->isEnabled()) checked.selObj = 0;
    if (!dlg.control(kStartPlane)->isEnabled()) checked.SelPlanes = 0;
    return checked.Check();
  });

  // Each range's fields follow its check box.
  struct Range {
    int box, start, end;
  };
  static constexpr Range kRanges[] = {
      {kSelX, kX, kDx}, {kSelY, kY, kDy}, {kSelObj, kStartObj, kEndObj}, {kSelPlanes, kStartPlane, kEndPlane}};
  auto follow = [&dlg](const Range& r) { enable(dlg, {r.start, r.end}, ticked(dlg, r.box)); };
  for (const Range& r : kRanges) dlg.onClicked(r.box, [&follow, &r] { follow(r); });
  // "Manuell" opens the column and row switches (and their fields where ticked); "Vom Pin laden"
  // closes them. The object and plane controls stay as they are.
  auto manual = [&dlg] {
    enable(dlg, {kSelX}, true);
    if (ticked(dlg, kSelX)) enable(dlg, {kX, kDx}, true);
    enable(dlg, {kSelY}, true);
    if (ticked(dlg, kSelY)) enable(dlg, {kY, kDy}, true);
  };
  auto fromPin = [&dlg] { enable(dlg, {kSelX, kX, kDx, kSelY, kY, kDy}, false); };
  dlg.onClicked(kManual, manual);
  dlg.onClicked(kFromPin, fromPin);
  dlg.onInit([&] {
    for (const Range& r : kRanges) follow(r);
    if (p.manual != 0)
      fromPin();
    else
      manual();
  });

  if (dlg.exec() == plat::IDOK) p.SetParams();
  return 1;
}
