// The parameter dialog of "Morphkernel": the 7 x 7 grid "k1" .. "k49" as check boxes.
#include <QWidget>
#include <array>

#include "../structuring_element_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

// Check-box numbers by grid position, row by row; the centre box 1027 shows "k25".
constexpr std::array<int, tarnel::kGridCells> kBoxIds = {
    1002, 1003, 1005, 1007, 1052, 1006, 1021,  //
    1008, 1009, 1011, 1013, 1053, 1012, 1028,  //
    1015, 1016, 1018, 1020, 1054, 1019, 1029,  //
    1022, 1023, 1025, 1027, 1055, 1026, 1036,  //
    1030, 1031, 1033, 1035, 1056, 1034, 1050,  //
    1037, 1038, 1040, 1042, 1057, 1041, 1051,  //
    1044, 1045, 1047, 1049, 1058, 1048, 1059};

constexpr int kAllOn = 1077;
constexpr int kAllOff = 1078;

}  // namespace

namespace tarnel {

// The parameter dialog "Morphkernel": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DMorphkernel : public plat::qt::ParamDialog {
 public:
  explicit DMorphkernel(StructuringElementParams& params);
};

DMorphkernel::DMorphkernel(StructuringElementParams& params) : ParamDialog("Morphkernel", 152, 133) {
  for (int i = 0; i < tarnel::kGridCells; ++i)
    addCheckBox(kBoxIds[static_cast<size_t>(i)], {15 + 19 * (i % 7), 9 + 12 * (i / 7), 8, 8}, "");
  control(kBoxIds[tarnel::kGridCentre])->setEnabled(false);
  addOkCancel({65, 115, 39, 14}, {110, 115, 39, 14});
  addGroupBox({3, 3, 146, 110});
  addButton(kAllOn, {31, 93, 33, 12}, "Alle a&n");
  addButton(kAllOff, {88, 93, 33, 12}, "Alle au&s");
  onClicked(kAllOn, [this, &k = params.k] {
    k = tarnel::StructuringElementParams::allOn();
    refresh();
  });
  onClicked(kAllOff, [this, &k = params.k] {
    k = tarnel::StructuringElementParams::allOff();
    refresh();
  });
  for (int i = 0; i < tarnel::kGridCells; ++i)
    exchangeCheck(kBoxIds[static_cast<size_t>(i)], params.k[static_cast<size_t>(i)]);
}

}  // namespace tarnel

// Loads the 49 cells (a missing or mistyped one fails the call before the dialog opens), shows
// them, ticked where the cell is active, and stores them on OK as 1 and 0. The centre box cannot
// be changed by hand; "Alle a&n" ticks every box, "Alle au&s" clears every box but the centre.
// Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgTarnelFkt) {
  plat::qt::DialogSession session;
  tarnel::StructuringElementParams params;
  params.zkGetParams();
  params.showAsTicks();
  tarnel::DMorphkernel dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
