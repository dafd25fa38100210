// A host program that does not link the kernel library. It loads one processor library, which
// alone brings the kernel library and the pool library in, calls its banded export and frees it
// again, round after round, while every pool thread that wakes the caller of a split is held for
// a while right after the wake-up, as a pre-empted thread would be. The kernel library goes with
// the processor library unless it keeps itself loaded; a held thread then returns into its freed
// split code and the program crashes.
//
//   procframe_band_host <processor library>
//
// Exit status: 0 when the rounds ran and the library went at least once while a pool thread was
// held inside a split; 2 when that never happened; 3 when the library or one of its exports
// (_Bands, _BandThreads) is missing; 4 when the export failed; 77 when the pool has one thread.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "../waker_hold.h"

namespace {

using namespace waker_hold;
using WakeFn = void (*)(std::uintptr_t);
using ExportFn = int (*)();

constexpr const char* kWakeSymbol = "_ZN3tbb6detail2r114notify_waitersEm";
constexpr int kMaxRounds = 200;
constexpr int kWantedFrees = 3;  // rounds whose library went while a pool thread was held

std::atomic<WakeFn> gWake{nullptr};  // the pool library's own wake-up

}  // namespace

// The pool library's wake-up of the threads that wait for a split, called by the thread that ends
// the last band right after it has released them, from the split's task code. This program's
// definition takes the pool library's place for every library loaded after it (the link exports
// it), passes the call on and then holds the thread.
namespace tbb::detail::r1 {
__attribute__((visibility("default"))) void notify_waiters(std::uintptr_t waitContext) {
  gWake.load()(waitContext);
  waker_hold::holdAfterWake();
}
}  // namespace tbb::detail::r1

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <processor library>\n", argv[0]);
    return 3;
  }
  // Every thread of the machine, whatever the caller's environment limits the pool to.
  ::unsetenv("NORVALIS_THREADS");
  int rounds = 0;
  {
    const WakerHold hold;
    for (; rounds < kMaxRounds && gHeldPastAFree.load() < kWantedFrees; ++rounds) {
      void* library = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
      if (library == nullptr) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 3;
      }
      // The pool library is among the processor library's own dependencies, not this program's.
      gWake = reinterpret_cast<WakeFn>(::dlsym(library, kWakeSymbol));
      const auto bands = reinterpret_cast<ExportFn>(::dlsym(library, "_Bands"));
      const auto threads = reinterpret_cast<ExportFn>(::dlsym(library, "_BandThreads"));
      if (gWake.load() == nullptr || bands == nullptr || threads == nullptr) {
        std::fprintf(stderr, "%s lacks an export or the pool library\n", argv[1]);
        return 3;
      }
      if (threads() < 2) {
        std::fprintf(stderr, "the pool has one thread\n");
        return 77;
      }
      if (bands() != 1) {
        std::fprintf(stderr, "the banded export failed in round %d\n", rounds + 1);
        return 4;
      }
      ::dlclose(library);
      ++gLibraryFrees;
      waitForHeld();
    }
  }
  std::printf("%d rounds, %d with the library freed while a pool thread was held\n", rounds, gHeldPastAFree.load());
  return gHeldPastAFree.load() > 0 ? 0 : 2;
}
