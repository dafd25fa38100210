// The compute export of "Distanz Topologie": the projection-quality evaluation with its settings
// read from parameters 0, 1 and 4.
#include "evaluation_params.hpp"
#include "zkProcExports.h"

namespace {

projqual::EvaluationSettings readSettings() {
  rankolt::RankoltParams params;
  params.zkGetEvaluationParams();
  return params.settings();
}

}  // namespace

// Inputs 0 and 1 and output 0 BYTE, LONG, float or double; the rest as evaluation.hpp says.
ZK_EXPORT_UNDERSCORED(RankoltsrcFkt) {
  projqual::evaluate(&readSettings);
  return 1;
}
