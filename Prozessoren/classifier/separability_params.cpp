#include "separability_params.hpp"

#include "variant_params.hpp"
#include "zkParameter.h"

namespace classifier {

void SeparParams::zkGetParams() { qs = variantLong(0); }

void SeparParams::zkSetParams() const { Parameter::zkSetParameter(0, qs); }

}  // namespace classifier
