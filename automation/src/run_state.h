#pragma once
// What one call of Kernel::Start keeps while it runs.
#include <cstdint>
#include <string>

#include "Zentrov/Kernel.h"

namespace zentrov {

struct Kernel::RunState {
  int32_t item = 0;          // the work item reached; lProcID of KernelFinished on the error paths
  bool errorFlag = false;    // a recoverable error happened (all passes)
  int32_t errorCount = 0;    // the recoverable errors so far (all passes)
  std::string itemError;     // what an output view's Start returned for the current item
  uint32_t itemStart = 0;    // for the per-item time
  OutputView* protocol = nullptr;  // the protocol view taken at the start of the pass
  bool notLoaded = false;    // no script was loaded: nothing ran
  std::string trapped;       // the text of a run-time error that ended the run
};

}  // namespace zentrov
