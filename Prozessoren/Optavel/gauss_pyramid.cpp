// The compute export of "GaussPyr" and its dispatcher.
#include "gauss_pyramid.hpp"

#include "gauss_pyramid_params.hpp"
#include "same_size.hpp"
#include "zkInputPresent.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace optavel {

namespace {

// Output matrix t per input matrix t, all of the size worked out from matrix 0 (the kernel
// refuses an empty one, "Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."), with
// the input matrix's planes, name and user data; the output stream takes the input stream's name
// and user data. Matrices of another size than matrix 0 are refused.
template <class TIn, class TOut>
void GaussPyr() {
  zkSafety::zkCompareStreams(0, -1);
  GaussPyrParams params;
  params.zkGetParams();
  params.check();
  zk::passStreamMeta();
  zk::requireInputMatrices(0, "Es werden Bilder erwartet (x>0, y>0, Planes>0).");
  zkInterface::zkSetMatrix(0);
  zkMInfo first;
  zkInfo::zkGetMInfo(&first);
  const PyramidShape shape(first.x, first.y, params.level, params.lowest);
  const LONG count = zkInterface::zkGetMCount();

  GaussPyramid<TIn> pyramid(shape);
  for (LONG t = 0; t < count; ++t) {
    zkInterface::zkSetMatrix(t);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    requireSameSize(first, info, 0, t);
    zkMInfo outInfo;
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);
    outInfo.x = shape.outX;
    outInfo.y = shape.outY;
    outInfo.planes = info.planes;
    const auto in = zkInterface::zkGetIView<TIn>();
    const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
    for (int32_t p = 0; p < info.planes; ++p) pyramid.run(in, p, out);
  }
}

}  // namespace

}  // namespace optavel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(GaussPyr) {
  optavel::GaussPyrPins::dispatch(
      [](auto in, auto out) { optavel::GaussPyr<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
