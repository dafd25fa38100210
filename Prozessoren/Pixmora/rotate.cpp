#include "rotate.hpp"

#include <algorithm>
#include <cmath>

namespace pixmora {

namespace {

// Position end gets the last carry, the positions after it the background.
template <class Dst>
void skewTail(Dst dst, int32_t length, int32_t end, uint32_t carry, uint32_t background) {
  if (end >= 0 && end < length) dst(end) = carry;
  for (int32_t at = end + 1 < 0 ? 0 : end + 1; at < length; ++at) dst(at) = background;
}

// The part f of every channel of p, each channel truncated.
inline uint32_t leftPart(uint32_t p, double f) {
  uint32_t left = 0;
  for (int shift = 0; shift < 24; shift += 8)
    left |= static_cast<uint32_t>(static_cast<double>((p >> shift) & 0xffu) * f) << shift;
  return left;
}

// p minus the part it gives up plus the part its neighbour gave up, channel by channel, modulo 256.
inline uint32_t blend(uint32_t p, uint32_t left, uint32_t carry) {
  uint32_t v = 0;
  for (int shift = 0; shift < 24; shift += 8)
    v |= ((((p >> shift) & 0xffu) - ((left >> shift) & 0xffu) + ((carry >> shift) & 0xffu)) & 0xffu) << shift;
  return v;
}

// Skews one line of n values into a target line of length `length` at offset k with fraction f:
// each value gives up the part f of every channel to its right neighbour and takes the part its
// left neighbour gave up. Positions before k are filled by the caller; positions after the last
// value get the last carry, then the background.
template <class Src, class Dst>
void skewLine(Src src, int32_t n, Dst dst, int32_t length, int32_t k, double f, uint32_t background) {
  uint32_t carry = background;
  for (int32_t j = 0; j < n; ++j) {
    const uint32_t p = src(j);
    const uint32_t left = leftPart(p, f);
    const int32_t at = k + j;
    if (at >= 0 && at < length) dst(at) = blend(p, left, carry);
    carry = left;
  }
  skewTail(dst, length, k + n, carry, background);
}

// Fills positions 0 .. k - 1 of a line with the background.
template <class Dst>
void fillLead(Dst dst, int32_t length, int32_t k, uint32_t background) {
  for (int32_t at = 0; at < k && at < length; ++at) dst(at) = background;
}

}  // namespace

PackedImage quarterLeft(const PackedImage& src) {
  PackedImage dst(src.height, src.width);
  for (int32_t y = 0; y < src.height; ++y)
    for (int32_t x = 0; x < src.width; ++x) dst.at(y, src.width - 1 - x) = src.at(x, y);
  return dst;
}

PackedImage halfTurn(const PackedImage& src) {
  PackedImage dst(src.width, src.height);
  for (int32_t y = 0; y < src.height; ++y)
    for (int32_t x = 0; x < src.width; ++x) dst.at(src.width - 1 - x, src.height - 1 - y) = src.at(x, y);
  return dst;
}

PackedImage quarterRight(const PackedImage& src) {
  PackedImage dst(src.height, src.width);
  for (int32_t y = 0; y < src.height; ++y)
    for (int32_t x = 0; x < src.width; ++x) dst.at(src.height - 1 - y, x) = src.at(x, y);
  return dst;
}

PackedImage shearRotate(const PackedImage& src, double degrees, uint32_t background) {
  if (degrees == 0) return src;
  const int32_t w = src.width, h = src.height;
  const double r = degrees * 0.017453292519943295;
  const double s = std::sin(r), c = std::cos(r), t = std::tan(r * 0.5);

  // Pass 1: rows of the source sheared horizontally.
  PackedImage b1(w + static_cast<int32_t>(std::fabs(t) * h), h);
  for (int32_t y = 0; y < h; ++y) {
    const double d = t >= 0 ? (y + 0.5) * t : (y - h + 0.5) * t;
    const int32_t k = static_cast<int32_t>(std::floor(d));
    uint32_t* row = &b1.at(0, y);
    const uint32_t* in = &src.pixels[static_cast<size_t>(w) * static_cast<size_t>(y)];
    fillLead([&](int32_t i) -> uint32_t& { return row[i]; }, b1.width, k, background);
    skewLine([&](int32_t j) { return in[j]; }, w, [&](int32_t i) -> uint32_t& { return row[i]; }, b1.width, k,
             d - k, background);
  }

  // Pass 2: columns sheared vertically. The column offsets come first, accumulated column by
  // column; then strips of columns are skewed together row by row, so that the source is read
  // along its rows rather than down its columns.
  PackedImage b2(b1.width, static_cast<int32_t>(w * std::fabs(s) + h * c) + 1);
  std::vector<int32_t> ks(static_cast<size_t>(b1.width));
  std::vector<double> fs(ks.size());
  double d = s > 0 ? (w - 1) * s : (b1.width - w) * s;
  for (size_t x = 0; x < ks.size(); ++x, d -= s) {
    ks[x] = static_cast<int32_t>(std::floor(d));
    fs[x] = d - ks[x];
  }
  // Lead and tail positions are the background: filled row by row first, not down the columns.
  std::fill(b2.pixels.begin(), b2.pixels.end(), background);
  constexpr int32_t kStrip = 64;
  uint32_t carry[kStrip];
  for (int32_t x0 = 0; x0 < b1.width; x0 += kStrip) {
    const int32_t xn = std::min(kStrip, b1.width - x0);
    std::fill_n(carry, xn, background);
    for (int32_t j = 0; j < h; ++j) {
      const uint32_t* in = &b1.at(x0, j);
      for (int32_t i = 0; i < xn; ++i) {
        const uint32_t left = leftPart(in[i], fs[x0 + i]);
        const int32_t at = ks[x0 + i] + j;
        if (at >= 0 && at < b2.height) b2.at(x0 + i, at) = blend(in[i], left, carry[i]);
        carry[i] = left;
      }
    }
    for (int32_t i = 0; i < xn; ++i) {
      const int32_t end = ks[x0 + i] + h;
      if (end >= 0 && end < b2.height) b2.at(x0 + i, end) = carry[i];
    }
  }
  b1 = PackedImage();

  // Pass 3: rows sheared horizontally again.
  PackedImage b3(static_cast<int32_t>(w * c + h * std::fabs(s)) + 1, b2.height);
  d = s >= 0 ? -(w - 1) * t * s : t * ((1 - b2.height) - (w - 1) * s);
  for (int32_t y = 0; y < b2.height; ++y, d += t) {
    const int32_t k = static_cast<int32_t>(std::floor(d));
    uint32_t* row = &b3.at(0, y);
    const uint32_t* in = &b2.at(0, y);
    fillLead([&](int32_t i) -> uint32_t& { return row[i]; }, b3.width, k, background);
    skewLine([&](int32_t j) { return in[j]; }, b2.width, [&](int32_t i) -> uint32_t& { return row[i]; }, b3.width,
             k, d - k, background);
  }
  return b3;
}

PackedImage rotate(const PackedImage& src, double degrees, uint32_t background) {
  double a = degrees;
  // Whole turns come off one at a time, as the angle's rounding has always been; only angles so
  // large that a subtraction no longer changes them are reduced with a remainder.
  if (std::fabs(a) >= 360.0 * 1048576.0) a = std::fmod(a, 360.0);
  while (a >= 360) a -= 360;
  while (a < 0) a += 360;
  if (a <= 45 || a > 315) return shearRotate(src, a, background);
  if (a <= 135) return shearRotate(quarterLeft(src), a - 90, background);
  if (a <= 225) return shearRotate(halfTurn(src), a - 180, background);
  return shearRotate(quarterRight(src), a - 270, background);
}

}  // namespace pixmora
