// The parameter dialog of "Anzeige (Bild)": the matrix shown and, when a single plane is
// selected, the plane.
#include <QCheckBox>
#include <QLineEdit>

#include "../pic_show_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace fundor {

// The dialog of "Anzeige (Bild)" (185 x 95 dialog units): PicNr in edit 1014, SelPlane in check
// box 1038, Plane in edit 1015 (longs), kept in its PPicShowParams block, which also loads and
// stores them. The plane field is enabled only while the check box is ticked; its value is stored
// either way.
class CDlgPPicShow : public plat::qt::ParamDialog {
 public:
  CDlgPPicShow() : ParamDialog("Anzeige (Bild)", 185, 95) {
    addOkCancel({72, 76, 50, 14}, {131, 76, 50, 14});
    addGroupBox({4, 0, 177, 70});
    addLabel({20, 20, 43, 10}, "Bildnummer:");
    addEdit(1014, {97, 20, 68, 12});
    m_plane = addEdit(1015, {97, 46, 68, 12});
    m_selPlane = addCheckBox(1038, {20, 46, 72, 9}, "Planeselektion:");
    onInit([this] { OnInitDialog(); });
    onClicked(1038, [this] { OnSelPlane(); });
    exchangeInt(1014, m_params.PicNr);
    exchangeInt(1015, m_params.Plane);
    exchangeCheck(1038, m_params.SelPlane);
  }

  // Once the controls show the parameters: the plane field's enabling, as OnSelPlane.
  void OnInitDialog() { OnSelPlane(); }
  // A click on the check box: enables the plane field when it is ticked, disables it otherwise.
  void OnSelPlane() { m_plane->setEnabled(m_selPlane->isChecked()); }

  PPicShowParams m_params;

 private:
  QLineEdit* m_plane;
  QCheckBox* m_selPlane;
};

}  // namespace fundor

// Loads the parameters (repairing them, see PPicShowParams), shows them and stores all four on
// OK. Returns 1 after OK and after Cancel.
ZK_EXPORT(zkDlgPPicShow) {
  plat::qt::DialogSession session;
  fundor::CDlgPPicShow dlg;
  dlg.m_params.zkGetParams();
  if (dlg.exec() == plat::IDOK) dlg.m_params.zkSetParams();
  return 1;
}
