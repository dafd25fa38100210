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

// Loads the eleven parameters from their VARIANTs' value words (a missing one fails the call
// before the dialog opens), shows them and stores them all on OK as VT_I4, in index order; the
// output form is the selected button's index (-1 for none). No value is range-checked here.
// Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgCooc) {
  plat::qt::DialogSession session;
  optavel::CoocParams params;
  params.zkGetParams();
  plat::qt::ParamDialog dlg("Co-Occurrence Matrix", 309, 224);
  dlg.addGroupBox({4, 4, 301, 190});
  dlg.addLabel({14, 14, 100, 8}, "Window Parameters:");
  const EditRow left[] = {{1012, "Window X-Position:"}, {1013, "Window Width:"}, {1014, "Window X-Increment:"},
                          {1015, "Window X-Count:"}};
  const EditRow right[] = {{1016, "Window Y-Position:"}, {1017, "Window Height:"}, {1018, "Window Y-Increment:"},
                           {1019, "Window Y-Count:"}};
  for (int k = 0; k < 4; ++k) {
    const int top = 30 + 18 * k;
    dlg.addLabel({14, top + 2, 80, 8}, left[k].label);
    dlg.addEdit(left[k].id, {96, top, 50, 12});
    dlg.addLabel({162, top + 2, 78, 8}, right[k].label);
    dlg.addEdit(right[k].id, {242, top, 50, 12});
  }
  dlg.addLabel({14, 110, 128, 8}, "Window Distance:");
  dlg.addEdit(1022, {146, 108, 50, 12});
  dlg.addLabel({14, 128, 128, 8}, "Co-Occurrence Matrix-Resolution:");
  dlg.addEdit(1020, {146, 126, 50, 12});
  dlg.addLabel({14, 152, 40, 8}, "Output:");
  dlg.addRadio(1021, {60, 152, 110, 10}, "Haralicks Moments", true);
  dlg.addRadio(1011, {60, 166, 110, 10}, "Co-Occurrence Matrix", false);
  dlg.addOkCancel({196, 202, 50, 14}, {254, 202, 50, 14}, "Cancel");
  dlg.exchangeInt(1020, params.depth);
  dlg.exchangeInt(1022, params.dist);
  dlg.exchangeRadio(1021, params.outtype);
  dlg.exchangeInt(1017, params.winheight);
  dlg.exchangeInt(1012, params.winposx);
  dlg.exchangeInt(1016, params.winposy);
  dlg.exchangeInt(1013, params.winwidth);
  dlg.exchangeInt(1015, params.xcount);
  dlg.exchangeInt(1014, params.xincr);
  dlg.exchangeInt(1019, params.ycount);
  dlg.exchangeInt(1018, params.yincr);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
