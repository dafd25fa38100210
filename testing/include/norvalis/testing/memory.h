#pragma once
// The process's resident memory, for the tests and benchmarks that show how much memory a step
// takes: the peak is started again from what is resident now, the step runs, and the peak less
// what was resident before is what the step took at most.
#include <fstream>
#include <string>

namespace norvalis::testing {

// A field of the process's status in kB ("VmRSS" now, "VmHWM" the peak); -1 when missing.
inline long statusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// Starts the peak of the resident memory ("VmHWM") again from what is resident now; false when
// the system refuses.
inline bool resetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

}  // namespace norvalis::testing
