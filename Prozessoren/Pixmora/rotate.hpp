#pragma once
// The rotation module: turns an image of packed 8-bit colour values (channel 0 in bits 0-7,
// channel 1 in bits 8-15, channel 2 in bits 16-23) by quarter turns, a half turn and any angle.
//
// Orientation: row 0 is the top row as shown, and positive angles turn counterclockwise (a quarter
// turn by +90 moves the top edge to the left edge). Any other angle is a pre-turn by a multiple of
// 90 followed by the three-shear rotation: a horizontal shear by tan(a/2), a vertical one by sin a
// and a horizontal one by tan(a/2) again, each moving a line by a fractional offset and blending
// every pixel with its neighbour channel by channel. The result grows to hold the turned image;
// positions it does not cover hold the background value, edge pixels are blends with it. Blended
// values have bits 24-31 clear; the quarter and half turns and the copy for 0 move whole words.
//
// The loops work on flat arrays of 32-bit words (pixel (x, y) at x + width * y), directly and
// without a call per pixel.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pixmora {

// Leaves new elements uninitialised: every operation writes each position of its result, and a
// zeroing pass over images of many megabytes would cost as much as a shear.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using PackedPixels = std::vector<uint32_t, UninitialisedAllocator<uint32_t>>;

struct PackedImage {
  int32_t width = 0;
  int32_t height = 0;
  PackedPixels pixels;  // width * height words, row after row

  PackedImage() = default;
  PackedImage(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
  uint32_t& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y)]; }
  uint32_t at(int32_t x, int32_t y) const {
    return pixels[static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y)];
  }
};

// Quarter turn counterclockwise (size {h, w}), half turn, quarter turn clockwise.
PackedImage quarterLeft(const PackedImage& src);
PackedImage halfTurn(const PackedImage& src);
PackedImage quarterRight(const PackedImage& src);

// The three shears alone, meant for angles in (-45, 45] and (315, 360); 0 gives a copy.
PackedImage shearRotate(const PackedImage& src, double degrees, uint32_t background);

// Any finite angle: reduced to [0, 360) by whole turns, then pre-turned (45 < a <= 135 a quarter
// left, up to 225 a half turn, up to 315 a quarter right) and sheared by the rest.
PackedImage rotate(const PackedImage& src, double degrees, uint32_t background);

}  // namespace pixmora
