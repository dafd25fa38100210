#pragma once
// Texts of the protocol view: the time of day and elapsed seconds as the run writes them.
#include <cstdint>
#include <string>

#include "kernel_client/parameter_arrays.h"

namespace zentrov {

class OutputView;

// The current time of day, "HH:MM:SS" (the run engine's stamp).
using engine::TimeOfDay;
// Milliseconds as seconds, a decimal number with a point, not rounded ("1.5" for 1500).
std::string Seconds(uint32_t milliseconds);
// CR LF when the view's text ends inside a line (an earlier run's last message), so that what is
// written next starts a line of its own; else nothing.
std::string LineStart(OutputView& view);
// The automation run-time errors the Kernel raises itself (source "Zentrov").
[[noreturn]] void RaiseSubscript();
[[noreturn]] void RaiseObjectNotSet();
[[noreturn]] void RaiseNotSupported(const char* member);

}  // namespace zentrov
