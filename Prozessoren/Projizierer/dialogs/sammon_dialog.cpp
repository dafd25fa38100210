// The parameter dialog of "Sammon": the standard features, the reference-point method and the
// enhanced mapping.
#include "../sammon_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace projizierer {

// The parameter dialog "Sammons Nonlinear Mapping": its controls exchange the fields of the
// parameter object, which must outlive the dialog.
class DSammon : public plat::qt::ParamDialog {
 public:
  explicit DSammon(SammonParams& params);
};

DSammon::DSammon(SammonParams& params) : ParamDialog("Sammons Nonlinear Mapping", 319, 222) {

  addGroupBox({7, 4, 305, 50}, "Standard features");
  addLabel({16, 21, 70, 8}, "Minimum Error:");
  addEdit(1000, {88, 19, 52, 12});
  addLabel({16, 37, 70, 8}, "Max Iterations:");
  addEdit(1001, {88, 35, 52, 12});
  addLabel({150, 21, 94, 8}, "Projection Dimension:");
  addEdit(1002, {248, 19, 56, 12});
  addLabel({150, 37, 94, 8}, "Magic Factor:");
  addEdit(1003, {248, 35, 56, 12});

  addGroupBox({7, 58, 305, 34}, "Reference point method");
  addCheckBox(1025, {16, 72, 120, 10}, "Reference point method");
  addLabel({150, 73, 94, 8}, "Referecepointindex:");
  addEdit(1012, {248, 71, 56, 12});

  addGroupBox({7, 96, 305, 100}, "Enhanced NLM");
  addCheckBox(1008, {16, 108, 120, 10}, " Enhanced NLM");
  addLabel({16, 125, 70, 8}, "Maxwidth:");
  addEdit(1009, {88, 123, 52, 12});
  addLabel({16, 141, 70, 8}, "Minwidth:");
  addEdit(1010, {88, 139, 52, 12});
  addLabel({150, 125, 94, 8}, "Minlearnrate:");
  addEdit(1011, {248, 123, 56, 12});
  addLabel({150, 141, 94, 8}, "Convergence Iterations:");
  addEdit(1017, {248, 139, 56, 12});
  addLabel({16, 160, 80, 8}, "Neighborhood Function:");
  addRadio(1018, {104, 159, 60, 10}, "Gaussian", true);
  addRadio(1019, {170, 159, 60, 10}, "Pyramid", false);
  addLabel({16, 178, 80, 8}, "Learnrate decay:");
  addRadio(1020, {104, 177, 60, 10}, "Exponential", true);
  addRadio(1021, {170, 177, 60, 10}, "Linear", false);
  addRadio(1022, {236, 177, 60, 10}, "None", false);

  addOkCancel({205, 202, 50, 14}, {262, 202, 50, 14}, "Cancel");

  exchangeDouble(1003, params.MAGIC);
  exchangeInt(1001, params.maxsteps);
  exchangeDouble(1000, params.minerr);
  exchangeInt(1002, params.ziel_dim);
  exchangeInt(1017, params.coniter);
  exchangeDouble(1009, params.maxwidth);
  exchangeDouble(1011, params.minlearnrate);
  exchangeDouble(1010, params.minwidth);
  exchangeRadio(1018, params.nfgaussian);
  exchangeRadio(1020, params.ldexp);
  exchangeCheck(1008, params.ENLM);
  exchangeInt(1012, params.RefpointNumber);
  exchangeCheck(1025, params.RefPoint);
}

}  // namespace projizierer

// Loads the thirteen parameters (a missing one fails the call before the dialog opens), shows
// them and stores all thirteen on OK, changed or not. The numeric fields refuse text that is not
// a number of their kind and have no range; a stored radio value outside its group shows no
// button selected, and OK then stores -1, which the run takes as the Gaussian neighbourhood and
// as no learning-rate decay, as it takes the stored value. Returns 1 after OK and after Cancel.
ZK_EXPORT(DlgSammonMap) {
  plat::qt::DialogSession session;
  projizierer::SammonParams params;
  params.zkGetParams();
  projizierer::DSammon dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
