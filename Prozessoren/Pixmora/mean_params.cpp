#include "mean_params.hpp"

#include "zkParameter.h"

namespace pixmora {

void MeanParams::zkGetParams() { Parameter::zkGetParameter(0, &Mittelwerttyp); }

void MeanParams::zkGetParamsChecked() { Parameter::zkGetParameter(0, &Mittelwerttyp, 1, 0, 2); }

void MeanParams::zkSetParams() const { Parameter::zkSetParameter(0, Mittelwerttyp); }

}  // namespace pixmora
