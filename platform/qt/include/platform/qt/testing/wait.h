#pragma once
// Waiting out a timer in a test.
#include <QCoreApplication>
#include <QTest>

namespace plat::qt::testing {

// Lets the event loop run for `ms` milliseconds and then once more. QTest::qWait sleeps between its
// passes and returns once the time is up, so on a loaded machine a timer that fell due during the
// last sleep has not fired yet when it returns; the last pass fires every timer due by then.
inline void waitPast(int ms) {
  QTest::qWait(ms);
  QCoreApplication::processEvents();
}

}  // namespace plat::qt::testing
