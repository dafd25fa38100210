// The compute export of "PNN (R)" and its dispatcher.
#include "pnn.hpp"

#include "class_labels.hpp"
#include "pnn_params.hpp"
#include "recall_inputs.hpp"
#include "zkFiniteCheck.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

// Feature vectors on input 1, stored samples (SampleWeights) on input 2 (recall_inputs.hpp); on
// output 1, for every feature vector, its class number (one element) or its K class scores (one
// column of K rows), named like the feature object. A class number the output type does not
// hold keeps its low bits (class 256 as the BYTE 0) with one warning.
template <class TMerkmale, class TWeights, class TKlassen>
void PNNRecall() {
  PnnParams params;
  const auto in = readRecallInputs<TMerkmale, TWeights>(StreamMeta::BeforeParams, [&] { params.zkGetParams(); });
  const PnnClasses classes = pnnClasses(in.labels);

  const bool classNumbers = params.pnnoutput == 1;
  const bool reject = params.Reject != 0;
  // A threshold that is no number lies below no score: rejection would be off unnoticed
  // (rejection.hpp).
  if (reject && classNumbers) zk::checkNotNaN("Threshold", params.Threshold);
  const LONG K = classes.count;
  zk::WrappingStore<TKlassen> store(1, "Klassen");
  ClassLabelStream<TKlassen> out(classNumbers ? 1 : K);
  const PnnNormalisation norm{params.pnnapriori == 1, static_cast<double>(in.labels.size())};
  pnnScores(in.features.data(), in.features.size(), in.stored.samples, classes, in.width(),
            metricOf(params.euclid), params.divisor(), norm, [&](size_t i, const double* scores) {
              TKlassen* o = out.object(static_cast<LONG>(i));
              if (classNumbers)
                o[0] = store(pnnDecision(scores, K, reject, params.Threshold, [&] {
                  return pnnNearestClass(in.features[i], in.stored.samples, classes, in.width(),
                                         metricOf(params.euclid));
                }));
              else
                zk::convertRow(scores, o, static_cast<size_t>(K));
            });
}

}  // namespace

}  // namespace classifier

// Input 1 (features), input 2 (stored samples) and output 1 (classes or scores) BYTE, LONG, float
// or double.
ZK_EXPORT_UNDERSCORED(PNNRecall) {
  classifier::PnnRecallPins::dispatch([](auto in1, auto in2, auto out) {
    classifier::PNNRecall<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
