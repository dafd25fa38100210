// The compute export of "NOVAS(R)" and its dispatcher.
#include <algorithm>

#include "novelty.hpp"
#include "novelty_params.hpp"
#include "same_size.hpp"
#include "zkEx.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace optavel {

namespace {

// The views of every matrix of input pin `pin`, each of the dimensions of `first`.
template <class T>
std::vector<zkMatrixView<const T>> allImages(LONG pin, const zkMInfo& first) {
  zkInterface::zkSetPin(pin);
  const LONG count = zkInterface::zkGetMCount();
  std::vector<zkMatrixView<const T>> images;
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    requireSameSize(first, info, pin, m);
    images.push_back(zkInterface::zkGetIView<T>());
  }
  return images;
}

// One "Novelty Images" matrix (x, y, 1 plane) per input image, with its name and user data; the
// output stream takes those of the "Images" stream. Training images must have the dimensions of
// input image 0, and the threshold matrix its x and y and 2 planes.
template <class TImages, class TTraining>
void NOVASR() {
  zkInterface::zkSetPin(0);
  NovasParams params;
  params.zkGetParams();
  params.check(false);
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  zkMInfo first;
  zkInfo::zkGetMInfo(&first);
  const auto images = allImages<TImages>(0, first);
  if (images.empty()) return;
  const auto training = allImages<TTraining>(1, first);
  zkInterface::zkSetPin(2);
  zkInterface::zkSetMatrix(0);
  zkMInfo thresholdInfo;
  zkInfo::zkGetMInfo(&thresholdInfo);
  if (thresholdInfo.x != first.x || thresholdInfo.y != first.y || thresholdInfo.planes != 2)
    throw new zkProcEx("Das Schwellwertbild muss die Breite und Höhe der Bilder und zwei Planes haben.");
  const auto threshold = zkInterface::zkGetIView<double>();

  const size_t n = static_cast<size_t>(first.x) * static_cast<size_t>(first.y);
  std::vector<double> nearest(n), work;
  const double scale = distanceScale(std::max(largestMagnitude(images), largestMagnitude(training)));
  PixelDistance distance(first.x, first.y, first.planes, params.inSmooth != 0 ? params.smoothHalf : -1,
                         params.kind == 0, scale);
  const bool slope = params.slope == 1;
  for (size_t i = 0; i < images.size(); ++i) {
    nearestDistance(images[i], training, distance, nearest.data(), work);
    for (double& d : nearest) d = unscaled(d, scale);
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(static_cast<LONG>(i));
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    info.planes = 1;
    const auto out = zkInterface::zkGetOView<double>(&info);
    for (int32_t r = 0; r < first.y; ++r)
      for (int32_t c = 0; c < first.x; ++c)
        out(c, r) = noveltyValue(nearest[static_cast<size_t>(r) * first.x + c], threshold(c, r, 0),
                                 threshold(c, r, 1), slope);
  }
}

}  // namespace

}  // namespace optavel

// "Images" and "Training Images" BYTE, LONG, float or double; "Threshold Image" and the output
// double.
ZK_EXPORT_UNDERSCORED(NOVASR) {
  optavel::NovasrPins::dispatch([](auto images, auto training, auto, auto) {
    optavel::NOVASR<zk::TypeOf<decltype(images)>, zk::TypeOf<decltype(training)>>();
  });
  return 1;
}
