// The split of band work over the program's one oneTBB pool, and the pool's thread limit.
#include "zkBandPool.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>

namespace zk {

namespace {

// Marks the library that holds `address` resident for the rest of the process.
void keepLoaded(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) != 0 && info.dli_fname != nullptr)
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Once band work has run, this library and the pool library stay loaded, also where the kernel
// library came in only with a processor library that is unloaded again: a pool thread still
// leaves the split's task code here after it has released the caller, and the pool's threads
// wait inside the pool library between splits. Each is found by a function it defines itself
// (the pool headers' inline members are copies in this library).
void keepPoolLoaded() {
  keepLoaded(reinterpret_cast<void*>(&keepLoaded));
  keepLoaded(reinterpret_cast<void*>(&tbb::detail::r1::global_control_active_value));
}

// What NORVALIS_THREADS says on a machine of `machine` threads: a limit, or 0 for every thread,
// and whether the text is used as written.
struct ThreadSetting {
  size_t limit = 0;
  bool asWritten = true;
};

ThreadSetting readThreadSetting(std::string_view text, size_t machine) {
  if (text.empty()) return {};
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, n);
  if (stop != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return {0, false};
  if (text.front() == '-' || (n == 0 && ec == std::errc())) return {};
  if (ec == std::errc::result_out_of_range || static_cast<unsigned long long>(n) > machine) return {machine, false};
  return {static_cast<size_t>(n), true};
}

// The limit NORVALIS_THREADS sets, held for the life of the process; none when the variable is
// unset or leaves every thread to the pool.
std::unique_ptr<tbb::global_control> limitFromEnvironment() {
  const char* text = std::getenv("NORVALIS_THREADS");
  if (text == nullptr) return nullptr;
  const auto machine = static_cast<size_t>(std::max(1, tbb::info::default_concurrency()));
  const ThreadSetting setting = readThreadSetting(text, machine);
  if (!setting.asWritten) {
    if (setting.limit != 0)
      std::fprintf(stderr, "NORVALIS_THREADS=%s is more than the machine's %zu threads: band work uses %zu.\n", text,
                   machine, setting.limit);
    else
      std::fprintf(stderr, "NORVALIS_THREADS=%s is not a whole number: band work uses all %zu threads.\n", text,
                   machine);
  }
  if (setting.limit == 0) return nullptr;
  return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, setting.limit);
}

// Sets the pool up at the first band work of the process.
void setUpPool() {
  static const std::unique_ptr<tbb::global_control> limit = (keepPoolLoaded(), limitFromEnvironment());
}

}  // namespace

int rowBandThreads() {
  setUpPool();
  const size_t threads = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
  return static_cast<int>(std::clamp<size_t>(threads, 1, INT_MAX));
}

void splitRowBands(ptrdiff_t first, ptrdiff_t last, ptrdiff_t grain, void (*band)(void*, ptrdiff_t, ptrdiff_t),
                   void* context) {
  setUpPool();
  tbb::parallel_for(tbb::blocked_range<ptrdiff_t>(first, last, static_cast<size_t>(grain)),
                    [&](const tbb::blocked_range<ptrdiff_t>& r) { band(context, r.begin(), r.end()); });
}

}  // namespace zk
