// The parameter dialog of "Std Format": the two thresholds, in German or, for an English user
// interface, in English.
#include <QLocale>

#include "../std_format_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace fundor {

namespace {

struct Texts {
  const char* caption;
  const char* lower;
  const char* upper;
  const char* cancel;
};
constexpr Texts kGerman = {"Standard - Formatierung", "Untere Schwelle:", "Obere Schwelle:", "Abbrechen"};
constexpr Texts kEnglish = {"Standard - Formating", "Lower threshold:", "Upper threshold:", "Cancel"};

const Texts& userTexts() { return QLocale().language() == QLocale::English ? kEnglish : kGerman; }

}  // namespace

// The dialog of "Std Format" (199 x 83 dialog units): DownThreshold in edit 1014, UpThreshold in
// edit 1015, both doubles. Tab order OK, Abbrechen, 1014, 1015. The thresholds and their load and
// store are those of StdFormatParams, which the compute export uses without a window.
class CDlgStdFormat : public plat::qt::ParamDialog, public StdFormatParams {
 public:
  CDlgStdFormat() : ParamDialog(userTexts().caption, 199, 83) {
    const Texts& t = userTexts();
    addOkCancel({88, 65, 50, 14}, {145, 65, 50, 14}, t.cancel);
    addGroupBox({4, 1, 191, 57});
    addLabel({19, 18, 64, 10}, t.lower);
    addLabel({19, 33, 64, 10}, t.upper);
    addEdit(1014, {89, 18, 90, 12});
    addEdit(1015, {89, 33, 90, 12});
    exchangeDouble(1014, DownThreshold);
    exchangeDouble(1015, UpThreshold);
  }
};

}  // namespace fundor

// Loads the thresholds (repairing an unreadable parameter list, see StdFormatParams), shows them
// and stores them on OK. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgStdFormat) {
  plat::qt::DialogSession session;
  fundor::CDlgStdFormat dlg;
  dlg.zkGetParams();
  if (dlg.exec() == plat::IDOK) dlg.zkSetParams();
  return 1;
}
