// The parameter dialog of "Mittelwert".
#include "../mean_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace pixmora {

// The parameter dialog "Mittelwert": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DMittelwert : public plat::qt::ParamDialog {
 public:
  explicit DMittelwert(MeanParams& params);
};

DMittelwert::DMittelwert(MeanParams& params) : ParamDialog("Mittelwert", 252, 110) {
  addRadio(1013, {13, 23, 205, 12}, "Mittelwert über alle Merkmale und Plans, für jedes Objekt", true);
  addRadio(1014, {13, 39, 222, 12}, "Mittelwert über alle Merkmale, für jeden Plan und für jedes Objekt", false);
  addRadio(1015, {13, 55, 199, 12}, "Mittelwert-Objekt (Bild)", false);
  addOkCancel({136, 89, 50, 14}, {195, 89, 50, 14});
  addGroupBox({7, 7, 238, 73}, "Mittelwert");
  exchangeRadio(1013, params.Mittelwerttyp);
}

}  // namespace pixmora

// The kind of mean as a radio choice (a stored value outside 0 to 2 shows the second); stored as a
// long on OK. Returns 1.
ZK_EXPORT(DlgMittelwert) {
  plat::qt::DialogSession session;
  pixmora::MeanParams params;
  params.zkGetParamsChecked();
  pixmora::DMittelwert dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
