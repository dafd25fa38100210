#pragma once
// Counts what a round of showing and closing a dialog keeps on the heap, for the tests that hold
// a dialog flat over many rounds.
#include <malloc.h>

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

namespace plat::qt::testing {

// The bytes the program holds on the heap now, after what waits for deletion has gone.
inline size_t heldBytes() {
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return mallinfo2().uordblks;
}

// Runs `round` 60 times to fill what Qt keeps once (icons, fonts, a dialog's history), then in
// three stretches of 60 and answers the bytes kept per round by the stretch that grew least: a
// round that keeps memory keeps it in every stretch, a cache that fills once grows in one stretch
// only. A fatal failure inside a round ends the count (check with ASSERT_NO_FATAL_FAILURE).
inline size_t leastBytesKeptPerRound(const std::function<void()>& round) {
  for (int i = 0; i < 60; ++i) {
    round();
    if (::testing::Test::HasFatalFailure()) return 0;
  }
  constexpr int kStretches = 3, kRounds = 60;
  size_t least = SIZE_MAX;
  size_t before = heldBytes();
  for (int s = 0; s < kStretches; ++s) {
    for (int i = 0; i < kRounds; ++i) {
      round();
      if (::testing::Test::HasFatalFailure()) return 0;
    }
    const size_t after = heldBytes();
    least = std::min(least, after > before ? after - before : 0);
    before = after;
  }
  return least / kRounds;
}

}  // namespace plat::qt::testing
