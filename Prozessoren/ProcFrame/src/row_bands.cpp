#include "zkRowBands.h"

#include <dlfcn.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>

namespace zk {

namespace {

// The pool library stays loaded once it has run work: its worker threads wait inside it, and it
// must not go when the last processor library that uses it is unloaded. The library is found by
// a function it defines itself: the header's inline members are copies inside the processor
// library, which would then be kept loaded instead.
void keepPoolLoaded() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&tbb::detail::r1::global_control_active_value), &info) != 0 &&
      info.dli_fname != nullptr)
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The limit NORVALIS_THREADS sets, held for the life of the library; none when the variable is
// unset or not a whole number from 1 up.
std::unique_ptr<tbb::global_control> limitFromEnvironment() {
  const char* text = std::getenv("NORVALIS_THREADS");
  if (text == nullptr) return nullptr;
  const char* end = text + std::strlen(text);
  size_t n = 0;
  const auto [ptr, ec] = std::from_chars(text, end, n);
  if (ec != std::errc() || ptr != end || n < 1) return nullptr;
  return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, n);
}

}  // namespace

int rowBandThreads() {
  static const std::unique_ptr<tbb::global_control> limit = (keepPoolLoaded(), limitFromEnvironment());
  return static_cast<int>(tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
}

void splitRowBands(ptrdiff_t first, ptrdiff_t last, ptrdiff_t grain, void (*band)(void*, ptrdiff_t, ptrdiff_t),
                   void* context) {
  tbb::parallel_for(tbb::blocked_range<ptrdiff_t>(first, last, static_cast<size_t>(grain)),
                    [&](const tbb::blocked_range<ptrdiff_t>& r) { band(context, r.begin(), r.end()); });
}

}  // namespace zk
