#pragma once
// Holds pool threads right after they have woken the caller of a split, for a while, as a
// pre-empted thread would be held, before they go on through the split's task code: a library
// freed meanwhile must leave no code of its own on their way.
//
// A program that uses it defines the pool library's wake-up (tbb::detail::r1::notify_waiters,
// exported by its link) as: call the pool library's own, then holdAfterWake().
#include <atomic>
#include <chrono>
#include <thread>

namespace waker_hold {

inline std::atomic<bool> gHoldWakers{false};
inline std::atomic<std::thread::id> gUnheld;  // the program's own thread: waking itself needs no hold
inline std::atomic<int> gHeldNow{0};
inline std::atomic<int> gLibraryFrees{0};   // counted by the program each time the library has gone
inline std::atomic<int> gHeldPastAFree{0};  // holds during which the library went
inline constexpr auto kWakerHold = std::chrono::milliseconds(20);

inline void holdAfterWake() {
  if (!gHoldWakers.load() || std::this_thread::get_id() == gUnheld.load()) return;
  ++gHeldNow;
  const int frees = gLibraryFrees.load();
  std::this_thread::sleep_for(kWakerHold);
  if (gLibraryFrees.load() != frees) ++gHeldPastAFree;
  --gHeldNow;
}

inline void waitForHeld() {
  while (gHeldNow.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Holds the waking pool threads of other threads than the calling one while it lives; lets every
// held one go on before it goes.
class WakerHold {
 public:
  WakerHold() {
    gUnheld = std::this_thread::get_id();
    gHoldWakers = true;
  }
  WakerHold(const WakerHold&) = delete;
  WakerHold& operator=(const WakerHold&) = delete;
  ~WakerHold() {
    gHoldWakers = false;
    waitForHeld();
  }
};

}  // namespace waker_hold
