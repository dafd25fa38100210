#include "scalar_params.hpp"

#include "params_io.hpp"

namespace pixmora {

void ScalarParams::zkGetParams() { scalar = variantDouble(0); }

void ScalarParams::zkSetParams() const { setVariant(0, scalar); }

}  // namespace pixmora
