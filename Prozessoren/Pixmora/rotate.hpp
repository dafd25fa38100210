#pragma once
// The rotation module: turns a two-dimensional array of packed 8-bit colour values (channel 0 in
// bits 0-7, channel 1 in bits 8-15, channel 2 in bits 16-23) by quarter turns, a half turn and
// any angle.
//
// Orientation: a buffer has `width` columns (x) and `height` rows (y); row 0 is the top row as
// shown, and positive angles turn counterclockwise (a quarter turn by +90 moves the top edge to
// the left edge). Any other angle is a pre-turn by a multiple of 90 followed by the three-shear
// rotation: a horizontal shear by tan(a/2), a vertical one by sin a and a horizontal one by
// tan(a/2) again, each moving a line by a fractional offset and blending every pixel with its
// neighbour channel by channel. The result grows to hold the turned image; positions it does not
// cover hold the background value unchanged, edge pixels are blends with it. Blended values have
// bits 24-31 clear; the quarter and half turns and the copy for 0 move whole words.
//
// Storage: the operations know pixels only through the five virtual operations of Rotator (Get,
// Set, Alloc, Copy, Free); buffers are opaque pointers of the concrete class. IntArray2D keeps a
// buffer as one array of width * height words, row after row. Its buffers also say where their
// words lie (Words), and the operations then work on the arrays themselves, with the results of
// the Get/Set road bit for bit; so they do for every class that answers Words.
//
// Ownership: every buffer an operation returns belongs to the caller, who releases it with Free
// of the same object; input buffers stay the caller's and are not changed; buffers made on the way
// are released by the operation that made them, whatever the outcome. An operation returns null
// when Alloc gave null or the progress callback asked it to stop (the size may be written then).
// IntArray2D's Alloc takes its blocks from the heap (through the library's scratch memory,
// zkScratch.h) and lets std::bad_alloc pass, so its operations without a callback always return a
// buffer.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace pixmora {

// Called with the progress of a running operation in percent (only the low 8 bits count) once per
// finished line; an answer of 0 asks the operation to stop.
using RotateProgress = int (*)(uint8_t percent);

// The size of a buffer, written by every operation that makes one.
struct RotateSize {
  int32_t width = 0;
  int32_t height = 0;
};

// An angle in degrees as the rotation takes it: whole turns off (an angle so large that taking a
// turn off no longer changes it first by a remainder, so that the reduction ends), then a pre-turn
// of 0 to 3 quarter turns counterclockwise for angles beyond 45, 135 and 225 up to 315, and the
// rest, between -45 and 45, for the shears.
struct PreTurn {
  int quarters = 0;
  double rest = 0;
};
PreTurn preTurn(double degrees);

class Rotator {
 public:
  // The callback is fixed for the object's life; null reports nothing and never stops.
  explicit Rotator(RotateProgress progress = nullptr) : progress_(progress) {}
  virtual ~Rotator() = default;
  Rotator(const Rotator&) = delete;
  Rotator& operator=(const Rotator&) = delete;

  // The value at column x, row y; the coordinates lie inside the buffer.
  virtual uint32_t Get(void* buffer, int32_t width, int32_t height, int32_t x, int32_t y) = 0;
  virtual void Set(void* buffer, int32_t width, int32_t height, int32_t x, int32_t y, uint32_t value) = 0;
  // A new buffer of width * height values, contents undefined; null when none can be had.
  virtual void* Alloc(int32_t width, int32_t height) = 0;
  // A new buffer with the contents of `buffer`; null when none can be had.
  virtual void* Copy(void* buffer, int32_t width, int32_t height) = 0;
  // Releases a buffer made by Alloc or Copy.
  virtual void Free(void* buffer, int32_t width, int32_t height) = 0;

  // Turns `buffer` (w x h) by any finite angle: whole turns come off (a in [0, 360)), then
  // 45 < a <= 135 takes a quarter turn left, up to 225 a half turn, up to 315 a quarter turn right,
  // and the three shears turn by the rest (a > 315 shears by a, which turns like a - 360). A
  // non-finite angle gives null.
  void* Rotate(void* buffer, int32_t w, int32_t h, double degrees, uint32_t background, RotateSize* size);
  // Size {h, w}: D(y, w - 1 - x) = S(x, y).
  void* QuarterLeft(void* buffer, int32_t w, int32_t h, RotateSize* size);
  // Size {w, h}: D(w - 1 - x, h - 1 - y) = S(x, y).
  void* HalfTurn(void* buffer, int32_t w, int32_t h, RotateSize* size);
  // Size {h, w}: D(h - 1 - y, x) = S(x, y).
  void* QuarterRight(void* buffer, int32_t w, int32_t h, RotateSize* size);
  // The three shears, meant for angles in (-45, 45] and (315, 360); 0 gives a copy. afterTurn
  // moves the progress scale to 50..100 (a pre-turn reported 0..50).
  void* ShearRotate(void* buffer, int32_t w, int32_t h, RotateSize* size, double degrees, uint32_t background,
                    bool afterTurn);

  // The geometry of the three shears (rotate_shears.hpp).
  struct Shears;

 protected:
  // The words of a buffer that keeps value (x, y) at element x + width * y of one array, or null
  // (the default) where only Get and Set reach the values.
  virtual uint32_t* Words(void* buffer) {
    (void)buffer;
    return nullptr;
  }

 private:
  // False when the callback asks to stop.
  bool Report(int percent) const;
  template <class Map>
  void* Turn(void* buffer, int32_t w, int32_t h, int32_t dw, int32_t dh, RotateSize* size, Map map);
  void* ShearThroughAccess(void* buffer, int32_t w, int32_t h, RotateSize* size, const Shears& g, uint32_t background,
                           bool afterTurn);
  void* ShearPlanes(const uint32_t* words, int32_t w, int32_t h, RotateSize* size, const Shears& g,
                    uint32_t background);

  RotateProgress progress_;
};

// One plane of bytes (w x h, both above 0) turned by a finite angle as Rotate turns a buffer whose
// three channels all hold the plane, a grey image, and read back from channel 0: the same values,
// without packing the plane into words. The constructor fixes the size of the result.
class PlaneRotation {
 public:
  PlaneRotation(int32_t w, int32_t h, double degrees);
  ~PlaneRotation();
  PlaneRotation(const PlaneRotation&) = delete;
  PlaneRotation& operator=(const PlaneRotation&) = delete;

  RotateSize size() const { return size_; }
  // Turns `plane` (w * h bytes, row after row) into `out` (size() bytes, row after row).
  void operator()(const uint8_t* plane, uint8_t background, uint8_t* out) const;

 private:
  int32_t w_, h_;
  int turn_ = 0;         // the pre-turn: 0 none, 1 a quarter left, 2 a half, 3 a quarter right
  int32_t tw_, th_;      // the size after it
  RotateSize size_;
  std::unique_ptr<const Rotator::Shears> shears_;  // null when no shear is left (a copy)
};

// Buffers of width * height 32-bit values, row after row, 64-byte aligned, from the heap; a buffer
// released with Free serves a later Alloc of the same size.
class IntArray2D final : public Rotator {
 public:
  using Rotator::Rotator;

  uint32_t Get(void* buffer, int32_t width, int32_t height, int32_t x, int32_t y) override;
  void Set(void* buffer, int32_t width, int32_t height, int32_t x, int32_t y, uint32_t value) override;
  // Throws std::bad_alloc when the heap has no block of that size.
  void* Alloc(int32_t width, int32_t height) override;
  void* Copy(void* buffer, int32_t width, int32_t height) override;
  void Free(void* buffer, int32_t width, int32_t height) override;

  // The values of a buffer of this class: (x, y) at element x + width * y.
  static uint32_t* Values(void* buffer) { return static_cast<uint32_t*>(buffer); }

 protected:
  uint32_t* Words(void* buffer) override { return Values(buffer); }
};

}  // namespace pixmora
