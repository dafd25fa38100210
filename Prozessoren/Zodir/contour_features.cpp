#include "contour_features.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "contour_outputs.hpp"

namespace zodir {

namespace {

inline int32_t trunc32(double v) { return static_cast<int32_t>(v); }

struct Walk {
  bool stopped = false;
  int32_t x = 0;
  int32_t y = 0;
};

// One line of the symmetry: |dA - dB| of its two walks, steps 0, sign, 2 sign, ... up to `last`.
float lineValue(const LabelPlane& map, int32_t F, double cx, double cy, double t, int sign, int32_t last) {
  const int32_t W = map.width(), H = map.height();
  Walk a, b;
  auto marked = [&](int32_t y, double u) { return y >= 0 && y < H && u >= 0 && u < W && map.at(trunc32(u), y) == F; };
  for (int32_t s = 0; s <= last; ++s) {
    const double i = static_cast<double>(sign) * s;
    if (!a.stopped) a.y = trunc32(t * i + cy);
    if (!b.stopped) b.y = trunc32(cy - t * i);
    const double ua = cx + i, ub = cx - i;
    if (!a.stopped && marked(a.y, ua)) a = {true, trunc32(ua), a.y};
    if (!b.stopped && marked(b.y, ub)) b = {true, trunc32(ub), b.y};
    if (!a.stopped && (a.y >= H || ua >= W - 1)) a = {true, trunc32(ua), a.y};
    if (!b.stopped && (b.y < 0 || ub <= 0)) b = {true, trunc32(ub), b.y};
  }
  const double end = static_cast<double>(sign) * last;
  if (!a.stopped) a.x = trunc32(cx + end);
  if (!b.stopped) b.x = trunc32(cx - end);
  const double da = std::sqrt((a.x - cx) * (a.x - cx) + (a.y - cy) * (a.y - cy));
  const double db = std::sqrt((b.x - cx) * (b.x - cx) + (b.y - cy) * (b.y - cy));
  return static_cast<float>(std::fabs(da - db));
}

}  // namespace

float regionSymmetry(const LabelPlane& contourMap, int32_t F, float cx, float cy, float largestSquaredDistance) {
  const float R = static_cast<float>(std::sqrt(static_cast<double>(largestSquaredDistance)));
  // No pixel: no walk. The bound is 2^31 as a float; the last step below it fits an int32.
  if (!(R >= 0 && R < static_cast<float>(std::numeric_limits<int32_t>::max() - 1))) return 0;
  const auto last = static_cast<int32_t>(std::floor(static_cast<double>(R) + 1.0));
  float S = 0;
  for (int sign : {1, -1})
    for (double angle = 0.0; angle < 0.785; angle += 0.01) {
      const float v = lineValue(contourMap, F, cx, cy, std::tan(angle), sign, last);
      if (v > S) S = v;
    }
  return S;
}

std::vector<RegionFeatures> measureRegions(const LabelPlane& regions, int32_t n, bool withSymmetry,
                                           LabelPlane& scratch) {
  const int32_t X = regions.width();
  const std::vector<uint8_t> contour = contourMask(regions);
  const RegionPixels pixels(regions, n);
  std::vector<RegionFeatures> features = allocating([&] { return std::vector<RegionFeatures>(n); });
  std::vector<float> largest = allocating([&] { return std::vector<float>(n, -1.0f); });
  auto column = [X](uint32_t i) { return static_cast<int32_t>(i % static_cast<uint32_t>(X)); };
  auto row = [X](uint32_t i) { return static_cast<int32_t>(i / static_cast<uint32_t>(X)); };
  for (int32_t r = 1; r <= n; ++r) {
    RegionFeatures& f = features[r - 1];
    // The sums in double: in single precision they round at every addition once beyond 2^24,
    // and a 1000 x 1000 region had its centroid off its middle.
    double columns = 0, rows = 0;
    f.left = f.top = std::numeric_limits<int32_t>::max();
    for (size_t k = pixels.begin(r); k < pixels.end(r); ++k) {
      const uint32_t i = pixels[k];
      const int32_t x = column(i), y = row(i);
      f.perimeter += contour[i];
      ++f.area;
      columns += x;
      rows += y;
      f.left = std::min(f.left, x);
      f.top = std::min(f.top, y);
      f.right = std::max(f.right, x);
      f.bottom = std::max(f.bottom, y);
    }
    f.cx = static_cast<float>(columns / f.area);
    f.cy = static_cast<float>(rows / f.area);
    const int64_t perimeterSquared = static_cast<int64_t>(f.perimeter) * f.perimeter;
    f.compactness = static_cast<float>(static_cast<double>(perimeterSquared) / (f.area * kFourPi));
    auto smallest = static_cast<float>(static_cast<int64_t>(X) * regions.height());
    for (size_t k = pixels.begin(r); k < pixels.end(r); ++k) {
      const double dx = column(pixels[k]) - static_cast<double>(f.cx);
      const double dy = row(pixels[k]) - static_cast<double>(f.cy);
      const auto d = static_cast<float>(dx * dx + dy * dy);
      largest[r - 1] = std::max(largest[r - 1], d);
      smallest = std::min(smallest, d);
    }
    f.outerRadius = std::sqrt(static_cast<double>(largest[r - 1]));
    f.innerRadius = std::sqrt(static_cast<double>(smallest));
  }
  if (withSymmetry) {
    // The contour map: each region's number at its contour pixels, 0 elsewhere.
    for (size_t i = 0; i < regions.size(); ++i) scratch.data()[i] = contour[i] != 0 ? regions.data()[i] : 0;
    for (int32_t r = 1; r <= n; ++r) {
      RegionFeatures& f = features[r - 1];
      f.symmetry = regionSymmetry(scratch, r, f.cx, f.cy, largest[r - 1]);
    }
  }
  return features;
}

}  // namespace zodir
