// The smoothing and the valley search of "Histo Segmentation".
#include <cmath>

#include "segmentation_histogram.hpp"

namespace zodir {

void HistoCounts::smooth(int32_t halfWidth, int32_t passes) {
  std::array<int64_t, kBins + 1> sum{};
  for (int32_t pass = 0; pass < passes; ++pass) {
    for (int b = 0; b < kBins; ++b) sum[b + 1] = sum[b] + smoothed_[b];
    for (int b = 0; b < kBins; ++b) {
      const int64_t lo = std::max<int64_t>(0, int64_t{b} - halfWidth);
      const int64_t hi = std::min<int64_t>(kBins - 1, int64_t{b} + halfWidth);
      raw_[b] = static_cast<int32_t>((sum[hi + 1] - sum[lo]) / (hi - lo + 1));
    }
    // A pass that changes nothing leaves every later pass nothing to change: the counts have
    // settled, and the remaining passes (a workspace may ask for two billion) are skipped.
    if (raw_ == smoothed_) break;
    smoothed_ = raw_;
  }
}

std::vector<int32_t> HistoCounts::markMinima(int32_t down, int32_t up) {
  std::vector<int32_t> found;
  int32_t falling = 0, rising = 0;
  // The bin the last falling step led to, and the equal steps that directly followed it.
  int32_t floorStart = 0, floorSteps = 0;
  bool onFloor = true;
  for (int32_t p = 0; p + 1 < kBins; ++p) {
    const int32_t a = smoothed_[p], b = smoothed_[p + 1];
    if (a == b) {
      if (onFloor) ++floorSteps;
    } else if (a > b) {
      ++falling, rising = 0;
      floorStart = p + 1, floorSteps = 0, onFloor = true;
    } else {
      rising = falling < down ? 0 : rising + 1;
      onFloor = false;
    }
    if (rising > up && falling < down) falling = 0, rising = 0;
    if (falling >= down && rising >= up) {
      // With no steps asked for ("down" or "up" 0) a valley can end on the bin the last one
      // marked: it is that valley, counted once.
      const int32_t m = floorStart + floorSteps / 2;
      if (found.empty() || found.back() != m) found.push_back(m);
      falling = 0, rising = 0;
      // A valley found without a falling step since the last one starts at the bin reached.
      floorStart = p + 1, floorSteps = 0, onFloor = true;
    }
  }
  for (int32_t m : found) smoothed_[m] = -1;
  return found;
}

float histogramPeak(const HistoCounts::Bins& s) {
  float peak = 0.0f;
  for (int32_t c : s)
    if (c > 0) peak = std::max(peak, static_cast<float>(std::sqrt(static_cast<double>(c))));
  return peak;
}

}  // namespace zodir
