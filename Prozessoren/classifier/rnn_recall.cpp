// The compute export of "RNN (R)" and its dispatcher.
#include "rnn_recall.hpp"

#include <algorithm>

#include "class_labels.hpp"
#include "recall_inputs.hpp"
#include "rnn_params.hpp"
#include "zkProcExports.h"

namespace classifier {

namespace {

// Feature vectors on input 1, stored samples (SampleWeights) on input 2 (recall_inputs.hpp); on
// output 1 one object per feature vector without name or user data: with "KlassIndex" 1 the K
// class distances (one pixel of K planes), otherwise the nearest label (one element), converted
// from the stored label's type to the output type; 0 (no class) for a feature vector with no
// finite distance to any stored sample. A label the output's type does not hold keeps its low
// bits (300 as the BYTE 44) with one warning; one beyond the LONG range into an integer output,
// which no rule stores, is refused before the first object. A class distance that a BYTE or LONG
// output cannot hold as a LONG, the largest double of a class without a stored sample among them,
// is written as the type's largest value (zk::convertMeasure), so that it stays the farthest:
// converted plainly it was 0, the nearest, and a squared distance of 3e9 became -1294967296.
template <class TBild, class TWeights, class TKlassen>
void RNNRecall() {
  ClassifierParams params;
  const auto in = readRecallInputs<TBild, TWeights>(StreamMeta::AfterParams, [&] { params = rnnRecallParams(); });
  const size_t width = in.width();
  const std::vector<double> converted = storedInFeatureType<TBild>(in.stored.samples, width);
  std::vector<const double*> rows(in.labels.size());
  for (size_t j = 0; j < rows.size(); ++j) rows[j] = converted.data() + j * width;

  // Class distances: K the largest class of the stored labels, at least 1; a label below 1 has
  // no class and a label above the class limit ends the call before anything is sized.
  const bool classDistances = params.KlassIndex == 1;
  std::vector<LONG> classOf;
  LONG K = 1;
  if (classDistances) {
    classOf.resize(rows.size());
    for (size_t j = 0; j < rows.size(); ++j) {
      classOf[j] = limitedClassNumber(in.labels[j]);
      K = std::max(K, classOf[j]);
    }
  }

  zkMInfo record;
  record.x = 1;
  record.y = 1;
  record.planes = classDistances ? K : 1;
  auto object = [&record](size_t s) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(static_cast<LONG>(s));
    return zkInterface::zkGetOView<TKlassen>(&record).data;
  };
  const Metric metric = metricOf(params.Euklid);
  if (classDistances) {
    rnnClassDistances(in.features.data(), in.features.size(), rows, classOf, K, width, metric,
                      [&](size_t s, const double* table) {
                        TKlassen* o = object(s);
                        for (LONG k = 0; k < K; ++k) o[k] = zk::convertMeasure<TKlassen>(table[k]);
                      });
    return;
  }
  refuseLabelsWithoutStore<TKlassen>(in.labels, LabelBits::WithinLong);
  zk::WrappingStore<TKlassen> store(1, "Klassen");
  const bool reject = params.Reject != 0;
  const double bound = reject ? params.threshold() : 0.0;
  // Without any finite distance there is no nearest label: 0, no class (a -1 would be class 255
  // in a BYTE output).
  auto write = [&](size_t s, double distance, LONG position) {
    const TKlassen label =
        position >= 0 && !(reject && distance > bound) ? store(in.labels[static_cast<size_t>(position)]) : TKlassen(0);
    object(s)[0] = label;
  };
  rnnNearest(in.features.data(), in.features.size(), rows, width, metric, write);
}

}  // namespace

}  // namespace classifier

// Input 1 (features), input 2 (stored samples) and output 1 (labels or class distances) BYTE,
// LONG, float or double.
ZK_EXPORT_UNDERSCORED(RNNRecall) {
  classifier::RnnRecallPins::dispatch([](auto in1, auto in2, auto out) {
    classifier::RNNRecall<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
