// The compute export of "Filterkernel" and its dispatcher.
#include "filter_kernel.hpp"

#include <string>

#include "zkFiniteCheck.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace kerbel {

namespace {

// One square, one-plane matrix on output pin 0, matrix 0, without name or user data. A weight the
// output type would not hold as given is refused, naming it: NaN, an infinity or a value beyond
// 64 bits, which an integer output takes as 0, and a value beyond a float output's range.
template <class T>
void Kerbel() {
  FilterKernelParams params;
  params.zkGetWeights();
  for (int i = 0; i < kGridCells; ++i)
    zk::checkHeldFor<T>(("k" + std::to_string(i + 1)).c_str(), params.k[static_cast<size_t>(i)]);
  const int a = kernelHalfWidth(params.k.data());
  zkMInfo info;
  info.x = info.y = 2 * a + 1;
  info.planes = 1;
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const auto out = zkInterface::zkGetOView<T>(&info);
  cropKernel(params.k.data(), a, out.data, out.stride);
}

}  // namespace

}  // namespace kerbel

// Output 0 BYTE, LONG, float or double; the pin type is checked before any parameter is read.
ZK_EXPORT_UNDERSCORED(KerbelFkt) {
  kerbel::FilterKernelPins::dispatch([](auto out) { kerbel::Kerbel<zk::TypeOf<decltype(out)>>(); });
  return 1;
}
