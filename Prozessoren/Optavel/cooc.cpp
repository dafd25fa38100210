// The compute export of "Cooc" and its dispatcher.
#include "cooc.hpp"

#include "cooc_params.hpp"
#include "same_size.hpp"
#include "zkEx.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"
#include "zkRowBands.h"

namespace optavel {

namespace {

// One output matrix per window, numbered across all input matrices, with the name and user data
// of the input matrix it was computed from: 7 x 1 features for outtype 0, else L x L. The grid
// comes from matrix 0, which must have one plane; later matrices of another size are refused.
// An image too small for any window is refused before the first output: it would otherwise pass
// for success with nothing written. The windows of a matrix are counted in
// bands over the program's threads, each band with a matrix of counts of its own, and their
// results stored into the output matrices in order afterwards.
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

  const int32_t levelCount = 1 << params.depth;
  zkMInfo outInfo;
  outInfo.x = params.outtype == 0 ? kCoocFeatures : levelCount;
  outInfo.y = params.outtype == 0 ? 1 : levelCount;
  outInfo.planes = 1;
  const CoocGrid grid = coocGrid(params, first.x, first.y);
  if (count > 0 && grid.size() == 0)
    throw new zkProcEx(
        "Das Bild von %d x %d Pixeln ist zu klein für ein Fenster von winwidth = %d x winheight = %d Pixeln im "
        "Abstand dist = %d ab winposx = %d, winposy = %d.",
        static_cast<int>(first.x), static_cast<int>(first.y), static_cast<int>(params.winwidth),
        static_cast<int>(params.winheight), static_cast<int>(params.dist), static_cast<int>(params.winposx),
        static_cast<int>(params.winposy));

  std::vector<uint8_t> levels;
  const size_t outSize = static_cast<size_t>(outInfo.x) * static_cast<size_t>(outInfo.y);
  std::vector<TOut> results;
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
    results.resize(grid.size() * outSize);
    const size_t across = grid.lefts.size();
    const double windowWork = 4.0 * params.winwidth * params.winheight + static_cast<double>(outSize);
    zk::forRowBands(0, static_cast<ptrdiff_t>(grid.size()), windowWork, [&](ptrdiff_t w0, ptrdiff_t w1) {
      CoocMatrix counts(params.depth);
      for (auto n = static_cast<size_t>(w0); n < static_cast<size_t>(w1); ++n) {
        counts.count(levels.data(), first.x, grid.lefts[n % across], grid.tops[n / across], params.winwidth,
                     params.winheight, params.dist);
        if (params.outtype == 0)
          counts.storeFeatures(results.data() + n * outSize);
        else
          counts.storeMatrix(results.data() + n * outSize);
      }
    });
    for (size_t n = 0; n < grid.size(); ++n) {
      zkInterface::zkSetMatrix(k++);
      const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
      std::copy_n(results.data() + n * outSize, outSize, out.data);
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
