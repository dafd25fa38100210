// The compute export of "Separ" and its dispatcher.
#include "separability.hpp"

#include <cmath>
#include <type_traits>

#include "class_labels.hpp"
#include "input_vectors.hpp"
#include "separability_params.hpp"
#include "zkProcExports.h"

namespace classifier {

namespace {

// The separability of the feature vectors on input 1 by their classes on input 2, reported in
// two protocol lines: "Separability Measure: qs\r\n" (or qsi) as the condensing begins, then
// "Feature Set Quality: <value>\r\n" with the value of the measure named there. Refused before
// any line: no sample (kTooFewData), a feature that is not a finite number ("Die Merkmale am 1.
// Input-Pin müssen endliche Zahlen sein.": the condensing would never end), and with the
// kernel's input checks off, a feature vector shorter than the first (kSizesDiffer) and a
// missing or empty class object (kUnusableClasses).
template <class TMerkmale, class TKlassen>
void SeparQs() {
  checkTrainingInputs();
  SeparParams params;
  params.zkGetParams();

  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  const LONG length = zkInterface::zkGetVecLength();
  if (count < 1) throw new zkProcEx("%s", kTooFewData);
  const auto features = inputVectors<TMerkmale>(0, count, length, kSizesDiffer);
  refuseNonFiniteFeatures(features, length);
  const auto M = static_cast<size_t>(count);
  std::vector<TKlassen> classes(M);
  std::vector<LONG> classNumbers(M);
  for (size_t s = 0; s < M; ++s) {
    classes[s] = inputVector<TKlassen>(1, static_cast<LONG>(s), 1, kUnusableClasses)[0];
    classNumbers[s] = classNumber(classes[s]);
  }

  zkNMessages::zkWriteProtocol("Separability Measure: %s\r\n", params.perClass() ? "qsi" : "qs");
  const Condensed condensed = condense(features.data(), classes.data(), M, static_cast<size_t>(length));
  const Separability q = separability(condensed, classNumbers.data(), M);
  zkNMessages::zkWriteProtocol("Feature Set Quality: %f\r\n", params.perClass() ? q.qsi : q.qs);
}

}  // namespace

}  // namespace classifier

// Input 1 ("Merkmale") and input 2 ("Klassen") BYTE, LONG, float or double; input 2 is read only
// when input 1 is served.
ZK_EXPORT_UNDERSCORED(SeparQs) {
  classifier::SeparabilityPins::dispatch([](auto features, auto classes) {
    classifier::SeparQs<zk::TypeOf<decltype(features)>, zk::TypeOf<decltype(classes)>>();
  });
  return 1;
}
