#include "concat_params.hpp"

namespace feldrun {

void DConcatFeat::zkGetParams() { Parameter::zkGetParameter(0, &UseXY); }

void DConcatFeat::zkSetParams() const { Parameter::zkSetParameter(0, static_cast<int>(UseXY)); }

}  // namespace feldrun
