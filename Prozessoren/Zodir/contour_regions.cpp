#include "contour_regions.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <cstdint>
#include <new>
#include <vector>

#include "zkRowBands.h"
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

// The working memory of a labelling, kept by the library from call to call with its capacity, so
// that labelling a picture like the last one allocates nothing.
struct LabelTables {
  std::vector<std::vector<int32_t>> parent;  // per band: its provisional labels' parents
  std::vector<int32_t> offset;               // per band: the global number of its label 0
  std::vector<int32_t> global;               // every band's labels, one after the other
  std::vector<std::vector<int32_t>> rows;    // per band: two rows of range labels
  std::vector<int32_t> edge;                 // the two rows of range labels at a band edge
};

// The end of the run of labels equal to r[s] that starts at s, in a row of X labels: four at a
// time while they all match, without a branch per label.
inline int32_t runEnd(const int32_t* r, int32_t s, int32_t X) {
  const int32_t v = r[s];
  int32_t e = s + 1;
  while (e + 4 <= X && ((r[e] ^ v) | (r[e + 1] ^ v) | (r[e + 2] ^ v) | (r[e + 3] ^ v)) == 0) e += 4;
  while (e < X && r[e] == v) ++e;
  return e;
}

// Where the pixels above a run stop adding anything: from x, the last position before e at which
// the row above still holds range v and the provisional label `above` (four at a time while they
// do).
inline int32_t sameAbove(const int32_t* ru, const int32_t* wu, int32_t x, int32_t e, int32_t v, int32_t above) {
  while (x + 4 < e && ((wu[x + 1] ^ above) | (wu[x + 2] ^ above) | (wu[x + 3] ^ above) | (wu[x + 4] ^ above) |
                       (ru[x + 1] ^ v) | (ru[x + 2] ^ v) | (ru[x + 3] ^ v) | (ru[x + 4] ^ v)) == 0)
    x += 4;
  while (x + 1 < e && wu[x + 1] == above && ru[x + 1] == v) ++x;
  return x;
}

// n labels `label` from w on: eight stores at a time, which the compiler joins into vector
// stores; label 0 (no region, most of many pictures) as a memset.
inline void fillRun(int32_t* w, int32_t n, int32_t label) {
  if (label == 0) {
    std::memset(w, 0, sizeof(int32_t) * static_cast<size_t>(n));
    return;
  }
  int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    w[i] = w[i + 1] = w[i + 2] = w[i + 3] = w[i + 4] = w[i + 5] = w[i + 6] = w[i + 7] = label;
  for (; i < n; ++i) w[i] = label;
}

// Labels rows y0 .. y1 - 1 on their own (the row above y0 is not looked at): provisional labels
// 1, 2, ... in the raster order of the band into `regions`, with their union-find parents. A
// parent is never above its label, so the root of a region is its smallest label, the one its
// first pixel took. On return every label's parent is its root. `buffers` has room for two rows.
// False when a row is refused.
bool labelBand(const RangeRows& rows, LabelPlane& regions, int32_t y0, int32_t y1, std::vector<int32_t>& parent,
               int32_t* buffers) {
  const int32_t X = rows.width;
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
  // Row by row, run by run: a run of equal range labels takes the label of the first pixel above
  // it of its range, joined with the others above it, or a new label where it has none. The first
  // pixel of a region in raster order has none above it, so its run takes the region's smallest
  // label.
  const int32_t* ru = nullptr;
  for (int32_t y = y0; y < y1; ++y) {
    const int32_t* r = rows.row(rows.context, y, buffers + (y % 2) * static_cast<ptrdiff_t>(X));
    if (r == nullptr) return false;
    int32_t* w = regions.row(y);
    const int32_t* wu = y > y0 ? regions.row(y - 1) : nullptr;
    for (int32_t s = 0; s < X;) {
      const int32_t v = r[s];
      const int32_t e = runEnd(r, s, X);
      int32_t label = 0;
      if (v > 0 && ru != nullptr) {
        for (int32_t x = s; x < e; ++x) {
          if (ru[x] != v) continue;
          const int32_t above = wu[x];
          if (label == 0)
            label = above;
          else if (above != label)
            join(label, above);
          // The pixels above that go on in the same run of labels add nothing.
          x = sameAbove(ru, wu, x, e, v, above);
        }
      }
      if (v > 0 && label == 0) {
        label = static_cast<int32_t>(parent.size());
        parent.push_back(label);
      }
      fillRun(w + s, e - s, label);
      s = e;
    }
    ru = r;
  }
  // In rising order each parent, being smaller, already holds its root.
  for (size_t l = 1; l < parent.size(); ++l) parent[l] = parent[parent[l]];
  return true;
}

// The number of bands a labelling of a picture is split into: one on one thread or for a small
// picture, else a few per thread so that bands of unequal work even out, each of some rows.
int32_t bandCount(int32_t width, int32_t height) {
  constexpr int32_t kMinRows = 16;
  const double work = static_cast<double>(width) * height;
  const int threads = zk::rowBandThreads();
  if (threads <= 1 || work < 4 * zk::kBandWork) return 1;
  return std::clamp(height / kMinRows, 1, 4 * threads);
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
  const RangeRows rows{ranges.width(), ranges.height(), &ranges,
                       [](const void* plane, int32_t y, int32_t*) { return static_cast<const LabelPlane*>(plane)->row(y); }};
  return labelRegions(rows, regions);
}

int32_t labelRegions(const RangeRows& rows, LabelPlane& regions, const RegionSink* sink) {
  const int32_t X = rows.width, Y = rows.height;
  const int32_t bands = bandCount(X, Y);
  const auto band = [&](int32_t b) { return static_cast<int32_t>(static_cast<int64_t>(Y) * b / bands); };
  const auto tables = zk::workPool<LabelTables>().take();
  LabelTables& t = *tables;
  std::atomic<bool> refused = false;
  allocating([&] {
    if (t.parent.size() < static_cast<size_t>(bands)) t.parent.resize(static_cast<size_t>(bands));
    if (t.rows.size() < static_cast<size_t>(bands)) t.rows.resize(static_cast<size_t>(bands));
    for (int32_t b = 0; b < bands; ++b) t.rows[b].resize(2 * static_cast<size_t>(X));
    zk::forRowBands(0, bands, static_cast<double>(X) * Y / bands, [&](ptrdiff_t b0, ptrdiff_t b1) {
      for (auto b = static_cast<int32_t>(b0); b < b1; ++b)
        if (!labelBand(rows, regions, band(b), band(b + 1), t.parent[b], t.rows[b].data())) refused = true;
    });
    return 0;
  });
  if (refused) return -1;

  // One table over every band: band b's label l is number offset[b] + l, its parent the band's
  // root. Regions that cross the edge between two bands are joined there, the smaller number
  // becoming the root, so that a root is still the first label of its region in raster order.
  std::vector<int32_t>* table = &t.parent[0];
  if (bands > 1) {
    allocating([&] {
      t.offset.resize(static_cast<size_t>(bands));
      int64_t total = 0;
      for (int32_t b = 0; b < bands; ++b) {
        t.offset[b] = static_cast<int32_t>(total);
        total += static_cast<int64_t>(t.parent[b].size()) - 1;
      }
      if (total > INT32_MAX - 1) throw std::bad_alloc();
      t.global.resize(static_cast<size_t>(total) + 1);
      t.edge.resize(2 * static_cast<size_t>(X));
      return 0;
    });
    std::vector<int32_t>& g = t.global;
    g[0] = 0;
    for (int32_t b = 0; b < bands; ++b) {
      const std::vector<int32_t>& p = t.parent[b];
      const int32_t o = t.offset[b];
      for (size_t l = 1; l < p.size(); ++l) g[o + l] = o + p[l];
    }
    auto find = [&](int32_t l) {
      while (g[l] != l) l = g[l] = g[g[l]];
      return l;
    };
    for (int32_t b = 1; b < bands; ++b) {
      const int32_t y = band(b);
      const int32_t* ru = rows.row(rows.context, y - 1, t.edge.data());
      const int32_t* r = rows.row(rows.context, y, t.edge.data() + X);
      const int32_t *w = regions.row(y), *wu = regions.row(y - 1);
      const int32_t o = t.offset[b], ou = t.offset[b - 1];
      for (int32_t x = 0; x < X; ++x) {
        if (r[x] <= 0 || ru[x] != r[x]) continue;
        const int32_t a = find(ou + wu[x]), c = find(o + w[x]);
        if (a < c)
          g[c] = a;
        else if (c < a)
          g[a] = c;
      }
    }
    table = &g;
  }

  // Final numbers in the order of the roots, which is the raster order of the regions: in rising
  // order a label's parent, being smaller, already holds its final number.
  std::vector<int32_t>& final = *table;
  int32_t next = 0;
  for (size_t l = 1; l < final.size(); ++l) final[l] = final[l] == static_cast<int32_t>(l) ? ++next : final[final[l]];
  if (sink != nullptr) sink->begin(sink->context, next, final.data(), final.size());
  zk::forRowBands(0, bands, static_cast<double>(X) * Y / bands, [&](ptrdiff_t b0, ptrdiff_t b1) {
    for (auto b = static_cast<int32_t>(b0); b < b1; ++b) {
      const int32_t o = bands > 1 ? t.offset[b] : 0;
      for (int32_t y = band(b); y < band(b + 1); ++y) {
        int32_t* w = regions.row(y);
        if (sink != nullptr) {
          sink->row(sink->context, y, w, o);
          continue;
        }
        for (int32_t x = 0; x < X; ++x) w[x] = w[x] != 0 ? final[o + w[x]] : 0;
      }
    }
  });
  return next;
}

}  // namespace zodir
