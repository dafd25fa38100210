// The compute export of "Contrast" and its dispatcher.
#include "contrast.hpp"

#include "class_labels.hpp"
#include "contrast_params.hpp"
#include "input_vectors.hpp"
#include "zkProcExports.h"

namespace classifier {

namespace {

// The contrast measure of the per-class values on input 1 (contrast.hpp), with the classes of
// input 2 when it is connected and ClassNot is 1. The protocol gets, per sample (counted from
// 1), "Debug: <s> <p> <c> <b>\r <a>\r\n" with class information, or "Debug: <s> <p>  <b>\r
// <a>\r\n" without it when ClassNot is 0; then "Contrast Measure qk: <qk>\r\n". When "Projection
// coordinates" is connected it takes the name and user data of the "Features" stream, and
// object s becomes the pair (b, a) of sample s, or (a, b) for a sample counted with a minus sign.
// Refused: no sample at all (kTooFewData); with the kernel's input checks off, a feature vector
// shorter than the first (kSizesDiffer) and a missing or empty class object (kUnusableClasses).
// A failure while the samples are processed ends the run with its error; the lines and objects
// before it stay.
template <class TFeatures, class TClasses>
void kontrastQk() {
  KontrastParams params;
  params.zkGetRunParams();
  zkInterface::zkSetPin(0);
  const LONG n = zkInterface::zkGetMCount();
  zkInterface::zkSetMatrix(0);
  const LONG length = zkInterface::zkGetVecLength();
  zkInterface::zkSetPin(1);
  const bool classesConnected = zkPin::zkGetIPinOccupied();
  if (classesConnected) {
    zkSafety::zkCompareMCount(0, 1, -1);
    zkSafety::zkCompareMLength(0, -1);
    zkSafety::zkCompareMLength(1, -1);
  }
  if (n < 1) throw new zkProcEx("%s", kTooFewData);

  zkInterface::zkSetPin(0);
  const bool projection = zkPin::zkGetOPinOccupied();
  if (projection) {
    zkMInfo meta;
    zkInfo::zkGetMetaInfo(&meta);
    zkInfo::zkSetMetaInfo(&meta);
  }
  zkMInfo record = rowRecord(2);
  const bool classInformation = classesConnected && params.ClassNot == 1;
  const bool minimum = params.minimumSelection();
  double sum = 0;
  for (LONG s = 0; s < n; ++s) {
    const TFeatures* features = inputVector<TFeatures>(0, s, length, kSizesDiffer);
    const Leading l = leadingValues(features, length, minimum);
    const double t = contrastTerm(l, minimum);
    bool plus = true;
    if (classInformation) {
      const LONG c = classNumber(inputVector<TClasses>(1, s, 1, kUnusableClasses)[0]);
      plus = l.position == c;
      sum = plus ? t + sum : sum - t;
      zkNMessages::zkWriteProtocol("Debug: %d %d %d %f\r %f\r\n", s + 1, l.position, c, l.value, l.runnerUp);
    } else {
      sum = t + sum;
      if (params.ClassNot == 0)
        zkNMessages::zkWriteProtocol("Debug: %d %d  %f\r %f\r\n", s + 1, l.position, l.value, l.runnerUp);
    }
    if (projection) {
      zkInterface::zkSetPin(0);
      zkInterface::zkSetMatrix(s);
      double* pair = zkInterface::zkGetOView<double>(&record).data;
      pair[0] = plus ? l.value : l.runnerUp;
      pair[1] = plus ? l.runnerUp : l.value;
    }
  }
  zkNMessages::zkWriteProtocol("Contrast Measure qk: %f\r\n", sum / static_cast<double>(n));
}

}  // namespace

}  // namespace classifier

// Input 1 ("Features") and input 2 ("Classes") BYTE, LONG, float or double, output 1
// ("Projection coordinates") double; the types of input 2 and output 1 are read whether they are
// connected or not.
ZK_EXPORT_UNDERSCORED(KontrastQk) {
  classifier::ContrastPins::dispatch([](auto features, auto classes, auto) {
    classifier::kontrastQk<zk::TypeOf<decltype(features)>, zk::TypeOf<decltype(classes)>>();
  });
  return 1;
}
