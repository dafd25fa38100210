// The parameter dialog of "Extrakt Feat" and "Extrakt Obj": the selection text and the inversion
// switch, worded for features or for objects in the kernel's language.
#include <QLabel>

#include "../selection.hpp"
#include "../strings.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

using feldrun::localText;

// Loads the two parameters (unreadable ones show as the empty text and a clear box; the box is
// ticked for every "fInvert" but 0, as a run inverts for it), shows them
// and on OK refuses a text that is not empty and does not parse, with the note 1081 (objects) or
// 1091 (features); otherwise writes both parameters (creating the parameter list when the box has
// none). Returns 1 after OK and after Cancel.
int showSelectionDialog(int32_t features) {
  plat::qt::DialogSession session;
  feldrun::DExtractSelect sel;
  sel.m_bFeatures = features;
  sel.GetParams();

  const bool f = sel.m_bFeatures == 1;
  plat::qt::ParamDialog dlg(localText(f ? feldrun::kTextFeatureCaption : feldrun::kTextObjectCaption), 206, 102);
  dlg.addCheckBox(1039, {19, 11, 110, 13}, localText(feldrun::kTextInvert));
  dlg.addEdit(1038, {64, 29, 123, 12});
  dlg.addOkCancel({95, 84, 50, 14}, {152, 84, 50, 14}, localText(feldrun::kTextCancel));
  dlg.addGroupBox({4, 0, 198, 78});
  dlg.addLabel({20, 46, 167, 29}, localText(f ? feldrun::kTextFeatureHelp : feldrun::kTextObjectHelp), 1040)
      ->setWordWrap(true);
  dlg.addLabel({19, 29, 40, 9}, localText(f ? feldrun::kTextFeatureLabel : feldrun::kTextObjectLabel), 1041);
  dlg.exchangeText(1038, sel.m_strSelect);
  dlg.exchangeCheck(1039, sel.m_bInvert);
  dlg.addCheck([&sel, f]() -> std::string {
    feldrun::DExtractSelect probe;
    probe.m_strSelect = sel.m_strSelect;
    if (probe.m_strSelect.empty() || probe.ParseSelection() != 0) return "";
    const feldrun::TextId note = f ? feldrun::kTextFeatureNote : feldrun::kTextObjectNote;
    // A language without texts still gets a note that can be read.
    const std::string text = localText(note);
    return text.empty() ? feldrun::text(note) : text;
  });
  if (dlg.exec() == plat::IDOK) sel.SetParams();
  return 1;
}

}  // namespace

ZK_EXPORT(DlgExtractFeat) { return showSelectionDialog(1); }

ZK_EXPORT(DlgExtractObj) { return showSelectionDialog(0); }
