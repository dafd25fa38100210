// The compute export of "kNN (R)" and its dispatcher.
#include "knn.hpp"

#include <cfloat>

#include "class_labels.hpp"
#include "input_vectors.hpp"
#include "knn_params.hpp"
#include "weights.hpp"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

// Feature vectors on input 1, stored samples (SampleWeights) on input 2; on output 1 the decision
// for every feature vector (knnDecision), converted to the output type: a class number or label
// that type does not hold keeps its low bits (300 as the BYTE 44) with one warning; a stored
// label that no conversion rule stores (an infinity or one beyond 64 bits into an integer
// output) is refused before the first object when one neighbour writes labels as they are. The
// feature count is taken before the kernel's length check, which gives a stream without objects
// an empty first one: no feature vector, no class object.
template <class TBild, class TWeights, class TKlassen>
void kNNRecall() {
  zkInterface::zkSetPin(0);
  const LONG count = zkInterface::zkGetMCount();
  zkSafety::zkCompareMLength(0, -1);
  zkSafety::zkCompareMLength(1, -1);
  zk::passStreamMeta();
  KnnParams params;
  params.zkGetParams();

  zkInterface::zkSetMatrix(0);
  const LONG n = zkInterface::zkGetVecLength();
  const SampleWeights<TWeights> stored = readSampleWeights<TWeights>(1, n);
  std::vector<TWeights> labels(stored.samples.size());
  for (size_t j = 0; j < labels.size(); ++j) labels[j] = stored.label(j);
  const LONG classMax = storedClassMax(labels);
  const auto features = inputVectors<TBild>(0, count, n, kSizesDiffer);

  const int k = params.neighbours();
  // One neighbour writes its stored label, more write a class up to the class maximum.
  if (k <= 1) refuseLabelsWithoutStore<TKlassen>(labels, LabelBits::Within64);
  zk::WrappingStore<TKlassen> store(1, "Klassen");
  const bool reject = params.Reject != 0;
  const double bound = reject ? params.bound() : 0.0;
  ClassLabelStream<TKlassen> out;
  std::vector<LONG> votes;
  auto labelOf = [&](LONG j) { return static_cast<double>(labels[static_cast<size_t>(j)]); };
  nearestNeighbours<TBild, TWeights, FloatSquare::InFloat>(
      features.data(), features.size(), stored.samples.data(), stored.samples.size(), static_cast<size_t>(n),
      metricOf(params.euclid), k, DBL_MAX, BeyondRange::Place, [&](size_t i, const Neighbour* places, int placeCount) {
        const double value = knnDecision(places, placeCount, k, classMax, reject, bound, DBL_MAX, labelOf, votes);
        out.write(static_cast<LONG>(i), store(value));
      });
}

}  // namespace

}  // namespace classifier

// Input 1 (features), input 2 (stored samples) and output 1 (classes) BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(kNNRecall) {
  classifier::KnnRecallPins::dispatch([](auto in1, auto in2, auto out) {
    classifier::kNNRecall<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
