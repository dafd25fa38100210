// The three shears over arrays of words, channel by channel on planes of bytes: the road of
// Rotator::ShearRotate for buffers that answer Words, without callback, with a background whose
// bits 24-31 are clear. The results are those of the road through Get and Set, bit for bit:
//
//   - the channels never mix, so each is sheared on a plane of its own; when the background and
//     every value hold one grey value in their three channels, one plane serves all three;
//   - every position of a result is the background, a blend or a part given up, and those have
//     bits 24-31 clear, so the channels put together give the whole word;
//   - the part f of a channel value v is the truncated double product v * f, as on the other road,
//     looked up per line from a table of the 256 products where a line has one fraction.
//
// Pass 2 shears columns; it walks the source rows across strips of columns, so that reads and
// writes stay within a few cache lines. Every pass and every copy between planes and words runs in
// bands of lines (of strips for pass 2) over the program's threads; each line is its own.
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

// The parts of the 256 channel values given up at fraction f.
void fillParts(double f, uint8_t* of) {
  for (int v = 0; v < 256; ++v) of[v] = static_cast<uint8_t>(static_cast<double>(v) * f);
}
struct Parts {
  explicit Parts(double f) { fillParts(f, of); }
  uint8_t of[256];
};

// One line of n values skewed into a line of `length` at offset k (see skewLine in rotate.cpp).
void skewRow(const uint8_t* src, int32_t n, uint8_t* dst, int32_t length, ShearStep step, uint8_t background) {
  const Parts parts(step.f);
  const int32_t k = step.k;
  std::fill(dst, dst + std::clamp(k, 0, length), background);
  const int32_t first = std::max(0, -k), last = std::min(n, length - k);  // values landing in the line
  uint8_t carry = first > 0 && first <= n ? parts.of[src[first - 1]] : background;
  for (int32_t j = first; j < last; ++j) {
    const uint8_t left = parts.of[src[j]];
    dst[k + j] = static_cast<uint8_t>(src[j] - left + carry);
    carry = left;
  }
  const int32_t end = k + n;
  if (end >= 0 && end < length) dst[end] = n > 0 ? parts.of[src[n - 1]] : background;
  if (end + 1 < length) std::fill(dst + std::max(end + 1, 0), dst + length, background);
}

// Pass 2: column x of `from` (w1 x h) skewed into column x of `to` (w1 x h2), the parts looked up
// in each column's table of its fraction.
void skewColumns(const uint8_t* from, int32_t w1, int32_t h, uint8_t* to, int32_t h2,
                 const std::vector<ShearStep>& columns, uint8_t background) {
  constexpr int32_t kStrip = 64;
  zk::forRowBands(0, (w1 + kStrip - 1) / kStrip, static_cast<double>(kStrip) * (h + h2), [&](ptrdiff_t s0, ptrdiff_t s1) {
    uint8_t carry[kStrip];
    alignas(64) uint8_t parts[kStrip][256];
    for (int32_t x0 = static_cast<int32_t>(s0) * kStrip; x0 < std::min(static_cast<int32_t>(s1) * kStrip, w1); x0 += kStrip) {
      const int32_t xn = std::min(kStrip, w1 - x0);
      const ShearStep* step = columns.data() + x0;
      for (int32_t y = 0; y < h2; ++y) std::memset(to + static_cast<size_t>(y) * static_cast<size_t>(w1) + x0, background, xn);
      // The offsets in locals and the rows in which every column of the strip lands inside the
      // target, [inside0, inside1), which need no test: byte stores could alias anything else.
      int32_t k[kStrip];
      int32_t inside0 = 0, inside1 = h;
      for (int32_t i = 0; i < xn; ++i) {
        fillParts(step[i].f, parts[i]);
        k[i] = step[i].k;
        inside0 = std::max(inside0, -k[i]);
        inside1 = std::min(inside1, h2 - k[i]);
      }
      std::fill(carry, carry + xn, background);
      auto rows = [&](int32_t j0, int32_t j1, auto tested) {
        for (int32_t j = j0; j < j1; ++j) {
          const uint8_t* __restrict in = from + static_cast<size_t>(j) * static_cast<size_t>(w1) + x0;
          uint8_t* __restrict out = to + static_cast<size_t>(x0);
          for (int32_t i = 0; i < xn; ++i) {
            const uint8_t v = in[i], left = parts[i][v];
            const int32_t at = k[i] + j;
            if (!decltype(tested)::value || (at >= 0 && at < h2))
              out[static_cast<ptrdiff_t>(at) * w1 + i] = static_cast<uint8_t>(v - left + carry[i]);
            carry[i] = left;
          }
        }
      };
      if (inside0 >= inside1) {
        rows(0, h, std::true_type{});
      } else {
        rows(0, inside0, std::true_type{});
        rows(inside0, inside1, std::false_type{});
        rows(inside1, h, std::true_type{});
      }
      for (int32_t i = 0; i < xn; ++i) {
        const int32_t end = step[i].k + h;
        if (end >= 0 && end < h2) to[static_cast<size_t>(end) * static_cast<size_t>(w1) + static_cast<size_t>(x0 + i)] = carry[i];
      }
    }
  });
}

inline bool grey(uint32_t v) { return ((v ^ (v >> 8)) & 0xffffu) == 0; }

// The least run of values a thread copies between planes and words.
constexpr ptrdiff_t kRun = 1 << 16;

// The three shears of one plane (w x h) into `out` (w3 x h2), through b1 (w1 x h) and b2 (w1 x h2).
void shearPlane(const uint8_t* plane, int32_t w, int32_t h, const Rotator::Shears& g, uint8_t bg, uint8_t* b1,
                uint8_t* b2, uint8_t* out) {
  const int32_t w1 = g.w1, h2 = g.h2, w3 = g.w3;
  zk::forRowBands(0, h, 2.0 * w1, [&](ptrdiff_t y0, ptrdiff_t y1) {
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y)
      skewRow(plane + static_cast<size_t>(y) * static_cast<size_t>(w), w, b1 + static_cast<size_t>(y) * static_cast<size_t>(w1),
              w1, g.first(y), bg);
  });
  skewColumns(b1, w1, h, b2, h2, g.columns, bg);
  zk::forRowBands(0, h2, 2.0 * w3, [&](ptrdiff_t y0, ptrdiff_t y1) {
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y)
      skewRow(b2 + static_cast<size_t>(y) * static_cast<size_t>(w1), w1, out + static_cast<size_t>(y) * static_cast<size_t>(w3),
              w3, g.rows[static_cast<size_t>(y)], bg);
  });
}

}  // namespace

void* Rotator::ShearPlanes(const uint32_t* words, int32_t w, int32_t h, RotateSize* size, const Shears& g,
                           uint32_t background) {
  const int32_t w1 = g.w1, h2 = g.h2, w3 = g.w3;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h), n3 = static_cast<size_t>(w3) * static_cast<size_t>(h2);
  const bool oneGrey = grey(background) && std::all_of(words, words + n, grey);
  const Bytes plane(area(w, h)), b1(area(w1, h)), b2(area(w1, h2)), b3(area(w3, h2));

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
    shearPlane(plane.get(), w, h, g, bg, b1.get(), b2.get(), b3.get());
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
  double a = degrees;
  if (std::fabs(a) >= 360.0 * 1048576.0) a = std::fmod(a, 360.0);
  while (a >= 360) a -= 360;
  while (a < 0) a += 360;
  if (a > 45 && a <= 135) {
    turn_ = 1, a -= 90;
  } else if (a > 135 && a <= 225) {
    turn_ = 2, a -= 180;
  } else if (a > 225 && a <= 315) {
    turn_ = 3, a -= 270;
  }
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
  const Bytes b1(area(g.w1, th_)), b2(area(g.w1, g.h2));
  shearPlane(turn_ != 0 ? turned.get() : plane, tw_, th_, g, background, b1.get(), b2.get(), out);
}

}  // namespace pixmora
