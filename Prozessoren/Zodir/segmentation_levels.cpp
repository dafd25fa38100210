// The compute export of "Multi Level Segmentation" and its dispatcher.
#include "segmentation_levels.hpp"

#include "matrix_loop.hpp"
#include "segmentation_levels_params.hpp"
#include "zkProcExports.h"

namespace zodir {

namespace {

// Every input matrix gives the output matrix of its index, with its sizes, planes, name and user
// data. The ranges are checked before anything is written; the output stream takes the input
// stream's name and user data with its first matrix (an empty stream leaves it untouched).
template <class TIn, class TOut>
void binaer() {
  BinaerParams params;
  params.zkGetParams();
  const LevelMap<TIn, TOut> map(params.levels());
  forEachInputMatrix<TIn>([&](const zkMatrixView<const TIn>& in, zkMInfo& info, LONG) {
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    if (info.x < 1 || info.y < 1 || info.planes < 1)
      throw new zkProcEx("Es liegen wahrscheinlich keine Bilddaten an, x>0, y>0, Planes>0.");
    for (int32_t r = 0; r < in.height; ++r) map(in.row(r), out.row(r), static_cast<size_t>(in.rowLength()));
  });
}

}  // namespace

}  // namespace zodir

// Input 0 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(binaerFkt) {
  zodir::LevelPins::dispatch([](auto in, auto out) {
    zodir::binaer<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
