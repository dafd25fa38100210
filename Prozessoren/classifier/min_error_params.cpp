#include "min_error_params.hpp"

#include "zkParameter.h"

namespace classifier {

void MinErrorParams::zkGetParams() {
  Parameter::zkGetParameter(0, &Rejection);
  Parameter::zkGetParameter(1, &MinError);
  Parameter::zkGetParameter(2, &MinDistance);
}

void MinErrorParams::zkSetParams() const {
  Parameter::zkSetParameter(0, Rejection);
  Parameter::zkSetParameter(1, MinError);
  Parameter::zkSetParameter(2, MinDistance);
}

}  // namespace classifier
