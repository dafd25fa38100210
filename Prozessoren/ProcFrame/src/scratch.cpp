#include "zkScratch.h"

#include <new>
#include <utility>

namespace zk::scratch {

namespace {

constexpr std::align_val_t kAlignment{64};

struct Block {
  void* data = nullptr;
  size_t bytes = 0;
};

// The held blocks, newest first; freed with the library.
struct Held {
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
  for (size_t i = 0; i < h.count; ++i)
    if (h.blocks[i].bytes == bytes) {
      void* data = h.blocks[i].data;
      for (size_t j = i + 1; j < h.count; ++j) h.blocks[j - 1] = h.blocks[j];
      --h.count;
      return data;
    }
  return ::operator new(bytes == 0 ? 1 : bytes, kAlignment);
}

void give(void* block, size_t bytes) {
  if (block == nullptr) return;
  Held& h = held();
  if (h.count == kHeld) ::operator delete(h.blocks[--h.count].data, kAlignment);
  for (size_t j = h.count; j > 0; --j) h.blocks[j] = h.blocks[j - 1];
  h.blocks[0] = {block, bytes};
  ++h.count;
}

}  // namespace zk::scratch
