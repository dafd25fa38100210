// The parameter dialog of "Cooc": the window grid, the distance, the resolution and the output.
#include "../cooc_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

struct EditRow {
  int id;
  const char* label;
};

}  // namespace

namespace optavel {

// The parameter dialog "Co-Occurrence Matrix": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DCooc : public plat::qt::ParamDialog {
 public:
  explicit DCooc(CoocParams& params);
};

DCooc::DCooc(CoocParams& params) : ParamDialog("Co-Occurrence Matrix", 309, 224) {
  addGroupBox({4, 4, 301, 190});
  addLabel({14, 14, 100, 8}, "Window Parameters:");
  const EditRow left[] = {{1012, "Window X-Position:"}, {1013, "Window Width:"}, {1014, "Window X-Increment:"},
                          {1015, "Window X-Count:"}};
  const EditRow right[] = {{1016, "Window Y-Position:"}, {1017, "Window Height:"}, {1018, "Window Y-Increment:"},
                           {1019, "Window Y-Count:"}};
  for (int k = 0; k < 4; ++k) {
    const int top = 30 + 18 * k;
    addLabel({14, top + 2, 80, 8}, left[k].label);
    addEdit(left[k].id, {96, top, 50, 12});
    addLabel({162, top + 2, 78, 8}, right[k].label);
    addEdit(right[k].id, {242, top, 50, 12});
  }
  addLabel({14, 110, 128, 8}, "Window Distance:");
  addEdit(1022, {146, 108, 50, 12});
  addLabel({14, 128, 128, 8}, "Co-Occurrence Matrix-Resolution:");
  addEdit(1020, {146, 126, 50, 12});
  addLabel({14, 152, 40, 8}, "Output:");
  addRadio(1021, {60, 152, 110, 10}, "Haralicks Moments", true);
  addRadio(1011, {60, 166, 110, 10}, "Co-Occurrence Matrix", false);
  addOkCancel({196, 202, 50, 14}, {254, 202, 50, 14}, "Cancel");
  exchangeInt(1020, params.depth);
  exchangeInt(1022, params.dist);
  exchangeRadio(1021, params.outtype);
  exchangeInt(1017, params.winheight);
  exchangeInt(1012, params.winposx);
  exchangeInt(1016, params.winposy);
  exchangeInt(1013, params.winwidth);
  exchangeInt(1015, params.xcount);
  exchangeInt(1014, params.xincr);
  exchangeInt(1019, params.ycount);
  exchangeInt(1018, params.yincr);
}

}  // namespace optavel

// Loads the eleven parameters from their VARIANTs' value words (a missing one fails the call
// before the dialog opens), shows them and stores them all on OK as VT_I4, in index order; the
// output form is the selected button's index (-1 for none). No value is range-checked here.
// Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgCooc) {
  plat::qt::DialogSession session;
  optavel::CoocParams params;
  params.zkGetParams();
  optavel::DCooc dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
