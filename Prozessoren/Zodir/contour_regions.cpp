#include "contour_regions.hpp"

#include <algorithm>
#include <vector>

#include "zkWorkPool.h"

namespace zodir {

namespace {

// Erosion phase: U(r, c) counts the rows, ending at row r, in which the whole window row of column
// c holds L(r, c) (above 0), stacked while the label stays the same. Row r's window row is uniform
// exactly when the run of equal labels around c covers [max(0, c - h), min(X - 1, c + h)].
void stackUniformRows(const LabelPlane& L, int64_t h, LabelPlane& U) {
  const int32_t X = L.width();
  for (int32_t r = 0; r < L.height(); ++r) {
    const int32_t* l = L.row(r);
    const int32_t* lu = r > 0 ? L.row(r - 1) : nullptr;
    const int32_t* uu = r > 0 ? U.row(r - 1) : nullptr;
    int32_t* u = U.row(r);
    for (int32_t s = 0; s < X;) {
      int32_t e = s;
      while (e + 1 < X && l[e + 1] == l[s]) ++e;
      for (int32_t c = s; c <= e; ++c) {
        const bool uniform = l[c] > 0 && (s == 0 || c - h >= s) && (e == X - 1 || c + h <= e);
        u[c] = !uniform ? 0 : (lu != nullptr && uu[c] > 0 && lu[c] == l[c] ? uu[c] + 1 : 1);
      }
      s = e + 1;
    }
  }
}

// The core test of pixel (r, c): the rows of its window, t to b, stack uniformly up to row b.
inline bool isCore(const LabelPlane& U, int32_t r, int32_t c, int64_t h) {
  const int64_t t = std::max<int64_t>(0, r - h);
  const int64_t b = std::min<int64_t>(U.height() - 1, r + h);
  return U.at(c, static_cast<int32_t>(b)) >= b - t + 1;
}

// Opening's dilation: L keeps its label where a core pixel (C = 1) lies within the window. C is
// first spread along the rows in place (prefix counts), then along the columns with a running
// count per column.
void keepNearCores(LabelPlane& L, int64_t h, LabelPlane& C) {
  const int32_t X = L.width(), Y = L.height();
  std::vector<int32_t> prefix = allocating([&] { return std::vector<int32_t>(static_cast<size_t>(X) + 1, 0); });
  for (int32_t r = 0; r < Y; ++r) {
    int32_t* c = C.row(r);
    for (int32_t x = 0; x < X; ++x) prefix[x + 1] = prefix[x] + c[x];
    for (int32_t x = 0; x < X; ++x) {
      const int64_t lo = std::max<int64_t>(0, x - h), hi = std::min<int64_t>(X, x + h + 1);
      c[x] = prefix[hi] - prefix[lo] > 0;
    }
  }
  std::vector<int32_t> count = allocating([&] { return std::vector<int32_t>(static_cast<size_t>(X), 0); });
  const int64_t firstRows = std::min<int64_t>(Y - 1, h);
  for (int64_t r = 0; r <= firstRows; ++r) {
    const int32_t* c = C.row(static_cast<int32_t>(r));
    for (int32_t x = 0; x < X; ++x) count[x] += c[x];
  }
  for (int32_t r = 0; r < Y; ++r) {
    int32_t* l = L.row(r);
    for (int32_t x = 0; x < X; ++x)
      if (count[x] == 0) l[x] = 0;
    if (r + h + 1 < Y) {
      const int32_t* in = C.row(static_cast<int32_t>(r + h + 1));
      for (int32_t x = 0; x < X; ++x) count[x] += in[x];
    }
    if (r - h >= 0) {
      const int32_t* out = C.row(static_cast<int32_t>(r - h));
      for (int32_t x = 0; x < X; ++x) count[x] -= out[x];
    }
  }
}

}  // namespace

LabelPlane::LabelPlane(int32_t width, int32_t height, Unset)
    : width_(width),
      height_(height),
      cells_(allocating([&] { return zk::Scratch<int32_t>(static_cast<size_t>(width) * static_cast<size_t>(height)); })) {}

LabelPlane::LabelPlane(int32_t width, int32_t height) : LabelPlane(width, height, Unset{}) {
  std::fill(cells_.get(), cells_.get() + cells_.size(), 0);
}

void smoothRanges(LabelPlane& ranges, int32_t h, ContourSmoothing kind, LabelPlane& scratch) {
  if (h < 1) return;
  const int64_t hw = h;
  stackUniformRows(ranges, hw, scratch);
  for (int32_t r = 0; r < ranges.height(); ++r) {
    int32_t* l = ranges.row(r);
    int32_t* c = scratch.row(r);
    for (int32_t x = 0; x < ranges.width(); ++x) {
      const bool core = isCore(scratch, r, x, hw);
      if (kind == ContourSmoothing::Erosion) {
        if (!core) l[x] = 0;
      } else {
        c[x] = core;  // rows below r still hold their stack counts, which later rows read
      }
    }
  }
  if (kind == ContourSmoothing::Opening) keepNearCores(ranges, hw, scratch);
}

int32_t labelRegions(const LabelPlane& ranges, LabelPlane& regions) {
  const int32_t X = ranges.width(), Y = ranges.height();
  // Provisional labels with their union-find parents; a parent is never above its label, so the
  // root of a region is its smallest label, the one given to its first pixel in raster order.
  // Kept by the library from call to call with its capacity (zkWorkPool.h), so that labelling a
  // picture like the last one allocates nothing.
  const auto table = zk::workPool<std::vector<int32_t>>().take();
  std::vector<int32_t>& parent = *table;
  parent.assign(1, 0);
  auto find = [&](int32_t l) {
    while (parent[l] != l) l = parent[l] = parent[parent[l]];
    return l;
  };
  auto join = [&](int32_t a, int32_t b) {
    a = find(a);
    b = find(b);
    if (a < b)
      parent[b] = a;
    else
      parent[a] = b;
  };
  allocating([&] {
    for (int32_t y = 0; y < Y; ++y) {
      const int32_t* r = ranges.row(y);
      const int32_t* ru = y > 0 ? ranges.row(y - 1) : nullptr;
      int32_t* w = regions.row(y);
      const int32_t* wu = y > 0 ? regions.row(y - 1) : nullptr;
      for (int32_t x = 0; x < X; ++x) {
        const int32_t v = r[x];
        if (v <= 0) {
          w[x] = 0;
          continue;
        }
        const bool up = ru != nullptr && ru[x] == v;
        if (x > 0 && r[x - 1] == v) {
          w[x] = w[x - 1];
          if (up && wu[x] != w[x]) join(w[x], wu[x]);
        } else if (up) {
          w[x] = wu[x];
        } else {
          w[x] = static_cast<int32_t>(parent.size());
          parent.push_back(w[x]);
        }
      }
    }
    return 0;
  });
  // Final numbers in the order of the roots, which is the raster order of the regions.
  int32_t next = 0;
  for (size_t l = 1; l < parent.size(); ++l) parent[l] = parent[l] == static_cast<int32_t>(l) ? ++next : parent[parent[l]];
  int32_t* w = regions.data();
  for (size_t i = 0; i < regions.size(); ++i) w[i] = parent[w[i]];
  return next;
}

}  // namespace zodir
