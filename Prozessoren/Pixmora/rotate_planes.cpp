// The three shears over arrays of words, channel by channel on planes of bytes: the road of
// Rotator::ShearRotate for buffers that answer Words, without callback, with a background whose
// bits 24-31 are clear. The results are those of the road through Get and Set, bit for bit:
//
//   - the channels never mix, so each is sheared on a plane of its own; when the background and
//     every value hold one grey value in their three channels, one plane serves all three;
//   - every position of a result is the background, a blend or a part given up, and those have
//     bits 24-31 clear, so the channels put together give the whole word;
//   - the part f of a channel value v is the truncated double product v * f, as on the other road,
//     looked up from a table of the 256 products per line (per column in pass 2).
//
// Pass 2 shears columns and pass 3 the rows it made: the two run together in bands of rows, pass 2
// filling a band of its rows strip of columns by strip, so that reads stay within a few cache
// lines and its result never leaves the cache. Every pass and every copy between planes and words
// runs in bands of lines over the program's threads; each line is its own.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "rotate_shears.hpp"
#include "zkScratch.h"

namespace pixmora {

namespace {

using Bytes = zk::Scratch<uint8_t>;
size_t area(int32_t w, int32_t h) { return static_cast<size_t>(w) * static_cast<size_t>(h); }

// One line of n values skewed into a line of `length` at offset k (see skewLine in rotate.cpp).
void skewRow(const uint8_t* src, int32_t n, uint8_t* dst, int32_t length, ShearStep step, uint8_t background) {
  const ShearParts parts(step.f);
  const int32_t k = step.k;
  std::fill(dst, dst + std::clamp(k, 0, length), background);
  const int32_t first = std::max(0, -k), last = std::min(n, length - k);  // values landing in the line
  uint8_t carry = first > 0 && first <= n ? parts.of[src[first - 1]] : background;
  int32_t j = first;
  if (parts.exact && first < last) {
    // The first value with its carry, then the vector part as far as it reaches.
    dst[k + first] = static_cast<uint8_t>(src[first] - parts.of[src[first]] + carry);
    j = first + static_cast<int32_t>(detail::skewRowVector(src + first, static_cast<size_t>(last - first), parts.mul,
                                                           dst + k + first));
    carry = parts.of[src[j - 1]];
  }
  for (; j < last; ++j) {
    const uint8_t left = parts.of[src[j]];
    dst[k + j] = static_cast<uint8_t>(src[j] - left + carry);
    carry = left;
  }
  const int32_t end = k + n;
  if (end >= 0 && end < length) dst[end] = n > 0 ? parts.of[src[n - 1]] : background;
  if (end + 1 < length) std::fill(dst + std::max(end + 1, 0), dst + length, background);
}

// Passes 2 and 3 together, in bands of output rows, so that pass 2's result never goes through
// memory: pass 2 writes a band of its rows into a buffer of the band, pass 3 skews each of those
// rows into its row of `out` (w3 wide). Row y of pass 2 takes in column x the value j = y - k of
// the column (offset k, fraction f) of `from` (w1 x h): for 0 <= j < h the value less its part f
// plus the part f of value j - 1 (of the background for j = 0), for j = h the part f of value
// h - 1, else the background: the column skewed as skewRow skews a line, bit for bit. Every output
// row is computed from `from` alone, the same in any band.
void shearColumnsThenRows(const uint8_t* from, int32_t w1, int32_t h, const Rotator::Shears& g, uint8_t background,
                          uint8_t* out) {
  constexpr int32_t kStrip = 64, kBand = 48, kAhead = 8;
  const int32_t h2 = g.h2, w3 = g.w3;
  const std::vector<ShearStep>& columns = g.columns;
  // Every column's table of the parts given up at its fraction, and its multiplier.
  const Bytes parts(static_cast<size_t>(w1) * 256), exact(static_cast<size_t>(w1));
  const zk::Scratch<uint16_t> mul(static_cast<size_t>(w1));
  zk::forRowBands(0, w1, 512.0, [&](ptrdiff_t x0, ptrdiff_t x1) {
    for (ptrdiff_t x = x0; x < x1; ++x) {
      const ShearParts column(columns[static_cast<size_t>(x)].f);
      std::copy(column.of, column.of + 256, parts.get() + x * 256);
      mul[static_cast<size_t>(x)] = column.mul;
      exact[static_cast<size_t>(x)] = column.exact;
    }
  });
  zk::forRowBands(0, h2, static_cast<double>(w1) + w3, [&](ptrdiff_t b0, ptrdiff_t b1) {
    const Bytes band(static_cast<size_t>(kBand) * static_cast<size_t>(w1));
    for (auto y0 = static_cast<int32_t>(b0); y0 < b1; y0 += kBand) {
      const int32_t y1 = std::min(y0 + kBand, static_cast<int32_t>(b1));
      for (int32_t x0 = 0; x0 < w1; x0 += kStrip) {
        const int32_t xn = std::min(kStrip, w1 - x0);
        // Per column: where value j lies in `from` less j * w1, its parts and the part carried
        // down to row y0; the rows in which every column's value lies in [0, h) need no test.
        ptrdiff_t at[kStrip];
        int32_t k[kStrip];
        const uint8_t* part[kStrip];
        uint8_t carry[kStrip];
        int32_t inside0 = y0, inside1 = y1;
        // The offsets run monotonically across the columns.
        const int32_t kLeast = std::min(columns[static_cast<size_t>(x0)].k, columns[static_cast<size_t>(x0 + xn - 1)].k);
        const int32_t kMost = std::max(columns[static_cast<size_t>(x0)].k, columns[static_cast<size_t>(x0 + xn - 1)].k);
        // The rows the next strip starts from (the first strip's too): fetched while this one runs.
        for (int32_t next = x0 == 0 ? 0 : x0 + kStrip; next < std::min(x0 + 2 * kStrip, w1); next += kStrip) {
          const int32_t last = std::min(next + kStrip, w1) - 1;
          const int32_t kl = std::min(columns[static_cast<size_t>(next)].k, columns[static_cast<size_t>(last)].k);
          const int32_t km = std::max(columns[static_cast<size_t>(next)].k, columns[static_cast<size_t>(last)].k);
          for (int32_t j = std::max(y0 - 1 - km, 0); j < std::min(y0 + kAhead - kl, h); ++j) {
            __builtin_prefetch(from + static_cast<ptrdiff_t>(j) * w1 + next);
            __builtin_prefetch(from + static_cast<ptrdiff_t>(j) * w1 + last);
          }
        }
        for (int32_t i = 0; i < xn; ++i) {
          k[i] = columns[static_cast<size_t>(x0 + i)].k;
          at[i] = x0 + i - static_cast<ptrdiff_t>(k[i]) * w1;
          part[i] = parts.get() + static_cast<size_t>(x0 + i) * 256;
          const int32_t j = y0 - k[i];
          carry[i] = j >= 1 && j <= h ? part[i][from[static_cast<ptrdiff_t>(j - 1) * w1 + x0 + i]] : background;
          inside0 = std::max(inside0, k[i]);
          inside1 = std::min(inside1, k[i] + h);
        }
        // Rows ya .. yb - 1 of columns i0 .. xn - 1.
        auto rows = [&](int32_t ya, int32_t yb, int32_t i0, auto tested) {
          for (int32_t y = ya; y < yb; ++y) {
            // The strip reads a new row of `from` at every row, at the column of least offset:
            // fetched some rows ahead, as the processor does not see the pattern.
            const int32_t ahead = y + kAhead - kLeast;
            if (ahead >= 0 && ahead < h) {
              __builtin_prefetch(from + static_cast<ptrdiff_t>(ahead) * w1 + x0);
              __builtin_prefetch(from + static_cast<ptrdiff_t>(ahead) * w1 + x0 + xn - 1);
            }
            uint8_t* __restrict o = band.get() + static_cast<size_t>(y - y0) * static_cast<size_t>(w1) + x0;
            const ptrdiff_t row = static_cast<ptrdiff_t>(y) * w1;
            for (int32_t i = i0; i < xn; ++i) {
              if constexpr (decltype(tested)::value) {
                const int32_t j = y - k[i];
                if (j < 0 || j >= h) {
                  o[i] = j == h ? carry[i] : background;
                  continue;
                }
              }
              const uint8_t v = from[row + at[i]], left = part[i][v];
              o[i] = static_cast<uint8_t>(v - left + carry[i]);
              carry[i] = left;
            }
          }
        };
        // Above every column's values and below every column's last part lies the background.
        const int32_t above = std::clamp(kLeast, y0, y1), below = std::clamp(kMost + h + 1, y0, y1);
        auto fill = [&](int32_t ya, int32_t yb) {
          for (int32_t y = ya; y < yb; ++y)
            std::memset(band.get() + static_cast<size_t>(y - y0) * static_cast<size_t>(w1) + x0, background,
                        static_cast<size_t>(xn));
        };
        fill(y0, above);
        fill(below, y1);
        inside0 = std::max(inside0, above);
        inside1 = std::min(inside1, below);
        if (inside0 >= inside1) {
          rows(above, below, 0, std::true_type{});
        } else {
          rows(above, inside0, 0, std::true_type{});
          const auto taken = static_cast<int32_t>(detail::shearColumnsVector(
              from + x0, w1, h, k, mul.get() + x0, exact.get() + x0, xn, inside0, inside1, carry,
              band.get() + static_cast<size_t>(inside0 - y0) * static_cast<size_t>(w1) + x0));
          rows(inside0, inside1, taken, std::false_type{});
          rows(inside1, below, 0, std::true_type{});
        }
      }
      for (int32_t y = y0; y < y1; ++y)
        skewRow(band.get() + static_cast<size_t>(y - y0) * static_cast<size_t>(w1), w1,
                out + static_cast<size_t>(y) * static_cast<size_t>(w3), w3, g.rows[static_cast<size_t>(y)], background);
    }
  }, kBand);
}

inline bool grey(uint32_t v) { return ((v ^ (v >> 8)) & 0xffffu) == 0; }

// The least run of values a thread copies between planes and words.
constexpr ptrdiff_t kRun = 1 << 16;

// The three shears of one plane (w x h) into `out` (w3 x h2), through b1 (w1 x h).
void shearPlane(const uint8_t* plane, int32_t w, int32_t h, const Rotator::Shears& g, uint8_t bg, uint8_t* b1,
                uint8_t* out) {
  const int32_t w1 = g.w1;
  zk::forRowBands(0, h, 2.0 * w1, [&](ptrdiff_t y0, ptrdiff_t y1) {
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y)
      skewRow(plane + static_cast<size_t>(y) * static_cast<size_t>(w), w, b1 + static_cast<size_t>(y) * static_cast<size_t>(w1),
              w1, g.first(y), bg);
  });
  shearColumnsThenRows(b1, w1, h, g, bg, out);
}

}  // namespace

void* Rotator::ShearPlanes(const uint32_t* words, int32_t w, int32_t h, RotateSize* size, const Shears& g,
                           uint32_t background) {
  const int32_t w1 = g.w1, h2 = g.h2, w3 = g.w3;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h), n3 = static_cast<size_t>(w3) * static_cast<size_t>(h2);
  const bool oneGrey = grey(background) && std::all_of(words, words + n, grey);
  const Bytes plane(area(w, h)), b1(area(w1, h)), b3(area(w3, h2));

  *size = {w3, h2};
  void* result = Alloc(w3, h2);
  if (result == nullptr) return nullptr;
  uint32_t* out = Words(result);
  for (int channel = 0; channel < (oneGrey ? 1 : 3); ++channel) {
    const int shift = 8 * channel;
    const auto bg = static_cast<uint8_t>(background >> shift);
    zk::forRowBands(0, static_cast<ptrdiff_t>(n), 1.0, [&](ptrdiff_t i0, ptrdiff_t i1) {
      for (auto i = static_cast<size_t>(i0); i < static_cast<size_t>(i1); ++i) plane[i] = static_cast<uint8_t>(words[i] >> shift);
    }, kRun);
    shearPlane(plane.get(), w, h, g, bg, b1.get(), b3.get());
    zk::forRowBands(0, static_cast<ptrdiff_t>(n3), 1.0, [&](ptrdiff_t i0, ptrdiff_t i1) {
      const auto first = static_cast<size_t>(i0), last = static_cast<size_t>(i1);
      if (oneGrey)
        for (size_t i = first; i < last; ++i) out[i] = b3[i] * 0x10101u;
      else if (channel == 0)
        for (size_t i = first; i < last; ++i) out[i] = b3[i];
      else
        for (size_t i = first; i < last; ++i) out[i] |= static_cast<uint32_t>(b3[i]) << shift;
    }, kRun);
  }
  return result;
}

// The pre-turn as Rotate chooses it, then the shears of the plane as ShearPlanes shears channel 0
// of a grey buffer.
PlaneRotation::PlaneRotation(int32_t w, int32_t h, double degrees) : w_(w), h_(h) {
  const PreTurn pre = preTurn(degrees);
  turn_ = pre.quarters;
  const double a = pre.rest;
  tw_ = turn_ % 2 == 1 ? h : w;
  th_ = turn_ % 2 == 1 ? w : h;
  size_ = {tw_, th_};
  if (a != 0) {
    shears_ = std::make_unique<const Rotator::Shears>(tw_, th_, a);
    size_ = {shears_->w3, shears_->h2};
  }
}

PlaneRotation::~PlaneRotation() = default;

void PlaneRotation::operator()(const uint8_t* plane, uint8_t background, uint8_t* out) const {
  const Bytes turned(turn_ != 0 && shears_ ? area(tw_, th_) : 0);
  uint8_t* pre = shears_ ? turned.get() : out;
  switch (turn_) {
    case 1: turnTiles(plane, w_, h_, pre, tw_, [&](int32_t x, int32_t y) { return std::pair{y, w_ - 1 - x}; }); break;
    case 2: turnTiles(plane, w_, h_, pre, tw_, [&](int32_t x, int32_t y) { return std::pair{w_ - 1 - x, h_ - 1 - y}; }); break;
    case 3: turnTiles(plane, w_, h_, pre, tw_, [&](int32_t x, int32_t y) { return std::pair{h_ - 1 - y, x}; }); break;
    default: break;
  }
  if (!shears_) {
    if (turn_ == 0) std::memcpy(out, plane, area(w_, h_));
    return;
  }
  const Rotator::Shears& g = *shears_;
  const Bytes b1(area(g.w1, th_));
  shearPlane(turn_ != 0 ? turned.get() : plane, tw_, th_, g, background, b1.get(), out);
}

}  // namespace pixmora
