// The parameter dialog of "Multi Level Segmentation": ten ranges, each with a check box that
// selects it, its output value ("Unterer Wert") and its threshold ("Schwellwert"), and the value
// above the last threshold ("Oberer Wert").
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "../segmentation_levels_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

struct RangeControls {
  int check, down, to;
};

constexpr RangeControls kRanges[zodir::kLevelRanges] = {
    {1018, 1039, 1003}, {1019, 1042, 1004}, {1020, 1043, 1005}, {1021, 1044, 1006}, {1022, 1045, 1008},
    {1023, 1046, 1009}, {1024, 1047, 1015}, {1025, 1048, 1016}, {1026, 1049, 1017}, {1027, 1050, 1028}};

}  // namespace

namespace zodir {

// The parameter dialog "Multi Level Segmentation": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class CBinaerDlg : public plat::qt::ParamDialog {
 public:
  explicit CBinaerDlg(BinaerParams& params);
};

CBinaerDlg::CBinaerDlg(BinaerParams& params) : ParamDialog("Multi Level Segmentation", 171, 247) {
  for (int k = 0; k < kLevelRanges; ++k)
    addCheckBox(kRanges[k].check, {13, 21 + 17 * k, k == 9 ? 50 : 44, 10},
                    k == 9 ? "Bereich 1&0" : "Bereich &" + std::to_string(k + 1));
  for (int k = 0; k < kLevelRanges; ++k) addEdit(kRanges[k].down, {67, 21 + 17 * k, 40, 12});
  for (int k = 0; k < kLevelRanges; ++k) addEdit(kRanges[k].to, {118, 21 + 17 * k, 39, 12});
  addEdit(1029, {118, 206, 39, 12});
  addOkCancel({78, 229, 40, 14}, {126, 229, 40, 14});
  QPushButton* unused = addButton(1051, {13, 193, 50, 22}, "&Unterer Wert = Schwellwert");
  unused->hide();
  unused->setEnabled(false);
  addGroupBox({5, 0, 161, 224});
  addLabel({13, 8, 26, 8}, "Bereich:");
  addLabel({118, 8, 42, 8}, "Schwellwert:");
  addLabel({118, 193, 41, 8}, "Oberer Wert:");
  addLabel({67, 8, 43, 8}, "Unterer Wert:");

  exchangeInt(1003, params.to[0]);
  for (int k = 0; k < kLevelRanges; ++k) exchangeCheck(kRanges[k].check, params.on[k]);
  for (int k = 0; k < kLevelRanges; ++k) exchangeInt(kRanges[k].down, params.down[k]);
  for (int k = 1; k < kLevelRanges; ++k) exchangeInt(kRanges[k].to, params.to[k]);
  exchangeInt(1029, params.max);

  for (const RangeControls& r : kRanges) {
    auto follow = [this, r] {
      const bool on = static_cast<QCheckBox*>(control(r.check))->isChecked();
      control(r.down)->setEnabled(on);
      control(r.to)->setEnabled(on);
    };
    onInit(follow);
    onClicked(r.check, follow);
  }
}

}  // namespace zodir

// Reads the 31 parameters (type code 2 each, else the kernel's refusal before the dialog opens),
// shows them and stores all 31 on OK; Cancel stores nothing. A range's box is ticked exactly where
// a run selects the range, when the low 16 bits of its switch are not 0, and OK stores 1 ticked,
// 0 clear. The two fields of a range are
// enabled exactly while its box is ticked; disabled fields keep their values, which OK stores
// as well. Any whole number is accepted: the processor checks the selection and the order of
// the thresholds when it runs. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgbinaerFkt) {
  plat::qt::DialogSession session;
  zodir::BinaerParams params;
  params.zkGetDialogParams();
  zodir::CBinaerDlg dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
