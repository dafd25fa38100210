// The compute export of "Select Feature" and its dispatcher.
#include "select_feature.hpp"

#include "feature_object.hpp"
#include "input_texts.hpp"
#include "vector_loop.hpp"
#include "select_feature_params.hpp"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace feldrun {

namespace {

// Every feature vector of input 0 keeps the features whose entry in the first list vector of
// input 1 differs from "invert_selection", in ascending order, as x 1, y 1 and one plane per
// kept feature, with the input vector's name and user data.
template <class TMerkmale, class TListe, class TOut>
void SelectFeat() {
  DSelectFeature p;
  p.zkGetParams();
  zkSafety::zkCompareMLength(0, 1, -1);
  zk::passStreamMeta();
  const auto [count, length] = vectorsOn(0);

  zkInterface::zkSetPin(1);
  zkMatrixView<const TListe> list;
  if (zkInterface::zkGetMCount() > 0) list = zkInterface::zkGetIView<TListe>();
  // Only while the input checks are off can the list be shorter than the feature vectors.
  if (list.size() < static_cast<size_t>(length)) refuseUnequalLength(kPins12, 2);
  const std::vector<LONG> kept = keptFeatures(list.data, length, p.flag);

  zkMInfo outInfo;
  outInfo.x = 1;
  outInfo.y = 1;
  outInfo.planes = static_cast<LONG>(kept.size());
  mapVectors<TMerkmale, TOut>(count, length, outInfo, kPins12, [&kept](const auto& in, const auto& out) {
    gatherElements(in.data, kept.data(), kept.size(), out.data);
  });
}

}  // namespace

}  // namespace feldrun

// Inputs 0 and 1 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(SelectFeat) {
  feldrun::SelectFeaturePins::dispatch([](auto features, auto list, auto out) {
    feldrun::SelectFeat<zk::TypeOf<decltype(features)>, zk::TypeOf<decltype(list)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
