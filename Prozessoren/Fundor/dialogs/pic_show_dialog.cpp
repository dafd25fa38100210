// The parameter dialog of "Anzeige (Bild)": the matrix shown and, when a single plane is
// selected, the plane.
#include <QCheckBox>
#include <QLineEdit>

#include "../pic_show_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads the parameters (repairing them, see PPicShowParams), shows them and stores all four on
// OK. The plane field is enabled only while the check box is ticked; its value is stored either
// way. Returns 1 after OK and after Cancel.
ZK_EXPORT(zkDlgPPicShow) {
  plat::qt::DialogSession session;
  fundor::PPicShowParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Anzeige (Bild)", 185, 95);
  dlg.addOkCancel({72, 76, 50, 14}, {131, 76, 50, 14});
  dlg.addGroupBox({4, 0, 177, 70});
  dlg.addLabel({20, 20, 43, 10}, "Bildnummer:");
  dlg.addEdit(1014, {97, 20, 68, 12});
  QLineEdit* plane = dlg.addEdit(1015, {97, 46, 68, 12});
  QCheckBox* select = dlg.addCheckBox(1038, {20, 46, 72, 9}, "Planeselektion:");
  auto onSelPlane = [plane, select] { plane->setEnabled(select->isChecked()); };
  dlg.onInit(onSelPlane);
  dlg.onClicked(1038, onSelPlane);
  dlg.exchangeInt(1014, params.PicNr);
  dlg.exchangeInt(1015, params.Plane);
  dlg.exchangeCheck(1038, params.SelPlane);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
