// The compute export of "Ovl" and its dispatcher.
#include "overlap.hpp"

#include "class_labels.hpp"
#include "input_vectors.hpp"
#include "overlap_params.hpp"
#include "zkProcExports.h"

namespace classifier {

namespace {

// The overlap of the feature vectors on input 1 by their classes on input 2 (overlapQuality),
// reported in one protocol line, "Bis hierher Überlappungsgüte (qo''):  <value>" (qo', qo for
// the other variants), and, when "Guetewert" is connected, as its one object: one double. Fewer
// than two samples are refused (kTooFewData), and so is a feature that is not a finite number
// (its distances have no meaning: qo' gave NaN); so are, with the kernel's input checks off, a
// feature vector shorter than the first (kSizesDiffer) and a missing or empty class object
// (kUnusableClasses). Nothing is written before the value is known.
template <class TMerkmale, class TKlassen>
void overlap() {
  checkTrainingInputs();
  OvlParams params;
  params.zkGetParams();

  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG n = zkInterface::zkGetMCount();
  const LONG length = zkInterface::zkGetVecLength();
  const int k = overlapNeighbours(params.k, static_cast<size_t>(n));
  if (k < 1) throw new zkProcEx("%s", kTooFewData);
  const auto features = inputVectors<TMerkmale>(0, n, length, kSizesDiffer);
  refuseNonFiniteFeatures(features, length);
  std::vector<LONG> classes(static_cast<size_t>(n));
  for (LONG s = 0; s < n; ++s)
    classes[static_cast<size_t>(s)] = classNumber(inputVector<TKlassen>(1, s, 1, kUnusableClasses)[0]);
  const OverlapQuality quality = overlapQuality(features.data(), features.size(), static_cast<size_t>(length),
                                                classes.data(), k, params.OvlApriori != 0);
  const double value = quality.selected(params.qo);

  zkInterface::zkSetPin(0);
  if (zkPin::zkGetOPinOccupied()) {
    zkInterface::zkSetMatrix(0);
    zkMInfo record = rowRecord(1);
    zkInterface::zkGetOView<double>(&record).data[0] = value;
  }
  const char* variant = params.qo == 0 ? "qo''" : params.qo == 1 ? "qo'" : "qo";
  zkNMessages::zkWriteProtocol("Bis hierher Überlappungsgüte (%s):  %f\r\n", variant, value);
}

}  // namespace

}  // namespace classifier

// Input 1 ("Merkmale") and input 2 ("Klassen") BYTE, LONG, float or double; output 1
// ("Guetewert") double, whether it is connected or not.
ZK_EXPORT_UNDERSCORED(Overlap) {
  classifier::OverlapPins::dispatch([](auto features, auto classes, auto) {
    classifier::overlap<zk::TypeOf<decltype(features)>, zk::TypeOf<decltype(classes)>>();
  });
  return 1;
}
