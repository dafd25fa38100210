// The parameter dialog of "Mittelwert".
#include "../mean_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

// The kind of mean as a radio choice (a stored value outside 0 to 2 shows the second); stored as a
// long on OK. Returns 1.
ZK_EXPORT(DlgMittelwert) {
  plat::qt::DialogSession session;
  pixmora::MeanParams params;
  params.zkGetParamsChecked();
  plat::qt::ParamDialog dlg("Mittelwert", 252, 110);
  dlg.addRadio(1013, {13, 23, 205, 12}, "Mittelwert über alle Merkmale und Plans, für jedes Objekt", true);
  dlg.addRadio(1014, {13, 39, 222, 12}, "Mittelwert über alle Merkmale, für jeden Plan und für jedes Objekt", false);
  dlg.addRadio(1015, {13, 55, 199, 12}, "Mittelwert-Objekt (Bild)", false);
  dlg.addOkCancel({136, 89, 50, 14}, {195, 89, 50, 14});
  dlg.addGroupBox({7, 7, 238, 73}, "Mittelwert");
  dlg.exchangeRadio(1013, params.Mittelwerttyp);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
