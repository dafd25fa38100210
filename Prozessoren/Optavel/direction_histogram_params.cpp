#include "direction_histogram_params.hpp"

#include "zkVariantParams.h"

namespace optavel {

void DirHistoParams::zkGetParams() { threshold = zk::variantDouble(0); }

void DirHistoParams::zkSetParams() const { zk::setVariant(0, threshold); }

}  // namespace optavel
