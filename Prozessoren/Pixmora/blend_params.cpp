#include "blend_params.hpp"

#include "params_io.hpp"

namespace pixmora {

void BlendParams::zkGetParams() { blendfaktor = zk::variantNumber(0); }

void BlendParams::zkSetParams() const { setVariant(0, blendfaktor); }

}  // namespace pixmora
