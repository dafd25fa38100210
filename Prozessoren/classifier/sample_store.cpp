// The compute exports of "kNN (L)" and "PNN (L)", which store the samples alike, and their
// dispatcher.
#include "sample_store.hpp"

#include "class_labels.hpp"
#include "input_vectors.hpp"
#include "weights.hpp"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

// Feature vectors on input 1, class labels on input 2; on output 1 one object per sample, named
// and with the user data of its class object.
template <class TBild, class TKlassen, class TWeights>
void kNNTrain() {
  checkTrainingInputs();
  zk::passStreamMeta();

  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  const LONG n = zkInterface::zkGetVecLength();
  zkMInfo record = sampleRecord(n);
  zkMInfo classInfo;
  for (LONG i = 0; i < count; ++i) {
    const TKlassen* label = inputVector<TKlassen>(1, i, 1, kUnusableClasses);
    zkInfo::zkGetMInfo(&classInfo);
    classInfo.CopyName(&record);
    classInfo.CopyUserDef(&record);
    const TBild* features = inputVector<TBild>(0, i, n, kSizesDiffer);
    TWeights* out = zkInterface::zkGetOView<TWeights>(&record).data;
    storeSample(features, static_cast<size_t>(n), label[0], out);
  }
}

void dispatchTraining() {
  SampleStorePins::dispatch([](auto in1, auto in2, auto out) {
    kNNTrain<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(out)>>();
  });
}

}  // namespace

}  // namespace classifier

// Input 1 (features), input 2 (classes) and output 1 (stored samples) BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(kNNTrain) {
  classifier::dispatchTraining();
  return 1;
}

// The same training as "kNN (L)".
ZK_EXPORT_UNDERSCORED(PNNTrain) {
  classifier::dispatchTraining();
  return 1;
}
