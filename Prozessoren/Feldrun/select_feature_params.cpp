#include "select_feature_params.hpp"

namespace feldrun {

void DSelectFeature::zkGetParams() { Parameter::zkGetParameter(0, &flag); }

void DSelectFeature::zkSetParams() const { Parameter::zkSetParameter(0, static_cast<int>(flag)); }

}  // namespace feldrun
