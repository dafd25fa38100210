// The compute export of "Filter" and its dispatcher.
#include "filter.hpp"

#include "zkEx.h"
#include "zkInterface.h"
#include "zkProcExports.h"
#include "zkRefuseOutput.h"

namespace kerbel {

namespace {

// Matrix 0 of input pin 1 is the kernel for every image of input pin 0; further kernel matrices
// are not read. Each image gives the output matrix of the same number, with its sizes, name and
// user data; the output stream takes the image stream's name and user data. The kernel is checked
// even when there is no image. A failure at image m leaves images 0 to m - 1 filtered and output
// matrix m sized and zeroed.
template <class TI, class TK, class TO>
void Filter() {
  zkInterface::zkSetPin(0);
  const LONG count = zkInterface::zkGetMCount();

  zkInterface::zkSetPin(1);
  zkInterface::zkSetMatrix(0);
  zkMInfo kernelInfo;
  zkInfo::zkGetMInfo(&kernelInfo);
  if (kernelInfo.x != kernelInfo.y) throw new zkProcEx("Es liegt wahrscheinlich kein Filterkernel an.");
  if (kernelInfo.x < 1 || kernelInfo.y < 1 || kernelInfo.planes != 1)
    throw new zkProcEx("Es liegt wahrscheinlich kein Filterkernel an, x>0, y>0, Planes=1.");
  const auto kernel = zkInterface::zkGetIView<TK>();
  const FilterWeights weights(kernel.data, kernel.stride, kernelInfo.x);

  zkInterface::zkSetPin(0);
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    const auto in = zkInterface::zkGetIView<TI>();
    zkMInfo meta;
    zkInfo::zkGetMetaInfo(&meta);
    zkInfo::zkSetMetaInfo(&meta);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const auto out = zkInterface::zkGetOView<TO>(&info);
    if (!weights.fits(info.x, info.y)) zk::refuseOutput(out, "Das Bild ist für die errechnete Maskengröße zu klein !");
    filterImage(in, out, weights);
  }
}

}  // namespace

}  // namespace kerbel

// Input 0 (image) BYTE, LONG, float or double; input 1 (kernel) the same, or SHORT with a double
// image; output 0 any numeric type.
ZK_EXPORT_UNDERSCORED(filFkt) {
  kerbel::FilterPins::dispatch([](auto image, auto kernel, auto out) {
    kerbel::Filter<zk::TypeOf<decltype(image)>, zk::TypeOf<decltype(kernel)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
