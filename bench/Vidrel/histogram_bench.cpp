// "Histogramm" (256 bins, raw counts) of a one-plane BYTE image through the kernel, beside
// cv::calcHist.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
#include <opencv2/imgproc.hpp>

namespace {

void Histogram(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<BYTE> image = norvbench::randomValues<BYTE>(norvbench::pixels(state));
  norvbench::ExportCall call(VIDREL_LIBRARY, "_GWHistogramm",
                             {norvbench::par(LONG{0}), norvbench::par(LONG{8}), norvbench::par(LONG{0})});
  call.input(image.data(), s, s);
  call.output(zkDOUBLE);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<double> bins = call.result<double>(0);
    double total = 0;
    for (double b : bins) total += b;
    return bins.size() == 256 && total == static_cast<double>(image.size()) &&
           bins[image[5]] == static_cast<double>(std::count(image.begin(), image.end(), image[5]));
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(image, s);
  const int channels[] = {0};
  const int bins[] = {256};
  const float range[] = {0, 256};
  const float* ranges[] = {range};
  cv::Mat hist;
  norvbench::besidePeer(state, call, [&] { cv::calcHist(&in, 1, channels, cv::Mat(), hist, 1, bins, ranges); });
}
NORVALIS_BESIDE_PEER(Histogram);

}  // namespace
#endif
