// The rotation module's operations through the five virtual operations, and IntArray2D. Buffers
// that answer Words are turned over their arrays (the quarter turns here, the shears in
// rotate_planes.cpp) when no callback is set, with the same results.
#include "rotate.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rotate_shears.hpp"
#include "zkScratch.h"

namespace pixmora {

namespace {

// The part f of every channel of p, each channel truncated; bits 24-31 clear.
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

// One line of a shear: positions 0 .. k - 1 of the target line (length `length`) get the
// background; the n source values are skewed in at offset k with fraction f, each giving up the
// part f of every channel to its right neighbour and taking the part its left neighbour gave up;
// position k + n gets the last part given up, the positions after it the background. src(j) reads
// value j, dst(i, v) writes position i.
template <class Src, class Dst>
void skewLine(Src src, int32_t n, Dst dst, int32_t length, ShearStep step, uint32_t background) {
  const int32_t k = step.k;
  for (int32_t at = 0; at < k && at < length; ++at) dst(at, background);
  uint32_t carry = background;
  for (int32_t j = 0; j < n; ++j) {
    const uint32_t p = src(j);
    const uint32_t left = leftPart(p, step.f);
    const int32_t at = k + j;
    if (at >= 0 && at < length) dst(at, blend(p, left, carry));
    carry = left;
  }
  const int32_t end = k + n;
  if (end >= 0 && end < length) dst(end, carry);
  for (int32_t at = std::max(end + 1, 0); at < length; ++at) dst(at, background);
}

struct Position {
  int32_t x, y;
};

}  // namespace

PreTurn preTurn(double degrees) {
  double a = degrees;
  if (std::fabs(a) >= 360.0 * 1048576.0) a = std::fmod(a, 360.0);
  while (a >= 360) a -= 360;
  while (a < 0) a += 360;
  PreTurn p;
  if (a > 45 && a <= 135)
    p.quarters = 1, a -= 90;
  else if (a > 135 && a <= 225)
    p.quarters = 2, a -= 180;
  else if (a > 225 && a <= 315)
    p.quarters = 3, a -= 270;
  p.rest = a;
  return p;
}

bool Rotator::Report(int percent) const { return progress_ == nullptr || progress_(static_cast<uint8_t>(percent)) != 0; }

void* Rotator::Rotate(void* buffer, int32_t w, int32_t h, double degrees, uint32_t background, RotateSize* size) {
  if (!std::isfinite(degrees)) return nullptr;
  const PreTurn pre = preTurn(degrees);
  const double a = pre.rest;
  *size = {w, h};
  void* turned = buffer;
  if (pre.quarters == 1)
    turned = QuarterLeft(buffer, w, h, size);
  else if (pre.quarters == 2)
    turned = HalfTurn(buffer, w, h, size);
  else if (pre.quarters == 3)
    turned = QuarterRight(buffer, w, h, size);
  if (turned == nullptr) return nullptr;
  const RotateSize working = *size;
  void* result = ShearRotate(turned, working.width, working.height, size, a, background, turned != buffer);
  if (turned != buffer) Free(turned, working.width, working.height);
  return result;
}

template <class Map>
void* Rotator::Turn(void* buffer, int32_t w, int32_t h, int32_t dw, int32_t dh, RotateSize* size, Map map) {
  *size = {dw, dh};
  void* turned = Alloc(dw, dh);
  if (turned == nullptr) return nullptr;
  const uint32_t* from = progress_ == nullptr ? Words(buffer) : nullptr;
  uint32_t* to = from != nullptr ? Words(turned) : nullptr;
  if (to != nullptr) {
    turnTiles(from, w, h, to, dw, map);
    return turned;
  }
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const Position p = map(x, y);
      Set(turned, dw, dh, p.x, p.y, Get(buffer, w, h, x, y));
    }
    if (!Report(static_cast<int>(static_cast<double>(y) / h * 50))) {
      Free(turned, dw, dh);
      return nullptr;
    }
  }
  return turned;
}

void* Rotator::QuarterLeft(void* buffer, int32_t w, int32_t h, RotateSize* size) {
  return Turn(buffer, w, h, h, w, size, [w](int32_t x, int32_t y) { return Position{y, w - 1 - x}; });
}

void* Rotator::HalfTurn(void* buffer, int32_t w, int32_t h, RotateSize* size) {
  return Turn(buffer, w, h, w, h, size, [w, h](int32_t x, int32_t y) { return Position{w - 1 - x, h - 1 - y}; });
}

void* Rotator::QuarterRight(void* buffer, int32_t w, int32_t h, RotateSize* size) {
  return Turn(buffer, w, h, h, w, size, [h](int32_t x, int32_t y) { return Position{h - 1 - y, x}; });
}

void* Rotator::ShearRotate(void* buffer, int32_t w, int32_t h, RotateSize* size, double degrees, uint32_t background,
                           bool afterTurn) {
  if (degrees == 0) {
    *size = {w, h};
    return Copy(buffer, w, h);
  }
  const Shears g(w, h, degrees);
  // The planes carry channels of eight bits, and every value they give has bits 24-31 clear: a
  // background with any of those bits set must be written as it is, which the road through
  // Get/Set does.
  if (progress_ == nullptr && (background >> 24) == 0 && w > 0 && h > 0)
    if (const uint32_t* words = Words(buffer)) return ShearPlanes(words, w, h, size, g, background);
  return ShearThroughAccess(buffer, w, h, size, g, background, afterTurn);
}

void* Rotator::ShearThroughAccess(void* buffer, int32_t w, int32_t h, RotateSize* size, const Shears& g,
                                  uint32_t background, bool afterTurn) {
  const int32_t w1 = g.w1, h2 = g.h2, w3 = g.w3;
  auto progress = [afterTurn](int32_t line, int32_t lines, int pass) {
    const double part = static_cast<double>(line) / lines;
    static constexpr int kAfterTurn[] = {50, 66, 83}, kAlone[] = {0, 33, 66};
    return afterTurn ? kAfterTurn[pass] + static_cast<int>(part * 16.666666666666668)
                     : kAlone[pass] + static_cast<int>(part * 33.33333);
  };

  // Pass 1: the rows of the source sheared horizontally.
  void* b1 = Alloc(w1, h);
  if (b1 == nullptr) return nullptr;
  for (int32_t y = 0; y < h; ++y) {
    skewLine([&](int32_t j) { return Get(buffer, w, h, j, y); }, w,
             [&](int32_t i, uint32_t v) { Set(b1, w1, h, i, y, v); }, w1, g.first(y), background);
    if (!Report(progress(y, h, 0))) {
      Free(b1, w1, h);
      return nullptr;
    }
  }

  // Pass 2: the columns sheared vertically.
  void* b2 = Alloc(w1, h2);
  if (b2 == nullptr) {
    Free(b1, w1, h);
    return nullptr;
  }
  for (int32_t x = 0; x < w1; ++x) {
    skewLine([&](int32_t j) { return Get(b1, w1, h, x, j); }, h,
             [&](int32_t i, uint32_t v) { Set(b2, w1, h2, x, i, v); }, h2, g.columns[static_cast<size_t>(x)],
             background);
    if (!Report(progress(x, w1, 1))) {
      Free(b1, w1, h);
      Free(b2, w1, h2);
      return nullptr;
    }
  }
  Free(b1, w1, h);

  // Pass 3: the rows sheared horizontally again.
  *size = {w3, h2};
  void* b3 = Alloc(w3, h2);
  if (b3 == nullptr) {
    Free(b2, w1, h2);
    return nullptr;
  }
  for (int32_t y = 0; y < h2; ++y) {
    skewLine([&](int32_t j) { return Get(b2, w1, h2, j, y); }, w1,
             [&](int32_t i, uint32_t v) { Set(b3, w3, h2, i, y, v); }, w3, g.rows[static_cast<size_t>(y)],
             background);
    if (!Report(progress(y, h2, 2))) {
      Free(b2, w1, h2);
      Free(b3, w3, h2);
      return nullptr;
    }
  }
  Free(b2, w1, h2);
  return b3;
}

// --- IntArray2D -----------------------------------------------------------------------------

uint32_t IntArray2D::Get(void* buffer, int32_t width, int32_t, int32_t x, int32_t y) {
  return Values(buffer)[static_cast<ptrdiff_t>(x) + static_cast<ptrdiff_t>(width) * y];
}

void IntArray2D::Set(void* buffer, int32_t width, int32_t, int32_t x, int32_t y, uint32_t value) {
  Values(buffer)[static_cast<ptrdiff_t>(x) + static_cast<ptrdiff_t>(width) * y] = value;
}

// A block is a cache line holding its byte size, then the values; the blocks come from the
// library's scratch memory, so that the buffers of the last image serve the next one of its size.
namespace {
constexpr size_t kHeader = 64;
}

void* IntArray2D::Alloc(int32_t width, int32_t height) {
  const size_t n = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
  const size_t bytes = kHeader + n * sizeof(uint32_t);
  auto* block = static_cast<std::byte*>(zk::scratch::take(bytes));
  std::memcpy(block, &bytes, sizeof bytes);
  return block + kHeader;
}

void* IntArray2D::Copy(void* buffer, int32_t width, int32_t height) {
  void* copy = Alloc(width, height);
  if (copy != nullptr && width > 0 && height > 0)
    std::memcpy(copy, buffer, static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t));
  return copy;
}

void IntArray2D::Free(void* buffer, int32_t, int32_t) {
  if (buffer == nullptr) return;
  std::byte* block = static_cast<std::byte*>(buffer) - kHeader;
  size_t bytes = 0;
  std::memcpy(&bytes, block, sizeof bytes);
  zk::scratch::give(block, bytes);
}

}  // namespace pixmora
