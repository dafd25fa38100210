// The parameter dialog of "Std Format": the two thresholds, in German or, for an English user
// interface, in English.
#include <QLocale>

#include "../std_format_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

struct Texts {
  const char* caption;
  const char* lower;
  const char* upper;
  const char* cancel;
};
constexpr Texts kGerman = {"Standard - Formatierung", "Untere Schwelle:", "Obere Schwelle:", "Abbrechen"};
constexpr Texts kEnglish = {"Standard - Formating", "Lower threshold:", "Upper threshold:", "Cancel"};

}  // namespace

// Loads the thresholds (repairing an unreadable parameter list, see StdFormatParams), shows them
// and stores them on OK. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgStdFormat) {
  plat::qt::DialogSession session;
  fundor::StdFormatParams params;
  params.zkGetParams();
  const Texts& t = QLocale().language() == QLocale::English ? kEnglish : kGerman;
  plat::qt::ParamDialog dlg(t.caption, 199, 83);
  dlg.addGroupBox({4, 1, 191, 57});
  dlg.addLabel({19, 18, 64, 10}, t.lower);
  dlg.addLabel({19, 33, 64, 10}, t.upper);
  dlg.addEdit(1014, {89, 18, 90, 12});
  dlg.addEdit(1015, {89, 33, 90, 12});
  dlg.addOkCancel({88, 65, 50, 14}, {145, 65, 50, 14}, t.cancel);
  dlg.exchangeDouble(1014, params.DownThreshold);
  dlg.exchangeDouble(1015, params.UpThreshold);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
