#pragma once
// The automation error a statement raises, for the tests of modules that report failures that way.
#include <gtest/gtest.h>

#include "platform/automation_error.h"

namespace norvalis::testing {

// Runs f and returns the error it raises; fails the test when it raises none.
template <class F>
plat::AutomationError errorOf(F&& f) {
  try {
    f();
  } catch (const plat::AutomationError& e) {
    return e;
  }
  ADD_FAILURE() << "no automation error raised";
  return plat::AutomationError(0, "", "");
}

}  // namespace norvalis::testing
