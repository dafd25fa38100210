#pragma once
// Working memory of processor bodies that is kept between calls. A block given back is held by
// the library (the last few, newest first) and handed out again for a request of the same byte
// size, so that a body whose working buffers have the sizes of the last call (every pass of a
// continuous run) writes into memory it has used before instead of fresh pages, whose first
// touch the system pays for page by page. Held blocks are freed when more than kHeld are given
// back and when the library unloads.
//
//   zk::Scratch<uint8_t> plane(n);      // n uninitialised elements, 64-byte aligned
//   plane[i] = ...;                     // given back when `plane` goes
//
// take throws std::bad_alloc when the heap has no block. Blocks may be taken and given on any
// thread (the bands of zkRowBands.h).
#include <cstddef>
#include <type_traits>
#include <utility>

namespace zk::scratch {

inline constexpr size_t kHeld = 8;

// A block of `bytes` bytes (any size, 0 included), 64-byte aligned, contents undefined.
void* take(size_t bytes);
// Gives back a block taken with that size; null is ignored.
void give(void* block, size_t bytes);

}  // namespace zk::scratch

namespace zk {

// n elements of a trivial type in a scratch block, given back on destruction.
template <class T>
class Scratch {
  static_assert(std::is_trivial_v<T>);

 public:
  explicit Scratch(size_t n) : data_(static_cast<T*>(scratch::take(n * sizeof(T)))), n_(n) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  // The block moves; the one moved from holds none.
  Scratch(Scratch&& o) noexcept : data_(std::exchange(o.data_, nullptr)), n_(std::exchange(o.n_, 0)) {}
  ~Scratch() { scratch::give(data_, n_ * sizeof(T)); }

  T* get() const { return data_; }
  T& operator[](size_t i) const { return data_[i]; }
  size_t size() const { return n_; }

 private:
  T* data_;
  size_t n_;
};

}  // namespace zk
