#include "evaluation_params.hpp"

#include "zkParameter.h"

namespace projizierer {

void BewertungParams::zkGetParams() {
  Parameter::zkGetParameter(0, &Guetemass);
  Parameter::zkGetParameter(1, &NachbarnX);
  Parameter::zkGetParameter(2, &NachbarnY);
}

void BewertungParams::zkSetParams() const {
  Parameter::zkSetParameter(0, Guetemass);
  Parameter::zkSetParameter(1, NachbarnX);
  Parameter::zkSetParameter(2, NachbarnY);
}

}  // namespace projizierer
