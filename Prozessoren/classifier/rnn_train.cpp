// The compute export of "RNN (L)" and its dispatcher.
#include "rnn_train.hpp"

#include "class_labels.hpp"
#include "input_vectors.hpp"
#include "rnn_params.hpp"
#include "weights.hpp"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

// Feature vectors on input 1, class labels on input 2; on output 1 the retained samples in list
// order, each one pixel of n + 1 planes (its features, then its label, in the weights type)
// without name or user data. The features are converted to the weights type once, before the
// distances are formed.
template <class TBild, class TKlassen, class TWeights>
void RNNTrain() {
  checkTrainingInputs();
  const ClassifierParams params = rnnTrainParams();
  zk::passStreamMeta();

  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  const LONG n = zkInterface::zkGetVecLength();
  const size_t width = static_cast<size_t>(n);
  std::vector<TWeights> features(static_cast<size_t>(count) * width);
  std::vector<TKlassen> labels(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    const TBild* x = inputVector<TBild>(0, i, n, kSizesDiffer);
    zk::convertRow(x, features.data() + static_cast<size_t>(i) * width, width);
    labels[static_cast<size_t>(i)] = inputVector<TKlassen>(1, i, 1, kUnusableClasses)[0];
  }

  const bool reject = params.Reject != 0;
  const RnnRule rule{metricOf(params.Euklid), reject, reject ? params.threshold() : 0.0};
  const std::vector<LONG> retained =
      reduceSamples(features.data(), labels.data(), static_cast<size_t>(count), width, rule);

  zkInterface::zkSetPin(0);
  zkMInfo record = samplePixelRecord(n);
  for (size_t j = 0; j < retained.size(); ++j) {
    const size_t k = static_cast<size_t>(retained[j]);
    zkInterface::zkSetMatrix(static_cast<LONG>(j));
    TWeights* out = zkInterface::zkGetOView<TWeights>(&record).data;
    std::copy_n(features.data() + k * width, width, out);
    out[width] = zk::convert<TWeights>(labels[k]);
  }
}

}  // namespace

}  // namespace classifier

// Input 1 (features), input 2 (classes) and output 1 (retained samples) BYTE, LONG, float or
// double.
ZK_EXPORT_UNDERSCORED(RNNTrain) {
  classifier::RnnTrainPins::dispatch([](auto in1, auto in2, auto out) {
    classifier::RNNTrain<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
