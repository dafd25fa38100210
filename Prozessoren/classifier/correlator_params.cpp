#include "correlator_params.hpp"

#include "zkParameter.h"

namespace classifier {

void KorrelatorParams::zkGetParams() {
  Parameter::zkGetParameter(0, &TransRotScale, 0, 0, 2);
  Parameter::zkGetParameter(1, &chkLevel);
  Parameter::zkGetParameter(2, &Level);
  Parameter::zkGetParameter(3, &DesOut, 0, 0, 2);
  Parameter::zkGetParameter(4, &ShowBoundingBox);
}

void KorrelatorParams::zkSetParams() const {
  Parameter::zkSetParameter(0, TransRotScale);
  Parameter::zkSetParameter(1, chkLevel);
  Parameter::zkSetParameter(2, Level);
  Parameter::zkSetParameter(3, DesOut);
  Parameter::zkSetParameter(4, ShowBoundingBox);
}

}  // namespace classifier
