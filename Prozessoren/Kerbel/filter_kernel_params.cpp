#include "filter_kernel_params.hpp"

namespace kerbel {

void FilterKernelParams::zkGetWeights() {
  for (int i = 0; i < kGridCells; ++i) k[i] = Parameter::zkGetParameter(i).dblVal;
}

void FilterKernelParams::zkGetParams() {
  for (int i = 0; i < kGridCells; ++i) Parameter::zkGetParameter(i, &k[i]);
}

void FilterKernelParams::zkSetParams() const {
  for (int i = 0; i < kGridCells; ++i) Parameter::zkSetParameter(i, k[i]);
}

}  // namespace kerbel
