// The compute export of "NOVAS(T)" and its dispatcher.
#include "novelty.hpp"
#include "novelty_params.hpp"
#include "same_size.hpp"
#include "zkInputPresent.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace optavel {

namespace {

// Output matrix 0, the "Threshold Image" (x, y, 2 planes, double), with the name and user data of
// training image 0; the output stream takes those of the "Images" stream. All training images
// must have the dimensions of the first.
template <class TIn>
void NOVAST() {
  zkSafety::zkCompareStreams(0, -1);
  NovasParams params;
  params.zkGetParams();
  params.check(true);
  zk::passStreamMeta();
  zk::requireInputMatrices(0, "Es werden Bilder erwartet (x>0, y>0, Planes>0).");
  zkInterface::zkSetMatrix(0);
  zkMInfo first;
  zkInfo::zkGetMInfo(&first);
  zkMInfo outInfo;
  first.CopyName(&outInfo);
  first.CopyUserDef(&outInfo);
  outInfo.x = first.x;
  outInfo.y = first.y;
  outInfo.planes = 2;
  const LONG count = zkInterface::zkGetMCount();

  std::vector<zkMatrixView<const TIn>> images;
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    requireSameSize(first, info, 0, m);
    images.push_back(zkInterface::zkGetIView<TIn>());
  }
  zkInterface::zkSetMatrix(0);
  const auto out = zkInterface::zkGetOView<double>(&outInfo);

  const size_t n = static_cast<size_t>(first.x) * static_cast<size_t>(first.y);
  std::vector<double> theta(n), sigma(n);
  const double scale = distanceScale(largestMagnitude(images));
  PixelDistance distance(first.x, first.y, first.planes, params.inSmooth != 0 ? params.smoothHalf : -1,
                         params.kind == 0, scale);
  trainNovelty(images, distance, params.slope == 1, theta.data(), sigma.data());
  // The deviation is a distance only with "NTSlope" 1; otherwise it is the constant 1.0.
  for (size_t q = 0; q < n; ++q) {
    theta[q] = unscaled(theta[q], scale);
    if (params.slope == 1) sigma[q] = unscaled(sigma[q], scale);
  }
  if (params.thetaSmooth == 1) {
    const std::vector<double> copy = theta;
    maxFilter(copy.data(), first.x, first.y, params.maxHalf, theta.data());
  }
  for (int32_t r = 0; r < first.y; ++r)
    for (int32_t c = 0; c < first.x; ++c) {
      out(c, r, 0) = theta[static_cast<size_t>(r) * first.x + c];
      out(c, r, 1) = sigma[static_cast<size_t>(r) * first.x + c];
    }
}

}  // namespace

}  // namespace optavel

// "Images" BYTE, LONG, float or double; the output double.
ZK_EXPORT_UNDERSCORED(NOVAST) {
  optavel::NovastPins::dispatch([](auto in, auto) { optavel::NOVAST<zk::TypeOf<decltype(in)>>(); });
  return 1;
}
