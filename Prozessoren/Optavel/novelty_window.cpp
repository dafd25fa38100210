// The window sums of "NOVAS": running means for the smoothed distance and the max filter of the
// threshold plane.
#include "novelty.hpp"

namespace optavel {

void windowMeans(const double* v, int32_t width, int32_t height, int32_t f, double* mean, std::vector<double>& work) {
  f = std::min(f, std::max(width, height));  // a wider window holds no more pixels
  const size_t w = static_cast<size_t>(width);
  work.resize(w * static_cast<size_t>(height + 1));
  double* sums = work.data() + w;  // each row's sums over the windows' columns
  double* down = work.data();      // the running sums of the window's rows
  for (int32_t r = 0; r < height; ++r) {
    const double* in = v + r * w;
    double* out = sums + r * w;
    double s = 0.0;
    for (int32_t c = 0; c <= std::min(f, width - 1); ++c) s += in[c];
    for (int32_t c = 0; c < width; ++c) {
      out[c] = s;
      if (c + f + 1 < width) s += in[c + f + 1];
      if (c - f >= 0) s -= in[c - f];
    }
  }
  std::fill(down, down + w, 0.0);
  for (int32_t r = 0; r <= std::min(f, height - 1); ++r)
    for (size_t c = 0; c < w; ++c) down[c] += sums[r * w + c];
  for (int32_t r = 0; r < height; ++r) {
    const int64_t rows = std::min(f, height - 1 - r) + std::min(f, r) + 1;
    for (int32_t c = 0; c < width; ++c) {
      const int64_t cols = std::min(f, width - 1 - c) + std::min(f, c) + 1;
      mean[r * w + c] = down[c] / static_cast<double>(rows * cols);
    }
    if (r + f + 1 < height)
      for (size_t c = 0; c < w; ++c) down[c] += sums[(r + f + 1) * w + c];
    if (r - f >= 0)
      for (size_t c = 0; c < w; ++c) down[c] -= sums[(r - f) * w + c];
  }
}

void maxFilter(const double* v, int32_t width, int32_t height, int32_t h, double* out) {
  h = std::min(h, std::max(width, height));
  const size_t w = static_cast<size_t>(width);
  std::vector<double> across(w * static_cast<size_t>(height));
  auto larger = [](double a, double b) { return b > a ? b : a; };
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c) {
      double m = 0.0;
      for (int32_t k = std::max(0, c - h); k <= std::min(width - 1, c + h); ++k) m = larger(m, v[r * w + k]);
      across[r * w + c] = m;
    }
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c) {
      double m = 0.0;
      for (int32_t k = std::max(0, r - h); k <= std::min(height - 1, r + h); ++k) m = larger(m, across[k * w + c]);
      out[r * w + c] = m > 255.0 ? 255.0 : m;
    }
}

}  // namespace optavel
