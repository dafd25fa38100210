// The compute exports of "Extrakt Feat" and "Extrakt Obj" and their dispatchers.
#include "feature_object.hpp"

#include "copy_rows.hpp"
#include "selection.hpp"
#include "vector_loop.hpp"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace feldrun {

namespace {

// Every input matrix becomes a vector (x = number of picks, y 1, planes 1) of the selected
// elements, counted in storage order, with the input matrix's name and user data.
template <class TIn, class TOut>
void ExtractFeat() {
  zkSafety::zkCompareMLength(0, -1);
  zk::passStreamMeta();
  const auto [m, count] = vectorsOn(0);
  const std::vector<LONG> picks = selectionFor(count);

  zkMInfo outInfo;
  outInfo.x = static_cast<LONG>(picks.size());
  outInfo.y = 1;
  outInfo.planes = 1;
  mapVectors<TIn, TOut>(m, count, outInfo, kPin1, [&picks](const auto& in, const auto& out) {
    gatherElements(in.data, picks.data(), picks.size(), out.data);
  });
}

// The selected matrices of the stream, whole, in selection order, each with its own shape,
// name and user data.
template <class TIn, class TOut>
void ExtractObj() {
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG m = zkInterface::zkGetMCount();
  const std::vector<LONG> picks = selectionFor(m);
  LONG o = 0;
  for (LONG k : picks) {
    zkInterface::zkSetMatrix(k);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const auto in = zkInterface::zkGetIView<TIn>();
    // One current matrix serves input and output: the input is taken before the output is made.
    zkInterface::zkSetMatrix(o++);
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    copyRow(in.data, out.data, in.size());
  }
}

}  // namespace

}  // namespace feldrun

// Input 0 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(ExtractFeat) {
  feldrun::SelectionPins::dispatch([](auto in, auto out) {
    feldrun::ExtractFeat<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

ZK_EXPORT_UNDERSCORED(ExtractObj) {
  feldrun::SelectionPins::dispatch([](auto in, auto out) {
    feldrun::ExtractObj<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
