#pragma once
// Layout steps, tab changes and the steps of the region events never report errors: a step that
// fails is skipped and the next one runs.
#include <exception>

namespace stich::app {

template <class F>
void skipOnFailure(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace stich::app
