#include "message_params.hpp"

#include "zkParameter.h"

namespace fundor {

void MessageParams::zkGetParams() { Parameter::zkGetParameter(0, &lParam); }

void MessageParams::zkSetParams() const { Parameter::zkSetParameter(0, lParam); }

}  // namespace fundor
