// The window sums of "NOVAS": block sums for the smoothed distance and the max filter of the
// threshold plane.
#include "novelty.hpp"

namespace optavel {

namespace {

// The sums of the windows [i - f, i + f] cut to 0 .. n - 1, one per i, of a line of n values
// (each a group of `lanes` doubles next to each other: one for a row, a whole row for a column
// of rows), into out. The line is taken as padded with f zeros at each end and cut into blocks
// of L = 2f + 1; the window starting at padded position a then is the sum from a to the end of
// its block plus the sum from the start of the next block to a + L - 1. Both are plain sums, so
// a window's sum only adds values it holds: its rounding stays within L units of the last place,
// and a value that is not finite reaches only the windows holding it.
// Single: one lane, known when compiled (the rows).
template <bool Single>
void lineSums(const double* in, size_t step, int32_t n, int32_t f, size_t laneCount, double* out, size_t outStep,
              std::vector<double>& work) {
  const size_t lanes = Single ? 1 : laneCount;
  const size_t L = 2 * static_cast<size_t>(f) + 1;
  const size_t m = static_cast<size_t>(n) + 2 * static_cast<size_t>(f);
  work.resize((2 * m + 1) * lanes);
  double* padded = work.data();
  double* suffix = padded + m * lanes;   // from a position to the end of its block
  double* prefix = suffix + m * lanes;  // from the start of the current block to the position
  std::fill(padded, padded + static_cast<size_t>(f) * lanes, 0.0);
  for (size_t k = 0; k < static_cast<size_t>(n); ++k)
    std::copy(in + k * step, in + k * step + lanes, padded + (k + static_cast<size_t>(f)) * lanes);
  std::fill(padded + (m - static_cast<size_t>(f)) * lanes, padded + m * lanes, 0.0);

  // `offset` runs with the position: its place in its block.
  for (size_t i = m, offset = (m - 1) % L; i-- > 0; offset = offset == 0 ? L - 1 : offset - 1) {
    const double* y = padded + i * lanes;
    double* s = suffix + i * lanes;
    if (offset == L - 1 || i == m - 1)
      std::copy(y, y + lanes, s);
    else
      for (size_t l = 0; l < lanes; ++l) s[l] = s[lanes + l] + y[l];
  }
  // The window ending at padded position e starts at a = e - L + 1, its output position; it is a
  // whole block when e ends one.
  for (size_t e = 0, offset = 0; e < m; ++e, offset = offset == L - 1 ? 0 : offset + 1) {
    const double* y = padded + e * lanes;
    if (offset == 0)
      std::copy(y, y + lanes, prefix);
    else
      for (size_t l = 0; l < lanes; ++l) prefix[l] += y[l];
    if (e + 1 < L) continue;
    const size_t a = e + 1 - L;
    double* o = out + a * outStep;
    if (offset == L - 1)
      std::copy(prefix, prefix + lanes, o);
    else
      for (size_t l = 0; l < lanes; ++l) o[l] = suffix[a * lanes + l] + prefix[l];
  }
}

}  // namespace

void windowMeans(const double* v, int32_t width, int32_t height, int32_t f, double* mean, std::vector<double>& work) {
  // A window wider than the picture along an axis holds no more of its pixels.
  const int32_t fx = std::min(f, width - 1), fy = std::min(f, height - 1);
  const size_t w = static_cast<size_t>(width);
  work.resize(w * static_cast<size_t>(height));  // each row's sums over the windows' columns
  std::vector<double> line;
  for (int32_t r = 0; r < height; ++r) lineSums<true>(v + r * w, 1, width, fx, 1, work.data() + r * w, 1, line);
  // The columns a strip at a time, which keeps the padded strip small.
  constexpr size_t kStrip = 64;
  for (size_t c0 = 0; c0 < w; c0 += kStrip)
    lineSums<false>(work.data() + c0, w, height, fy, std::min(kStrip, w - c0), mean + c0, w, line);
  for (int32_t r = 0; r < height; ++r) {
    const int64_t rowCount = std::min(fy, height - 1 - r) + std::min(fy, r) + 1;
    for (int32_t c = 0; c < width; ++c) {
      const int64_t colCount = std::min(fx, width - 1 - c) + std::min(fx, c) + 1;
      mean[r * w + c] /= static_cast<double>(rowCount * colCount);
    }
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
