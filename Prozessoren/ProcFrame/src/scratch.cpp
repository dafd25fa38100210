#include "zkScratch.h"

#include <mutex>
#include <new>
#include <utility>

namespace zk::scratch {

namespace {

constexpr std::align_val_t kAlignment{64};

struct Block {
  void* data = nullptr;
  size_t bytes = 0;
};

// The held blocks, newest first; freed with the library. Bands of one call take and give on
// several threads.
struct Held {
  std::mutex lock;
  Block blocks[kHeld];
  size_t count = 0;
  ~Held() {
    for (size_t i = 0; i < count; ++i) ::operator delete(blocks[i].data, kAlignment);
  }
};

Held& held() {
  static Held h;
  return h;
}

}  // namespace

void* take(size_t bytes) {
  Held& h = held();
  {
    const std::lock_guard<std::mutex> guard(h.lock);
    for (size_t i = 0; i < h.count; ++i)
      if (h.blocks[i].bytes == bytes) {
        void* data = h.blocks[i].data;
        for (size_t j = i + 1; j < h.count; ++j) h.blocks[j - 1] = h.blocks[j];
        --h.count;
        return data;
      }
  }
  return ::operator new(bytes == 0 ? 1 : bytes, kAlignment);
}

void give(void* block, size_t bytes) {
  if (block == nullptr) return;
  Held& h = held();
  void* dropped = nullptr;
  {
    const std::lock_guard<std::mutex> guard(h.lock);
    if (h.count == kHeld) dropped = h.blocks[--h.count].data;
    for (size_t j = h.count; j > 0; --j) h.blocks[j] = h.blocks[j - 1];
    h.blocks[0] = {block, bytes};
    ++h.count;
  }
  if (dropped != nullptr) ::operator delete(dropped, kAlignment);
}

}  // namespace zk::scratch
