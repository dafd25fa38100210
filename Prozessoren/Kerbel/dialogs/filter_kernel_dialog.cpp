// The parameter dialog of "Filterkernel": the 121 weights as an 11 x 11 grid of edit fields laid
// out like the kernel, and a button that sets them all to 0.
#include <QDialog>
#include <QLineEdit>

#include "../filter_kernel_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

constexpr int kAllZeroId = 1002;
constexpr int kRowY[kerbel::kGridSide] = {24, 42, 60, 78, 96, 114, 132, 150, 168, 187, 207};

// The field of grid row r, column c: 1001 top left, 1011 + 11r + c for every other field.
int fieldId(int r, int c) { return r == 0 && c == 0 ? 1001 : 1011 + kerbel::kGridSide * r + c; }

plat::qt::DlgRect fieldRect(int r, int c) {
  if (r == kerbel::kGridSide / 2 && c == kerbel::kGridSide / 2) return {133, 112, 25, 15};  // the middle, framed twice
  return {15 + 24 * c, kRowY[r], 21, 12};
}

}  // namespace

namespace kerbel {

// The parameter dialog "Filterkernel": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DFilterkernel : public plat::qt::ParamDialog {
 public:
  explicit DFilterkernel(FilterKernelParams& params);

  // The click of "&Alle 0": every weight becomes 0 and the fields show them; what was typed
  // before is dropped.
  void OnAlle0();

 private:
  FilterKernelParams& params_;
};

DFilterkernel::DFilterkernel(FilterKernelParams& params) : ParamDialog("Filterkernel", 294, 262), params_(params) {
  addOkCancel({183, 245, 50, 14}, {240, 245, 50, 14});
  addGroupBox({3, 0, 288, 241});
  for (int r = 0; r < kerbel::kGridSide; ++r)
    for (int c = 0; c < kerbel::kGridSide; ++c) {
      QLineEdit* field = addEdit(fieldId(r, c), fieldRect(r, c));
      if (r == kerbel::kGridSide / 2 && c == kerbel::kGridSide / 2)
        field->setStyleSheet(QStringLiteral("QLineEdit { border: 3px double gray; }"));
      exchangeDouble(fieldId(r, c), params.k[static_cast<size_t>(r * kerbel::kGridSide + c)]);
    }
  addButton(kAllZeroId, {130, 224, 35, 12}, "&Alle 0");
  onClicked(kAllZeroId, [this] { OnAlle0(); });
}

void DFilterkernel::OnAlle0() {
  params_.k.fill(0.0);
  refresh();
}

}  // namespace kerbel

// Loads the 121 weights with the typed double getter (a parameter of another type or a missing
// one fails the call before the dialog opens, and nothing is written), shows them and stores all
// 121 on OK; after "Abbrechen", Escape or the close box nothing is written. Every field must hold
// a number for OK to close. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgFilterFkt) {
  plat::qt::DialogSession session;
  kerbel::FilterKernelParams params;
  params.zkGetParams();
  kerbel::DFilterkernel dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
