// The compute export of "Gradienten" and its dispatcher.
#include "gradient.hpp"

#include "gradient_params.hpp"
#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkInputPresent.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"
#include "zkSwitchCheck.h"

namespace optavel {

namespace {

// One output matrix per input matrix, with its x, y, name and user data and 2 planes; the output
// stream takes the input stream's name and user data. Matrix 0 must hold the kernel, and every
// matrix must have one plane (a later one is tested too, for input checks that are off: its
// interleaved planes would otherwise be read as one picture). Each matrix is processed with its
// own size, so a later matrix of another size is neither read nor written beyond it.
template <class TIn, class TOut>
void NAG() {
  zkSafety::zkCompareStreams(0, -1);
  zk::passStreamMeta();
  GradientParams params;
  params.zkGetParams();
  zk::checkNotNaN("threshold", params.threshold);  // an infinite threshold keeps or drops every pixel
  constexpr const char* kGrey = "Es können nur Grauwertbilder (1 Plane) verarbeitet werden.";
  zk::requireInputMatrices(0, kGrey);
  zkInterface::zkSetMatrix(0);
  zkMInfo first;
  zkInfo::zkGetMInfo(&first);
  if (first.planes != 1) throw new zkProcEx(kGrey);
  const LONG count = zkInterface::zkGetMCount();
  // A kernel choice outside 0 to 3 is refused by its value.
  zk::checkSwitch("1x3", params.kernel, 3);
  const GradientKernel* kernel = gradientKernel(params.kernel);
  if (kernel->cols > first.x || kernel->rows > first.y) throw new zkProcEx("Convolution Kernel larger than Image !");

  GradientWork work(*kernel);
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    if (info.planes != 1) throw new zkProcEx(kGrey);
    const auto in = zkInterface::zkGetIView<TIn>();
    info.planes = kGradientPlanes;
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    work.run(zkMatrixView<const TIn>(in.data, in.stride, in.width, in.height, 1), out, params.form != 0,
             params.threshold);
  }
}

}  // namespace

}  // namespace optavel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(NAG) {
  optavel::GradientPins::dispatch(
      [](auto in, auto out) { optavel::NAG<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
