// The parameter dialog of "Send Msg": the first message parameter (taken from the input at run
// time, shown as 0 and disabled) and the second, "lParam".
#include <QLineEdit>

#include "../message_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// Loads lParam (a missing or mistyped parameter fails the call before the dialog opens), shows
// it and stores it on OK. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgMessage) {
  plat::qt::DialogSession session;
  fundor::MessageParams params;
  params.zkGetParams();
  int32_t firstParameter = 0;  // shown only
  plat::qt::ParamDialog dlg("Send-Message", 199, 83);
  dlg.addOkCancel({88, 65, 50, 14}, {145, 65, 50, 14});
  dlg.addGroupBox({4, 1, 191, 57});
  dlg.addLabel({19, 18, 64, 10}, "1. Parameter:");
  dlg.addLabel({19, 33, 64, 10}, "2. Parameter:");
  dlg.addEdit(1041, {89, 18, 90, 12})->setEnabled(false);
  dlg.addEdit(1042, {89, 33, 90, 12});
  dlg.exchangeInt(1041, firstParameter);
  dlg.exchangeInt(1042, params.lParam);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
