// The window grid and the co-occurrence matrix of "Cooc".
#include <algorithm>
#include <cmath>

#include "cooc.hpp"

namespace optavel {

CoocGrid coocGrid(const CoocParams& p, int32_t width, int32_t height) {
  auto edges = [&](int32_t pos, int32_t count, int32_t incr, int32_t extent, int32_t size) {
    const int64_t first = std::max(pos, p.dist);
    int64_t end = first + static_cast<int64_t>(count) * incr;
    if (end + p.dist + extent > size) end = static_cast<int64_t>(size) - p.dist - extent;
    std::vector<int32_t> e;
    for (int64_t v = first; v < end; v += incr) e.push_back(static_cast<int32_t>(v));
    return e;
  };
  CoocGrid g;
  g.lefts = edges(p.winposx, p.xcount, p.xincr, p.winwidth, width);
  g.tops = edges(p.winposy, p.ycount, p.yincr, p.winheight, height);
  return g;
}

CoocMatrix::CoocMatrix(int32_t depth)
    : levels_(1 << depth),
      counts_(static_cast<size_t>(levels_) * levels_, 0),
      rowCounts_(levels_, 0),
      colCounts_(levels_, 0) {}

void CoocMatrix::count(const uint8_t* image, ptrdiff_t stride, int32_t left, int32_t top, int32_t width,
                       int32_t height, int32_t dist) {
  for (uint32_t cell : touched_) counts_[cell] = 0;
  touched_.clear();
  const ptrdiff_t offsets[4] = {dist, dist - dist * stride, -dist * stride, -dist - dist * stride};
  for (ptrdiff_t offset : offsets)
    for (int32_t r = top; r < top + height; ++r) {
      const uint8_t* ref = image + r * stride + left;
      for (int32_t c = 0; c < width; ++c) {
        const uint32_t cell = static_cast<uint32_t>(ref[c + offset]) * static_cast<uint32_t>(levels_) + ref[c];
        if (counts_[cell]++ == 0) touched_.push_back(cell);
      }
    }
  pairs_ = 4 * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
}

void CoocMatrix::features(double (&out)[kCoocFeatures]) const {
  const double total = static_cast<double>(pairs_);
  const uint32_t L = static_cast<uint32_t>(levels_);
  std::vector<uint32_t>& rows = rowCounts_;
  std::vector<uint32_t>& cols = colCounts_;
  for (uint32_t cell : touched_) {
    rows[cell / L] += counts_[cell];
    cols[cell % L] += counts_[cell];
  }
  double asm_ = 0, contrast = 0, sumP = 0, idm = 0, hxy = 0, hxy1 = 0;
  for (uint32_t cell : touched_) {
    const double p = counts_[cell] / total;
    const double i = cell / L, j = cell % L;
    asm_ += p * p;
    contrast += (i - j) * (i - j) * p;
    sumP += p;
    idm += p / (1.0 + (j - i) * (j - i));
    hxy -= p * std::log(p);
    hxy1 -= p * std::log((rows[cell / L] / total) * (cols[cell % L] / total));
  }
  const double mu = sumP / (static_cast<double>(L) * L);
  double variance = 0, hx = 0, hy = 0, sumPx = 0, sumPy = 0;
  for (uint32_t k = 0; k < L; ++k) {
    if (rows[k] != 0) {
      const double px = rows[k] / total;
      hx -= px * std::log(px);
      sumPx += px;
    }
    if (cols[k] != 0) {
      const double py = cols[k] / total;
      variance += (k - mu) * (k - mu) * py;
      hy -= py * std::log(py);
      sumPy += py;
    }
  }
  const double hxy2 = hx * sumPy + hy * sumPx;
  const double hmax = std::max(hx, hy);
  out[0] = asm_;
  out[1] = contrast;
  out[2] = variance;
  out[3] = idm;
  out[4] = hxy;
  out[5] = hmax == 0.0 ? 0.0 : (hxy1 - hxy) / hmax;
  out[6] = std::sqrt(std::max(0.0, 1.0 - std::exp(-2.0 * (hxy2 - hxy))));
  for (uint32_t cell : touched_) rows[cell / L] = cols[cell % L] = 0;
}

}  // namespace optavel
