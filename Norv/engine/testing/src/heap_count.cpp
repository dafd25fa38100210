// The C allocation functions of the program: each counts the request and hands it to the C
// library's own allocator (its __libc_ entry points). Defined in the program, they take the place
// of the C library's for every module loaded into it.
#include "engine/testing/heap_count.h"

#include <errno.h>
#include <stddef.h>

#include <atomic>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_HEAP_COUNT 0
#else
#define ENGINE_HEAP_COUNT 1
#endif

namespace {

std::atomic<uint64_t> gAllocations{0};

[[maybe_unused]] void count() { gAllocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

namespace engine::testing {

bool heapCounting() { return ENGINE_HEAP_COUNT != 0; }

uint64_t heapAllocations() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace engine::testing

#if ENGINE_HEAP_COUNT
extern "C" {

void* malloc(size_t size) {
  count();
  return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) {
  count();
  return __libc_calloc(n, size);
}

// A reallocation asks for memory too, unless it only frees.
void* realloc(void* p, size_t size) {
  if (size != 0 || p == nullptr) count();
  return __libc_realloc(p, size);
}

void* memalign(size_t alignment, size_t size) {
  count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  count();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr && size != 0) return ENOMEM;
  *out = p;
  return 0;
}

void free(void* p) { __libc_free(p); }

}  // extern "C"
#endif
