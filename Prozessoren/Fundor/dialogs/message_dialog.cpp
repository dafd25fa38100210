// The parameter dialog of "Send Msg": the first message parameter (taken from the input at run
// time, shown as 0 and disabled) and the second, "lParam".
#include <QLineEdit>

#include "../message_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace fundor {

// The dialog of "Send Msg" (199 x 83 dialog units): edit 1041 shows the display-only first
// parameter, always 0 and disabled; edit 1042 holds lParam, whose load and store are those of
// MessageParams.
class CDlgMessage : public plat::qt::ParamDialog, public MessageParams {
 public:
  CDlgMessage() : ParamDialog("Send-Message", 199, 83) {
    addOkCancel({88, 65, 50, 14}, {145, 65, 50, 14});
    addGroupBox({4, 1, 191, 57});
    addLabel({19, 18, 64, 10}, "1. Parameter:");
    addLabel({19, 33, 64, 10}, "2. Parameter:");
    addEdit(1041, {89, 18, 90, 12})->setEnabled(false);
    addEdit(1042, {89, 33, 90, 12});
    exchangeInt(1041, firstParameter_);
    exchangeInt(1042, lParam);
  }

 private:
  int32_t firstParameter_ = 0;  // shown only, never loaded or stored
};

}  // namespace fundor

// Loads lParam (a missing or mistyped parameter fails the call before the dialog opens), shows
// it and stores it on OK. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgMessage) {
  plat::qt::DialogSession session;
  fundor::CDlgMessage dlg;
  dlg.zkGetParams();
  if (dlg.exec() == plat::IDOK) dlg.zkSetParams();
  return 1;
}
