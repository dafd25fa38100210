// The compute exports of "EAK (L)" and "EAK (R)", and their dispatchers.
#include "class_mean.hpp"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "class_labels.hpp"
#include "classifier_params.hpp"
#include "input_vectors.hpp"
#include "neighbours.hpp"
#include "weights.hpp"
#include "zkOutputFrame.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

constexpr const char* kNoMeans = "Am 2. Input-Pin liegen keine Gewichtsvektoren an.";

// Feature vectors on input 1, their class labels on input 2; the class means on output 1, one
// object for every class number from 1 to the largest label. The object of a class without
// samples holds "not a number", whatever the feature type, which the recall never chooses. A
// BYTE or LONG output has no such value (its 0 would be a mean at the origin, given to samples
// near it): there a class without samples is refused before any mean is written, "Der Klasse
// <k> gehört keine Stichprobe an; ganzzahlige Gewichte können keine Klasse ohne Mittelwert
// speichern.".
template <class TBild, class TKlassen, class TWeights>
void EAKTrain() {
  checkTrainingInputs();
  zk::passStreamMeta();

  zkInterface::zkSetPin(1);
  LONG classMax = 0;
  zkClasses::zkGetClassMax(&classMax);
  // A mean per class number: the largest label is checked before it sizes them.
  if (classMax > kClassLimit) throw new zkProcEx("%s", kClassAboveLimit);
  const size_t classes = classMax > 0 ? static_cast<size_t>(classMax) : 0;
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  const LONG n = zkInterface::zkGetVecLength();

  ClassMeans<TBild> means(classes, static_cast<size_t>(n));
  auto eachSample = [&](auto&& take) {
    for (LONG i = 0; i < count; ++i) {
      const TBild* x = inputVector<TBild>(0, i, n, kSizesDiffer);
      const TKlassen* label = inputVector<TKlassen>(1, i, 1, kUnusableClasses);
      const LONG c = classNumber(label[0]);
      if (c < 1 || c > classMax) throw new zkProcEx("%s", kUnusableClasses);
      take(static_cast<size_t>(c), x);
    }
  };
  eachSample([&](size_t c, const TBild* x) { means.add(c, x); });
  means.finish(eachSample);
  if constexpr (std::is_integral_v<TWeights>) {
    for (size_t k = 0; k < classes; ++k)
      if (means.empty(k))
        throw new zkProcEx(
            "Der Klasse %d gehört keine Stichprobe an; ganzzahlige Gewichte können keine Klasse ohne Mittelwert "
            "speichern.",
            static_cast<int>(k + 1));
  }

  zkInterface::zkSetPin(0);
  zkMInfo record = classMeanRecord(n);
  for (size_t k = 0; k < classes; ++k) {
    zkInterface::zkSetMatrix(static_cast<LONG>(k));
    TWeights* out = zkInterface::zkGetOView<TWeights>(&record).data;
    if (means.empty(k))
      std::fill_n(out, n, zk::convert<TWeights>(std::numeric_limits<double>::quiet_NaN()));
    else
      zk::convertRow(means.row(k), out, static_cast<size_t>(n));
  }
}

// Feature vectors on input 1, class means on input 2; on output 1 the number of the nearest mean
// for every feature vector, or 0 when rejection is on and even that mean lies beyond the
// threshold. A mean that is not a number (a class without training samples) is never nearest; a
// feature vector without any comparable mean gets 0. A mean count that the output type cannot
// hold as a class number is refused before the first object.
template <class TBild, class TWeights, class TKlassen>
void EAKRecall() {
  zkSafety::zkCompareMLength(0, 1, -1);
  zk::passStreamMeta();
  ClassifierParams params;
  params.zkGetRecallParams();

  zkInterface::zkSetPin(1);
  const LONG meanCount = zkInterface::zkGetMCount();
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  const LONG n = zkInterface::zkGetVecLength();
  if (meanCount == 0) throw new zkProcEx("%s", kNoMeans);
  const auto means = inputVectors<TWeights>(1, meanCount, n, kSizesDiffer);
  const auto features = inputVectors<TBild>(0, count, n, kSizesDiffer);

  const bool reject = params.Reject != 0;
  const double threshold = reject ? params.threshold() : 0.0;
  zk::refuseUnheld<TKlassen>(meanCount, 1, "Klassen");
  ClassLabelStream<TKlassen> out;
  nearestNeighbours<TBild, TWeights, FloatSquare::InDouble>(
      features.data(), features.size(), means.data(), means.size(), static_cast<size_t>(n),
      metricOf(params.Euklid), 1, std::numeric_limits<double>::infinity(), BeyondRange::Place,
      [&](size_t i, const Neighbour* nearest, int) {
        const bool found = nearest[0].position >= 0 && !(reject && nearest[0].distance > threshold);
        out.write(static_cast<LONG>(i), zk::convert<TKlassen>(found ? nearest[0].position + 1 : 0));
      });
}

}  // namespace

}  // namespace classifier

// Input 1 (features), input 2 (classes) and output 1 (means) BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(EAKTrain) {
  classifier::ClassMeanPins::dispatch([](auto in1, auto in2, auto out) {
    classifier::EAKTrain<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

// Input 1 (features), input 2 (means) and output 1 (classes) BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(EAKRecall) {
  classifier::ClassMeanPins::dispatch([](auto in1, auto in2, auto out) {
    classifier::EAKRecall<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
