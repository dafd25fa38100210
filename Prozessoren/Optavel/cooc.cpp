// The compute export of "Cooc" and its dispatcher.
#include "cooc.hpp"

#include "cooc_params.hpp"
#include "same_size.hpp"
#include "zkEx.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace optavel {

namespace {

// One output matrix per window, numbered across all input matrices, with the name and user data
// of the input matrix it was computed from: 7 x 1 features for outtype 0, else L x L. The grid
// comes from matrix 0, which must have one plane; later matrices of another size are refused.
// An image too small for any window gives no output matrix.
template <class TIn, class TOut>
void Cooc() {
  zkSafety::zkCompareStreams(0, -1);
  CoocParams params;
  params.zkGetParams();
  params.check();
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  zkMInfo first;
  zkInfo::zkGetMInfo(&first);
  if (first.planes != 1) throw new zkProcEx("Es können nur Grauwertbilder (1 Plane) verarbeitet werden.");

  CoocMatrix window(params.depth);
  zkMInfo outInfo;
  outInfo.x = params.outtype == 0 ? kCoocFeatures : window.levels();
  outInfo.y = params.outtype == 0 ? 1 : window.levels();
  outInfo.planes = 1;
  const CoocGrid grid = coocGrid(params, first.x, first.y);

  std::vector<uint8_t> levels;
  LONG k = 0;
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    requireSameSize(first, info, 0, m);
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);
    if (grid.size() == 0) continue;
    coocLevels(zkInterface::zkGetIView<TIn>(), params.depth, levels);
    for (int32_t top : grid.tops)
      for (int32_t left : grid.lefts) {
        window.count(levels.data(), first.x, left, top, params.winwidth, params.winheight, params.dist);
        zkInterface::zkSetMatrix(k++);
        const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
        if (params.outtype == 0)
          window.storeFeatures(out.data);
        else
          window.storeMatrix(out.data);
      }
  }
}

}  // namespace

}  // namespace optavel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(Cooc) {
  optavel::CoocPins::dispatch(
      [](auto in, auto out) { optavel::Cooc<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
