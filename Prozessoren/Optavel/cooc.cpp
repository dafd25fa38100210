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
// comes from matrix 0, which must have one plane; later matrices of another size are refused; an
// empty stream gives nothing.
// Pictures too small for any window give no output and go on, with one warning that names their
// size and the window. The output matrices of a picture are made first; its windows are then
// counted in bands over the program's threads, each band with a matrix of counts of its own,
// straight into them.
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
  // An empty stream has no picture to judge, and gives nothing.
  if (count > 0 && first.planes != 1) throw new zkProcEx("Es können nur Grauwertbilder (1 Plane) verarbeitet werden.");

  const int32_t levelCount = 1 << params.depth;
  zkMInfo outInfo;
  outInfo.x = params.outtype == 0 ? kCoocFeatures : levelCount;
  outInfo.y = params.outtype == 0 ? 1 : levelCount;
  outInfo.planes = 1;
  const CoocGrid grid = coocGrid(params, first.x, first.y);

  std::vector<uint8_t> levels;
  const size_t outSize = static_cast<size_t>(outInfo.x) * static_cast<size_t>(outInfo.y);
  std::vector<TOut*> outputs(grid.size());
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
    for (TOut*& out : outputs) {
      zkInterface::zkSetMatrix(k++);
      out = zkInterface::zkGetOView<TOut>(&outInfo).data;
    }
    const size_t across = grid.lefts.size();
    const double windowWork = 4.0 * params.winwidth * params.winheight + static_cast<double>(outSize);
    zk::forRowBands(0, static_cast<ptrdiff_t>(grid.size()), windowWork, [&](ptrdiff_t w0, ptrdiff_t w1) {
      CoocMatrix counts(params.depth);
      for (auto n = static_cast<size_t>(w0); n < static_cast<size_t>(w1); ++n) {
        counts.count(levels.data(), first.x, grid.lefts[n % across], grid.tops[n / across], params.winwidth,
                     params.winheight, params.dist);
        if (params.outtype == 0)
          counts.storeFeatures(outputs[n]);
        else
          counts.storeMatrix(outputs[n]);
      }
    });
  }
  if (count > 0 && grid.size() == 0)
    zkNMessages::zkSetWarning(
        "%s von %d x %d Pixeln %s zu klein für ein Fenster von winwidth = %d x winheight = %d Pixeln im Abstand "
        "dist = %d ab winposx = %d, winposy = %d: Es wird nichts ausgegeben.",
        count == 1 ? "Das Bild" : "Die Bilder", static_cast<int>(first.x), static_cast<int>(first.y),
        count == 1 ? "ist" : "sind", static_cast<int>(params.winwidth), static_cast<int>(params.winheight),
        static_cast<int>(params.dist), static_cast<int>(params.winposx), static_cast<int>(params.winposy));
}

}  // namespace

}  // namespace optavel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(Cooc) {
  optavel::CoocPins::dispatch(
      [](auto in, auto out) { optavel::Cooc<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
